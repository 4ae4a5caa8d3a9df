#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/backend/Transport.h"
#include "services/host/DesktopJavaSide.h"

namespace services {

// The desktop build's services, installed as the process-wide ones while this lives: the four
// plug-ins and the host's Java side. The backend client is built by start-up itself, over
// backendTransport(). Start-up must also run SimulatedWaits::update with every scheduler tick.
class DesktopServices {
public:
    explicit DesktopServices(std::vector<std::string> commandLine);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // The local backend kept in the writable folder.
    static std::shared_ptr<backend::Transport> backendTransport();
    host::DesktopJavaSide& javaSide() { return *javaSide_; }

private:
    std::unique_ptr<host::DesktopJavaSide> javaSide_;
};

}  // namespace services
