#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/platform/desktop/DesktopGLView.h"
#include "engine/scene/Director.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "game/app/BackgroundAudio.h"
#include "game/app/GameDriver.h"
#include "game/app/LoadingLayer.h"
#include "game/data/Cache.h"
#include "game/data/FormulaManager.h"
#include "game/data/JsonParser.h"
#include "game/data/Settings.h"
#include "game/data/StringsManager.h"
#include "game/gameplay/BuffsManager.h"
#include "game/gameplay/GameScene.h"
#include "game/player/AchievementsManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/PlayerFiles.h"
#include "game/player/StoreIdentifiers.h"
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
#include "tests/support/TestFolder.h"

// The whole game launched in this process through its own delegate, on the built content pack
// and a fresh writable folder: plug-in doubles that write what they are asked into one journal, a
// scripted backend, and the host's activity recording its calls.
namespace launch_test {

using Journal = std::shared_ptr<std::vector<std::string>>;

struct JournalAds : plugins::ScriptedAdColony {
    explicit JournalAds(Journal journal) : journal(std::move(journal)) {}
    void init() override { journal->push_back("ads init"); }
    void setListener(plugins::AdColonyListener* newListener) override {
        journal->push_back(newListener ? "ads listener" : "ads listener off");
        listener = newListener;
    }
    Journal journal;
};
struct JournalFacebook : plugins::ScriptedFacebook {
    explicit JournalFacebook(Journal journal) : journal(std::move(journal)) {}
    void init() override { journal->push_back("facebook init"); }
    void setListener(plugins::FacebookListener* newListener) override {
        journal->push_back(newListener ? "facebook listener" : "facebook listener off");
        listener = newListener;
    }
    Journal journal;
};
struct JournalIAP : plugins::ScriptedIAP {
    explicit JournalIAP(Journal journal) : journal(std::move(journal)) {}
    void init(const std::string& configuration) override {
        journal->push_back("purchases init '" + configuration + "'");
    }
    void setListener(plugins::IAPListener* newListener) override {
        journal->push_back(newListener ? "purchases listener" : "purchases listener off");
        listener = newListener;
    }
    Journal journal;
};
struct JournalAnalytics : plugins::ScriptedAnalytics {
    explicit JournalAnalytics(Journal journal) : journal(std::move(journal)) {}
    void init(const std::string& configuration) override {
        journal->push_back("analytics init '" + configuration + "'");
    }
    void startSession() override { journal->push_back("analytics session"); }
    Journal journal;
};

// The built content pack; empty when it is not built.
inline std::string builtContent() {
    const std::filesystem::path content = std::filesystem::path(VELMORA_BIN_DIR) / "content";
    return std::filesystem::exists(content / "Settings" / "Levels.data") ? content.string() : "";
}

class LaunchWorld {
public:
    LaunchWorld() : writable_(test_support::freshTestFolder() / "writable") {
        std::filesystem::create_directories(writable_);
        resetProcess();
    }
    ~LaunchWorld() {
        resetProcess();
        std::filesystem::remove_all(writable_.parent_path());
    }
    LaunchWorld(const LaunchWorld&) = delete;
    LaunchWorld& operator=(const LaunchWorld&) = delete;

    // A new process over the same writable folder, launched on a frame of the given size. False
    // when the content pack is not built.
    bool launch(float frameWidth = 400, float frameHeight = 640) {
        if (!prepareProcess()) {
            return false;
        }
        ve::Director::getInstance()->setOpenGLView(
            ve::HeadlessGLView::create("Game", {frameWidth, frameHeight}));
        return startDriver();
    }
    // The same in a window of that size; false without a display.
    bool launchWindow(float width, float height) {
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
    // The same with no view set: the launch creates its own through the installed view factory.
    bool launchCreatingTheView() { return prepareProcess() && startDriver(); }
    // Launches read this content folder instead of the built pack.
    void setContentFolder(std::string folder) { content_ = std::move(folder); }
    // The host's activity of the desktop (it moves the player's files aside) instead of the
    // recording one.
    void useDesktopActivity() { desktopActivity_ = true; }

    GameDriver& driver() { return *driver_; }
    const std::vector<std::string>& journal() const { return *journal_; }
    host::RecordingJavaSide& java() { return *java_; }
    backend::ScriptedBackend& backend() { return *backend_; }
    std::string writable(const std::string& name) const { return (writable_ / name).string(); }
    int removalCalls() const {
        int calls = 0;
        for (const auto& call : java_->calls()) {
            calls += call.methodName == "removeUpdaterAndPlayerData" ? 1 : 0;
        }
        return calls;
    }

    // A file of the writable folder decoded by the game's reader; an empty object when unreadable.
    rapidjson::Document decode(const std::string& name) const {
        rapidjson::Document document;
        if (auto parsed = JsonParser::parseFile(writable(name), false, true)) {
            document.CopyFrom(*parsed, document.GetAllocator());
        } else {
            document.SetObject();
        }
        return document;
    }

private:
    bool prepareProcess() {
        driver_.reset();
        resetProcess();
        const std::string content = content_.empty() ? builtContent() : content_;
        if (content.empty()) {
            return false;
        }
        ve::FileUtils::getInstance()->setSearchPaths({content});
        ve::FileUtils::getInstance()->setWritablePath(writable_.string());
        ve::Random::seed(1);
        installServices();
        return true;
    }
    bool startDriver() {
        AppDelegate::Options options;
        options.desktopServices = false;
        options.backendTransport = backend_;
        driver_ = std::make_unique<GameDriver>(options);
        return driver_->launch();
    }

    void installServices() {
        journal_ = std::make_shared<std::vector<std::string>>();
        plugins::AdColonyPlugin::setInstance(std::make_unique<JournalAds>(journal_));
        plugins::FacebookPlugin::setInstance(std::make_unique<JournalFacebook>(journal_));
        plugins::IAPPlugin::setInstance(std::make_unique<JournalIAP>(journal_));
        plugins::AnalyticsPlugin::setInstance(std::make_unique<JournalAnalytics>(journal_));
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

    void resetProcess() {
        driver_.reset();
        desktop_.reset();
        SplashLayersManager::resetInstance();
        DialogsManager::resetInstance();
        resetBackend();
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
    static void resetBackend() {
        backend::GS::resetInstance();
        backend::IGSPlatform::resetInstance();
    }

    std::filesystem::path writable_;
    Journal journal_ = std::make_shared<std::vector<std::string>>();
    std::unique_ptr<host::RecordingJavaSide> java_;
    std::shared_ptr<backend::ScriptedBackend> backend_;
    std::unique_ptr<GameDriver> driver_;
    std::unique_ptr<host::DesktopJavaSide> desktop_;
    std::string content_;
    bool desktopActivity_ = false;
};

}  // namespace launch_test
