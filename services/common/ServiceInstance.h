#pragma once

#include <memory>

namespace services {

// The process-wide instance of a service interface: start-up installs the desktop
// implementation, tests install a double, and resetInstance drops it.
template <typename Interface>
class ServiceInstance {
public:
    static Interface* getInstance() { return slot().get(); }
    static void setInstance(std::unique_ptr<Interface> instance) { slot() = std::move(instance); }
    static void resetInstance() { slot().reset(); }

private:
    static std::unique_ptr<Interface>& slot() {
        static std::unique_ptr<Interface> instance;
        return instance;
    }
};

}  // namespace services
