#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/base/ProcessState.h"

namespace ve {

// The one process-wide instance of T behind a class's getInstance()/resetInstance(): made on
// first use or installed from outside (a test double), and dropped so that tests start afresh.
// Holder is std::shared_ptr<T> where the installer keeps a share of the instance, RefPtr<T> for a
// counted instance the slot keeps alive, and T* where the class owns its instance itself (the slot
// only points at it). The first fill registers with ProcessState, whose resetAll() then runs the
// class's own resetInstance() when it has one (its extra work, such as releasing), else reset().
template <typename T, typename Holder = std::unique_ptr<T>>
class InstanceSlot {
public:
    static T* get() {
        if constexpr (std::is_pointer_v<Holder>) {
            return holder();
        } else {
            return holder().get();
        }
    }

    // `make` returns a new T; it runs inside the class, so it may use a private constructor.
    template <typename Make>
    static T* getOrMake(Make&& make) {
        if (get() == nullptr) {
            set(Holder(make()));
        }
        return get();
    }

    static void set(Holder instance) {
        holder() = std::move(instance);
        if (get() != nullptr && !registered()) {
            registered() = true;
            ProcessState::registerReset(typeid(T).name(), &dropForProcessReset);
        }
    }

    // Empties the slot before the instance goes, so that its destructor finds no instance.
    static void reset() {
        if constexpr (std::is_pointer_v<Holder>) {
            holder() = nullptr;
        } else {
            holder().reset();
        }
    }

private:
    static Holder& holder() {
        static Holder instance{};
        return instance;
    }
    static bool& registered() {
        static bool once = false;
        return once;
    }
    static void dropForProcessReset() {
        registered() = false;
        if constexpr (requires { T::resetInstance(); }) {
            T::resetInstance();
        } else {
            reset();
        }
    }
};

}  // namespace ve
