/*
 * Brings the game up inside the engine and takes its own hooks out again at the end. The launch
 * runs in one fixed order: settings, view, resolution, plug-ins, backend client, and last the
 * frame clock and the loading scene, so that each step finds what it reads already in place. The
 * delegate owns the plug-in listeners and the desktop services, while the plug-ins and the
 * scheduler hold raw pointers back into it. The destructor therefore detaches those before any
 * member is freed. Leaving and returning only stop and start the frame loop and the sounds.
 */
#include "game/app/AppDelegate.h"

#include <cstdlib>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "game/app/BackgroundAudio.h"
#include "game/app/FixedStepMode.h"
#include "game/app/LoadingLayer.h"
#include "game/app/Resolution.h"
#include "game/data/Cache.h"
#include "game/data/Settings.h"
#include "game/gameplay/debug/GameCurrencyWithHistoryWidget.h"
#include "game/player/AccountSwitchPrompt.h"
#include "game/player/AdColonyCustomListener.h"
#include "game/player/FacebookCustomListener.h"
#include "game/player/IAPCustomListener.h"
#include "game/player/PlayerFiles.h"
#include "game/player/UnityAdsBridge.h"
#include "game/ui/popups/SplashConfirmChangeAccount.h"
#include "game/ui_base/VelmoraUILayer.h"
#include "services/backend/GS.h"
#include "services/backend/IGSPlatform.h"
#include "services/desktop/DesktopServices.h"
#include "services/plugins/AdColonyPlugin.h"
#include "services/plugins/AnalyticsPlugin.h"
#include "services/plugins/FacebookPlugin.h"
#include "services/plugins/IAPPlugin.h"

namespace {
constexpr const char* kTag = "AppDelegate";
constexpr float kFrameInterval = 1.0f / 60;
}  // namespace

AppDelegate::AppDelegate(Options options) : options_(std::move(options)) {
    ve::Log::debug("main", "The application delegate is created");
}

AppDelegate::~AppDelegate() {
    // The timer's target is this raw delegate: it must go before the delegate does (a director
    // made again since has its own scheduler, without the timer).
    if (ve::Director* director = ve::Director::peekInstance();
        director != nullptr && director->getScheduler() == backendScheduler_) {
        backendScheduler_->unschedule(kBackendUpdateKey, this);
    }
    // The listeners are still alive here, since members are freed after this body. Clearing each
    // plug-in's pointer first means none of them is left with the address of a deleted listener. A
    // plug-in may be absent, hence the null checks.
    if (auto* ads = plugins::AdColonyPlugin::getInstance()) {
        ads->setListener(nullptr);
    }
    if (auto* facebook = plugins::FacebookPlugin::getInstance()) {
        facebook->setListener(nullptr);
    }
    if (auto* purchases = plugins::IAPPlugin::getInstance()) {
        purchases->setListener(nullptr);
    }
    desktop_.reset();
}

std::string AppDelegate::adsGameId() {
    const char* id = std::getenv("VELMORA_ADS_GAME_ID");
    // The variable may be unset, and a std::string must not be built from a null pointer.
    return id != nullptr ? id : "";
}

void AppDelegate::initGLContextAttributes() {
    ve::GLView::setGLContextAttributes(
        {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8});
}

bool AppDelegate::applicationDidFinishLaunching() {
    ve::Director* director = ve::Director::getInstance();
    Cache::updateSettingsData();
    createView();

    // The frame size is read from the view, so createView must have run by now. The resolution
    // class is picked from this size and applied before the design size is set and the log line
    // reads Settings.
    const ve::Size frame = director->getOpenGLView()->getFrameSize();
    const Resolution resolution = Resolution::forFrame(frame.width, frame.height);
    resolution.apply();
    director->setDesignResolutionSize(Settings::VirtualScreenWidth, Settings::VirtualScreenHeight);
    director->setClearColor(clearColor_);
    director->setAnimationInterval(kFrameInterval);
    ve::Log::info(kTag, "Frame %.0f x %.0f: class %s, factor %.0f, offsetY %.2f", frame.width,
                  frame.height, Settings::resType.c_str(), Settings::resFactor, Settings::offsetY);

    initialisePlugins();
    UnityAdsReward::registerNative(director->getScheduler()->getMainThreadQueue());
    // The temporary string behind c_str() lives only until this call returns.
    UnityAdsInit(adsGameId().c_str(), false);
    startBackend();

    // These hooks are set before the first scene runs, so code reached from a scene finds them
    // installed.
    AccountSwitchPrompt::set(SplashConfirmChangeAccount::pushOnStack);
    VelmoraUILayer::setDebugNectarWidgetFactory(
        []() -> ve::Node* { return GameCurrencyWithHistoryWidget::create(); });
    // The clock has to be the director's frame stepper before the loading scene starts, so that
    // the first frame already goes through it.
    FixedStepMode::install(director);
    director->runWithScene(LoadingLayer::create());
    return true;
}

