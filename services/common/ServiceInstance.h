#pragma once

#include <memory>
#include <utility>

#include "engine/base/InstanceSlot.h"

namespace services {

// The process-wide instance of a service interface: start-up installs the desktop
// implementation, tests install a double, and resetInstance drops it.
template <typename Interface>
class ServiceInstance {
public:
    static Interface* getInstance() { return ve::InstanceSlot<Interface>::get(); }
    static void setInstance(std::unique_ptr<Interface> instance) {
        ve::InstanceSlot<Interface>::set(std::move(instance));
    }
    static void resetInstance() { ve::InstanceSlot<Interface>::reset(); }
};

}  // namespace services
