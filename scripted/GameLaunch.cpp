#include "scripted/GameLaunch.h"

#include "engine/base/ProcessState.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/platform/desktop/DesktopGLView.h"
#include "engine/scene/Director.h"
#include "game/player/PlayerFiles.h"
#include "services/backend/ScriptedBackend.h"
#include "services/host/DesktopJavaSide.h"
#include "services/host/JavaClasses.h"
#include "services/host/RecordingJavaSide.h"
#include "services/plugins/ScriptedPlugins.h"

namespace scripted {

GameLaunch::GameLaunch(std::filesystem::path writable) : writable_(std::move(writable)) {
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
    reset();
    if (content_.empty()) {
        return false;
    }
    ve::FileUtils::getInstance()->setSearchPaths({content_});
    ve::FileUtils::getInstance()->setWritablePath(writable_.string());
    ve::Random::seed(seed_);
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
    java_->record(host::kUnityAdsClass, "UnityAdsInitialize", "(Ljava/lang/String;Z)V");
    backend_ = std::make_shared<backend::ScriptedBackend>();
}

void GameLaunch::reset() {
    driver_.reset();
    desktop_.reset();
    java_.reset();
    ve::ProcessState::resetAll();
}

}  // namespace scripted
