#include "services/desktop/DesktopServices.h"

#include "engine/network/CurlTransfer.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/scheduler/Scheduler.h"
#include "services/backend/LocalBackend.h"
#include "services/common/SimulatedWaits.h"
#include "services/desktop/LocalPictures.h"
#include "services/plugins/DesktopPlugins.h"

namespace services {
namespace {
constexpr const char* kPlaceholderPicture = "fb_avatar.png";
}  // namespace

DesktopServices::DesktopServices(host::DesktopJavaSide::Options javaSide, ve::Scheduler& scheduler)
    : scheduler_(scheduler) {
    plugins::AdColonyPlugin::setInstance(std::make_unique<plugins::DesktopAdColony>());
    plugins::FacebookPlugin::setInstance(std::make_unique<plugins::DesktopFacebook>());
    plugins::IAPPlugin::setInstance(std::make_unique<plugins::DesktopIAP>());
    plugins::AnalyticsPlugin::setInstance(std::make_unique<plugins::DesktopAnalytics>());
    javaSide_ = std::make_unique<host::DesktopJavaSide>(std::move(javaSide));
    ve::FileUtils* files = ve::FileUtils::getInstance();
    ve::HttpClient::getInstance()->setTransport(std::make_shared<LocalPictures>(
        files->getWritablePath(), files->fullPathForFilename(kPlaceholderPicture),
        std::make_unique<ve::CurlTransfer>()));
    scheduler_.scheduleUpdate(
        [this](float dt) {
            // Rewards go first, so one queued by a wait that ends in the update below is delivered
            // on the next tick, not in this one.
            javaSide_->deliverDueRewards();
            SimulatedWaits::getInstance().update(dt);
        },
        this, 0, false);
}

DesktopServices::~DesktopServices() {
    // The tick function uses javaSide_, so it has to stop before that object is destroyed.
    scheduler_.unscheduleUpdate(this);
    ve::HttpClient::getInstance()->setTransport(nullptr);
    // Joins any reward threads while the plug-ins are still installed.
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
