#pragma once

#include <memory>

#include "services/backend/Transport.h"
#include "services/host/DesktopJavaSide.h"

namespace ve {
class Scheduler;
}

namespace services {

// The desktop build's services, installed as the process-wide ones while this lives: the four
// plug-ins, the host's Java side and the HTTP client's transport (profile pictures from the
// writable folder, everything else to this machine only). Their waits (SimulatedWaits) advance with
// every tick of the given scheduler, which must outlive this; each tick first delivers the rewards
// whose wait ended on an earlier one (a scripted run's). The backend client is built by start-up
// itself, over backendTransport().
class DesktopServices {
public:
    DesktopServices(host::DesktopJavaSide::Options javaSide, ve::Scheduler& scheduler);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // The local backend kept in the writable folder.
    static std::shared_ptr<backend::Transport> backendTransport();
    host::DesktopJavaSide& javaSide() { return *javaSide_; }

private:
    ve::Scheduler& scheduler_;
    std::unique_ptr<host::DesktopJavaSide> javaSide_;
};

}  // namespace services
