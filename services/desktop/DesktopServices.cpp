/*
 * Puts the desktop plug-ins and the Java side in place for the lifetime of one object, drives
 * their simulated waits from the scheduler, and takes it all down again in the destructor.
 */
#include "services/desktop/DesktopServices.h"

#include "engine/scheduler/Scheduler.h"
#include "services/backend/LocalBackend.h"
#include "services/common/SimulatedWaits.h"
#include "services/plugins/DesktopPlugins.h"

namespace services {

DesktopServices::DesktopServices(std::vector<std::string> commandLine, ve::Scheduler& scheduler)
    : scheduler_(scheduler) {
    plugins::AdColonyPlugin::setInstance(std::make_unique<plugins::DesktopAdColony>());
    plugins::FacebookPlugin::setInstance(std::make_unique<plugins::DesktopFacebook>());
    plugins::IAPPlugin::setInstance(std::make_unique<plugins::DesktopIAP>());
    plugins::AnalyticsPlugin::setInstance(std::make_unique<plugins::DesktopAnalytics>());
    host::DesktopJavaSide::Options options;
    options.commandLine = std::move(commandLine);
    javaSide_ = std::make_unique<host::DesktopJavaSide>(std::move(options));
    // `this` serves as the key under which the destructor cancels the update.
    scheduler_.scheduleUpdate([](float dt) { SimulatedWaits::getInstance().update(dt); }, this, 0,
                              false);
}

DesktopServices::~DesktopServices() {
    // The update is cancelled first, so no tick reaches the waits while the services are being
    // dropped. The waits go last, after the Java side that queues into them.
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