void AppDelegate::createView() const {
    ve::Director* director = ve::Director::getInstance();
    // A view that was set beforehand is kept with its size; only a director without one gets the
    // desktop window size from Settings.
    if (director->getOpenGLView() != nullptr) {
        return;
    }
    ve::GLView* view = ve::GLView::createWithRect(
        "Game", {0, 0, Settings::DesktopScreenWidth, Settings::DesktopScreenHeight});
    view->setFrameSize(Settings::DesktopScreenWidth, Settings::DesktopScreenHeight);
    director->setOpenGLView(view);
}

void AppDelegate::initialisePlugins() {
    // The desktop services install the plug-ins that the lookups below ask for, so they come
    // first. With desktopServices false the lookups find whatever the caller installed, or null,
    // which costs a warning and not the launch.
    if (options_.desktopServices) {
        host::DesktopJavaSide::Options javaSide;
        // The options are copied into javaSide and options_ stays whole; javaSide itself is then
        // moved away and must not be used again.
        javaSide.commandLine = options_.restartCommandLine;
        javaSide.rewardsOnGameTimeline = options_.scriptedRun;
        javaSide.isReadablePlayerFile = PlayerFiles::isReadablePlayerFile;
        desktop_ = std::make_unique<services::DesktopServices>(
            std::move(javaSide), *ve::Director::getInstance()->getScheduler());
    }
    if (auto* ads = plugins::AdColonyPlugin::getInstance()) {
        ads->init();
        // The delegate keeps ownership and the plug-in gets a raw pointer, which the destructor
        // clears. The two plug-ins below follow the same pattern.
        adColonyListener_ = std::make_unique<AdColonyCustomListener>();
        ads->setListener(adColonyListener_.get());
    } else {
        ve::Log::warning(kTag, "No video-ads plug-in");
    }
    if (auto* facebook = plugins::FacebookPlugin::getInstance()) {
        facebook->init();
        facebookListener_ = std::make_unique<FacebookCustomListener>();
        facebook->setListener(facebookListener_.get());
    } else {
        ve::Log::warning(kTag, "No social-login plug-in");
    }
    if (auto* purchases = plugins::IAPPlugin::getInstance()) {
        purchases->init("");
        iapListener_ = std::make_unique<IAPCustomListener>();
        purchases->setListener(iapListener_.get());
    } else {
        ve::Log::warning(kTag, "No purchases plug-in");
    }
    if (auto* analytics = plugins::AnalyticsPlugin::getInstance()) {
        analytics->init("");
        analytics->startSession();
    } else {
        ve::Log::warning(kTag, "No analytics plug-in");
    }
}

void AppDelegate::startBackend() {
    const backend::BackendCredentials credentials = backend::BackendCredentials::fromDeployment();
    auto platform = std::make_shared<backend::IGSPlatform>(credentials.apiKey,
                                                           credentials.apiSecret, false, false);
    backend::IGSPlatform::setInstance(platform);
    auto client = std::make_unique<backend::GS>(
        options_.backendTransport ? options_.backendTransport
                                  : services::DesktopServices::backendTransport());
    client->SetAvailabilityCallback([](bool) {});
    client->Initialise(platform);
    // Remembered so that the destructor can tell whether the director still has this same
    // scheduler before it unschedules.
    backendScheduler_ = ve::Director::getInstance()->getScheduler();
    // The callback looks the client up on each call and captures nothing, so a replaced or missing
    // client is harmless to it. The interval of 0.05 s asks for about 20 updates a second, against
    // 60 frames.
    backendScheduler_->schedule(
        [](float elapsed) {
            if (backend::GS* gs = backend::GS::getInstance()) {
                gs->Update(elapsed);
            }
        },
        this, kBackendUpdateInterval, false, kBackendUpdateKey);
    // Published last: whoever gets the client through getInstance finds it with its callback set
    // and Initialise already called. Ownership passes on here, so client is empty afterwards.
    backend::GS::setInstance(std::move(client));
}

void AppDelegate::applicationDidEnterBackground() {
    ve::Director::getInstance()->stopAnimation();
    BackgroundAudio::pauseAfterPauseGame();
}

void AppDelegate::applicationWillEnterForeground() {
    ve::Director::getInstance()->startAnimation();
    BackgroundAudio::resumeAfterResumeGame();
}
