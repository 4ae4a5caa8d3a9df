#pragma once

#include <memory>
#include <utility>

#include "engine/base/InstanceSlot.h"

namespace services {

// The process-wide instance of a service interface: start-up installs the desktop
// implementation, tests install a double, and resetInstance drops it. Holder is
// std::shared_ptr<Interface> where the installer keeps a share of the instance.
template <typename Interface, typename Holder = std::unique_ptr<Interface>>
class ServiceInstance {
public:
    static Interface* getInstance() { return Slot::get(); }
    static void setInstance(Holder instance) { Slot::set(std::move(instance)); }
    static void resetInstance() { Slot::reset(); }

private:
    using Slot = ve::InstanceSlot<Interface, Holder>;
};

}  // namespace services
