/*
 * Launches the game repeatedly inside one process, each time from cleared global instances. The
 * launch methods share one path: prepareProcess resets everything and sets folders, seed and
 * services, then a view is set where the variant has one, and startDriver builds the driver and
 * launches it. Content folder, seed and the desktop switches survive a reset, so they need setting
 * only once, before the first launch. The instances are process-wide, so creating, launching or
 * destroying one GameLaunch also drops those another one is using.
 */
#include "scripted/GameLaunch.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/platform/desktop/DesktopGLView.h"
#include "engine/scene/Director.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "game/app/BackgroundAudio.h"
#include "game/app/LoadingLayer.h"
#include "game/data/Cache.h"
#include "game/data/FormulaManager.h"
#include "game/data/Settings.h"
#include "game/data/StringsManager.h"
#include "game/gameplay/buffs/BuffsManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/PlayerFiles.h"
#include "game/player/StoreIdentifiers.h"
#include "game/player/achievements/AchievementsManager.h"
#include "game/ui/dialogs/DialogsManager.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui_base/AudioActionsManager.h"
#include "services/backend/GS.h"
#include "services/backend/IGSPlatform.h"
#include "services/backend/ScriptedBackend.h"
#include "services/common/SimulatedWaits.h"
#include "services/host/DesktopJavaSide.h"
#include "services/host/JavaClasses.h"
#include "services/host/JavaRegistry.h"
#include "services/host/RecordingJavaSide.h"
#include "services/plugins/ScriptedPlugins.h"

namespace scripted {

GameLaunch::GameLaunch(std::filesystem::path writable) : writable_(std::move(writable)) {
    // Uses the member, as the parameter has been moved from. An existing folder is accepted; a
    // failure to create one throws.
    std::filesystem::create_directories(writable_);
    reset();
}

GameLaunch::~GameLaunch() {
    reset();
}

bool GameLaunch::launch(float frameWidth, float frameHeight) {
    if (!prepareProcess()) {
        return false;
    }
    ve::Director::getInstance()->setOpenGLView(
        ve::HeadlessGLView::create("Game", {frameWidth, frameHeight}));
    return startDriver();
}

bool GameLaunch::launchWindow(float width, float height) {
    if (!prepareProcess()) {
        return false;
    }
    ve::DesktopGLView::install();
    ve::GLView* view = ve::GLView::createWithRect("Game", {0, 0, width, height});
    // A null or headless view counts as having no display. driver_ is still empty here, so
    // driver() must not be used after this false.
    if (view == nullptr || view->isHeadless()) {
        return false;
    }
    ve::Director::getInstance()->setOpenGLView(view);
    return startDriver();
}

bool GameLaunch::launchCreatingTheView() {
    return prepareProcess() && startDriver();
}

bool GameLaunch::prepareProcess() {
    // Comes before the rest, because reset would drop the file settings and services made below.
    // It also runs when the content folder is empty, so a launch refused for that reason still
    // ends the previous game.
    reset();
    if (content_.empty()) {
        return false;
    }
    ve::FileUtils::getInstance()->setSearchPaths({content_});
    ve::FileUtils::getInstance()->setWritablePath(writable_.string());
    ve::Random::seed(seed_);
    // Only installServices creates java_, so java() must not be used after a launch with the
    // desktop's services.
    if (!desktopServices_) {
        installServices();
    }
    return true;
}

bool GameLaunch::startDriver() {
    AppDelegate::Options options;
    options.desktopServices = desktopServices_;
    if (!desktopServices_) {
        options.backendTransport = backend_;
    }
    driver_ = std::make_unique<GameDriver>(options);
    return driver_->launch();
}

void GameLaunch::installPlugins() {
    plugins::AdColonyPlugin::setInstance(std::make_unique<plugins::ScriptedAdColony>());
    plugins::FacebookPlugin::setInstance(std::make_unique<plugins::ScriptedFacebook>());
    plugins::IAPPlugin::setInstance(std::make_unique<plugins::ScriptedIAP>());
    plugins::AnalyticsPlugin::setInstance(std::make_unique<plugins::ScriptedAnalytics>());
}

void GameLaunch::installServices() {
    installPlugins();
    java_ = std::make_unique<host::RecordingJavaSide>();
    if (desktopActivity_) {
        host::DesktopJavaSide::Options options;
        options.isReadablePlayerFile = PlayerFiles::isReadablePlayerFile;
        desktop_ = std::make_unique<host::DesktopJavaSide>(std::move(options));
    } else {
        java_->record(host::kActivityClass, "removeUpdaterAndPlayerData", "()V");
    }
    // The last argument is a JNI signature: a string and a boolean go in and nothing comes back.
    java_->record(host::kUnityAdsClass, "UnityAdsInitialize", "(Ljava/lang/String;Z)V");
    backend_ = std::make_shared<backend::ScriptedBackend>();
}

void GameLaunch::reset() {
    // The driver goes first, while the instances behind it still exist. Further down,
    // AudioActionsManager goes before the Director, since its destructor unschedules itself from
    // the Director's scheduler. backend_ is not dropped, so backend() stays readable until the
    // next launch with scripted services replaces it.
    driver_.reset();
    desktop_.reset();
    ve::HttpClient::resetInstance();
    SplashLayersManager::resetInstance();
    DialogsManager::resetInstance();
    backend::GS::resetInstance();
    backend::IGSPlatform::resetInstance();
    PlayerDataManager::resetInstance();
    AchievementsManager::resetInstance();
    AudioActionsManager::resetInstance();
    StringsManager::resetInstance();
    BuffsManager::resetInstance();
    StoreIdentifiers::resetInstance();
    java_.reset();
    host::JavaRegistry::resetInstance();
    plugins::AdColonyPlugin::resetInstance();
    plugins::FacebookPlugin::resetInstance();
    plugins::IAPPlugin::resetInstance();
    plugins::AnalyticsPlugin::resetInstance();
    services::SimulatedWaits::resetInstance();
    ve::Director::resetInstance();
    // Emptied after the Director is gone, so objects autoreleased during its teardown are released
    // here too, before the caches are dropped.
    ve::AutoreleasePool::getInstance()->clear();
    Cache::reset();
    FormulaManager::resetInstance();
    ve::SpriteFrameCache::resetInstance();
    ve::TextureCache::resetInstance();
    ve::AudioEngine::resetInstance();
    ve::FileUtils::resetInstance();
    ve::Random::clearScript();
    BackgroundAudio::resetInstance();
    LoadingLayer::resetProcessState();
    Settings::Create();
    Settings::en = false;
}

}  // namespace scripted
