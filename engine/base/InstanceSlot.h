#pragma once

#include <memory>
#include <utility>

namespace ve {

// The one process-wide instance of T behind a class's getInstance()/resetInstance(): made on
// first use or installed from outside (a test double), and dropped so that tests start afresh.
// Holder is std::shared_ptr<T> where the installer keeps a share of the instance.
template <typename T, typename Holder = std::unique_ptr<T>>
class InstanceSlot {
public:
    static T* get() { return holder().get(); }

    // `make` returns a new T; it runs inside the class, so it may use a private constructor.
    template <typename Make>
    static T* getOrMake(Make&& make) {
        Holder& instance = holder();
        if (!instance) {
            instance.reset(make());
        }
        return instance.get();
    }

    static void set(Holder instance) { holder() = std::move(instance); }
    static void reset() { holder().reset(); }

private:
    static Holder& holder() {
        static Holder instance;
        return instance;
    }
};

}  // namespace ve
