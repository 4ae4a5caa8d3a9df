#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/app/FixedStepClock.h"
#include "game/app/FixedStepMode.h"
#include "game/app/LoadingStages.h"
#include "game/data/Cache.h"
#include "game/data/JsonParser.h"
#include "game/data/Settings.h"
#include "game/data/StringsManager.h"
#include "game/gameplay/session/GameplayFactsReaders.h"
#include "game/player/AccountSwitchPrompt.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/RemoteSprite.h"
#include "game/player/StoreIdentifiers.h"
#include "game/player/achievements/AchievementsManager.h"
#include "game/ui/dialogs/DialogsManager.h"
#include "game/ui/popups/SplashConfirmChangeAccount.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "scripted/Taps.h"
#include "services/backend/GS.h"
#include "services/backend/GSRequest.h"
#include "services/backend/IGSPlatform.h"
#include "services/backend/ScriptedBackend.h"
#include "services/host/JavaClasses.h"
#include "services/host/JavaRegistry.h"
#include "services/host/RecordingJavaSide.h"
#include "support/TestFolder.h"

// The game's process for a screen tested alone: the settings store loaded by the loading stages
// from the built content pack, the achievements, the player's data and the strings on a temporary
// writable folder, and the director on the fixed-step clock running one scene the test fills.
namespace screens_test {

class ScreenWorld {
public:
    // A resolution class and its factor, as the launch picks them.
    explicit ScreenWorld(const std::string& resType = "HDR", float resFactor = 1) {
        resetProcess();
        ve::Log::setMinimumLevel(ve::LogLevel::Warning);
        root_ = test_support::freshTestFolder();
        Settings::Create();
        Settings::resType = resType;
        Settings::resFactor = resFactor;
        Settings::offsetY = 0;
        ve::FileUtils::getInstance()->setSearchPaths({std::string(VELMORA_BIN_DIR) + "/content/"});
        ve::FileUtils::getInstance()->setWritablePath(root_.string());
        java_ = std::make_unique<host::RecordingJavaSide>();
        for (const char* method : {"unlockAchievement", "showLeaderboard"}) {
            java_->record(host::kGameServicesClass, method, "(Ljava/lang/String;)V");
        }
        java_->record(host::kGameServicesClass, "submitScore", "(Ljava/lang/String;J)V");
        // Avatars ask a closed local port and never hear back: the placeholder stays.
        RemoteSprite::setPictureEndpointBase("http://127.0.0.1:9/");
        ve::HttpClient::getInstance()->setMainThreadDispatcher([](std::function<void()>) {});
    }

    ~ScreenWorld() {
        resetProcess();
        ve::Log::setMinimumLevel(ve::LogLevel::Debug);
        std::filesystem::remove_all(root_);
    }

    ScreenWorld(const ScreenWorld&) = delete;
    ScreenWorld& operator=(const ScreenWorld&) = delete;

    // A settings file that the built pack's copy gives way to, in the envelope; before boot.
    void overrideSettings(const std::string& name, const std::string& sealedContents) {
        const std::filesystem::path folder = root_ / "override";
        std::filesystem::create_directories(folder / "Settings");
        std::ofstream(folder / "Settings" / name, std::ios::binary) << sealedContents;
        ve::FileUtils::getInstance()->addSearchPath(folder.string() + "/", true);
    }

    // The loading stages the screens stand on, in their order, then a running scene with the
    // dialogs layer and the pop-up stack's layer.
    void boot() {
        LoadingStages::runStages(LoadingStages::kStringsStage, false);

        ve::Director* director = ve::Director::getInstance();
        director->setAnimationInterval(FixedStepClock::kStep);
        FixedStepMode::install(director);
        scene_ = ve::Scene::create();
        director->runWithScene(scene_.get());
        frame(0);
        director->getEventDispatcher()->dispatchCustomEvent("CHANGE_FPS");
        screens_ = ve::Node::create();
        scene_->addChild(screens_.get());
        scene_->addChild(DialogsManager::create()->getDialogsLayer());
        scene_->addChild(SplashLayersManager::create()->getMainLayer());
        // What the game's app and gameplay layer wire.
        AccountSwitchPrompt::set(SplashConfirmChangeAccount::pushOnStack);
        GameplayFactsReaders::install();
    }

    // Adds a screen under the pop-up stack's layer.
    template <typename Screen>
    Screen* show(Screen* screen) {
        screens_->addChild(screen);
        return screen;
    }
    static SplashLayersManager& stack() { return *SplashLayersManager::getInstance(); }
    static DialogsManager& dialogs() { return *DialogsManager::getInstance(); }

    ve::Scene& scene() const { return *scene_; }
    static PlayerDataManager& player() { return *PlayerDataManager::getInstance(); }
    static ve::EventDispatcher& dispatcher() {
        return *ve::Director::getInstance()->getEventDispatcher();
    }

