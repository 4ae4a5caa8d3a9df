#include "services/desktop/DesktopServices.h"

#include "engine/scheduler/Scheduler.h"
#include "services/backend/LocalBackend.h"
#include "services/common/SimulatedWaits.h"
#include "services/plugins/DesktopPlugins.h"

namespace services {

DesktopServices::DesktopServices(host::DesktopJavaSide::Options javaSide, ve::Scheduler& scheduler)
    : scheduler_(scheduler) {
    plugins::AdColonyPlugin::setInstance(std::make_unique<plugins::DesktopAdColony>());
    plugins::FacebookPlugin::setInstance(std::make_unique<plugins::DesktopFacebook>());
    plugins::IAPPlugin::setInstance(std::make_unique<plugins::DesktopIAP>());
    plugins::AnalyticsPlugin::setInstance(std::make_unique<plugins::DesktopAnalytics>());
    javaSide_ = std::make_unique<host::DesktopJavaSide>(std::move(javaSide));
    scheduler_.scheduleUpdate(
        [this](float dt) {
            javaSide_->deliverDueRewards();
            SimulatedWaits::getInstance().update(dt);
        },
        this, 0, false);
}

DesktopServices::~DesktopServices() {
    scheduler_.unscheduleUpdate(this);
    javaSide_.reset();
    plugins::AdColonyPlugin::resetInstance();
    plugins::FacebookPlugin::resetInstance();
    plugins::IAPPlugin::resetInstance();
    plugins::AnalyticsPlugin::resetInstance();
    SimulatedWaits::resetInstance();
}

std::shared_ptr<backend::Transport> DesktopServices::backendTransport() {
    return std::make_shared<backend::LocalBackend>();
}

}  // namespace services