    static void frame(float dt = FixedStepClock::kStep) {
        ve::Director::getInstance()->mainLoop(dt);
    }
    static void ticks(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }
    static void seconds(float duration) { ticks(static_cast<int>(duration * 60.0f + 0.5f)); }

    static void tapAt(const ve::Vec2& worldPoint) { scripted::tapAt(worldPoint); }
    // A tap on the middle of a node's box.
    static void tapOn(const ve::Node& node) { scripted::tapOn(node); }
    static ve::Vec2 centreOf(const ve::Node& node) { return scripted::centreOf(node); }

    // Every level up to `level` won, `level` + 1 the newest opened one.
    static void completeLevelsUpTo(unsigned level) {
        for (unsigned number = 1; number <= level; ++number) {
            LevelProgressData record(number, LevelProgressData::Completed);
            record.bestTime = 30;
            record.bestScore = record.scoreOfBestTime = 100;
            record.recievedStars = 3;
            record.played = true;
            player().setLevelProgressData(record);
        }
        player().openLevels(static_cast<int>(level + 1), true);
    }

    // A backend client over a scripted backend; signed in as `userId` unless it is empty.
    backend::ScriptedBackend& connectBackend(const std::string& userId = "player-1") {
        server_ = std::make_shared<backend::ScriptedBackend>();
        backend::GS::setInstance(std::make_unique<backend::GS>(server_));
        backend::GS::getInstance()->Initialise(
            std::make_shared<backend::IGSPlatform>("", "", false, false));
        if (!userId.empty()) {
            server_->answerNext(R"({"@class": ".AuthenticationResponse", "userId": ")" + userId +
                                R"(", "authToken": "t"})");
            backend::FacebookConnectRequest connect;
            connect.SetAccessToken("token");
            connect.Send(nullptr, nullptr, 5.0f);
            backend::GS::getInstance()->Update(0.05f);
        } else {
            // A session kept in the folder by an earlier sign-in is dropped: signed out.
            backend::GS::getInstance()->Reset();
        }
        return *server_;
    }
    backend::ScriptedBackend& server() const { return *server_; }
    static void updateBackend() { backend::GS::getInstance()->Update(0.05f); }

    // The player file as the game's own reader decodes it; an empty object when unreadable.
    rapidjson::Document playerFile() const {
        rapidjson::Document document;
        const std::string path = (root_ / "PlayerData.data").string();
        if (auto parsed = JsonParser::parseFile(path, false, true)) {
            document.CopyFrom(*parsed, document.GetAllocator());
        } else {
            document.SetObject();
        }
        return document;
    }

private:
    void resetProcess() {
        screens_ = nullptr;
        scene_ = nullptr;
        SplashLayersManager::resetInstance();
        DialogsManager::resetInstance();
        PlayerDataManager::resetInstance();
        AchievementsManager::resetInstance();
        StringsManager::resetInstance();
        backend::GS::resetInstance();
        backend::IGSPlatform::resetInstance();
        server_.reset();
        java_.reset();
        host::JavaRegistry::resetInstance();
        StoreIdentifiers::resetInstance();
        ve::Director::resetInstance();
        ve::AutoreleasePool::getInstance()->clear();
        ve::HttpClient::resetInstance();
        Cache::reset();
        ve::AudioEngine::resetInstance();
        ve::FileUtils::resetInstance();
        ve::Random::clearScript();
        RemoteSprite::resetSettings();
        Settings::Create();
        Settings::resType = "HDR";
        Settings::resFactor = 1;
        Settings::en = false;
    }

    std::filesystem::path root_;
    ve::RefPtr<ve::Scene> scene_;
    ve::RefPtr<ve::Node> screens_;
    std::unique_ptr<host::RecordingJavaSide> java_;
    std::shared_ptr<backend::ScriptedBackend> server_;
};

// Counts the custom events by name and keeps the payload of the last one the test reads.
class EventLog {
public:
    explicit EventLog(std::vector<std::string> names) {
        for (const std::string& name : names) {
            listeners_.emplace_back(ScreenWorld::dispatcher().addCustomEventListener(
                name, [this, name](ve::EventCustom*) { ++counts_[name]; }));
        }
    }
    ~EventLog() {
        for (const auto& listener : listeners_) {
            ScreenWorld::dispatcher().removeEventListener(listener.get());
        }
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    int operator[](const std::string& name) const {
        const auto found = counts_.find(name);
        return found == counts_.end() ? 0 : found->second;
    }
    int total() const {
        int sum = 0;
        for (const auto& [name, count] : counts_) {
            sum += count;
        }
        return sum;
    }
    void clear() { counts_.clear(); }

private:
    std::map<std::string, int> counts_;
    std::vector<ve::RefPtr<ve::EventListenerCustom>> listeners_;
};

}  // namespace screens_test
