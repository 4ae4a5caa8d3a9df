#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/app/FixedStepClock.h"
#include "game/app/FixedStepMode.h"
#include "game/app/LoadingStages.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/FormulaManager.h"
#include "game/data/JsonParser.h"
#include "game/data/Settings.h"
#include "game/gameplay/BackgroundManager.h"
#include "game/gameplay/GameMode.h"
#include "game/gameplay/buffs/BuffsManager.h"
#include "game/gameplay/insects/Insect.h"
#include "game/gameplay/insects/InsectsManager.h"
#include "game/gameplay/insects/InsectsMap.h"
#include "game/gameplay/plant/Plant.h"
#include "game/gameplay/plant/SatietyScale.h"
#include "game/gameplay/session/GameSessionStatistics.h"
#include "game/gameplay/session/HeadLayer.h"
#include "game/gameplay/session/ScorerWidget.h"
#include "game/gameplay/session/TimerWidget.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/StoreIdentifiers.h"
#include "game/player/achievements/AchievementsManager.h"
#include "game/ui/popups/StackSessionPopups.h"
#include "game/ui/screens/GameOverLayer.h"
#include "scripted/LevelTip.h"
#include "services/backend/GS.h"
#include "services/host/JavaClasses.h"
#include "services/host/JavaRegistry.h"
#include "services/host/RecordingJavaSide.h"
#include "tests/game/support/GameProcess.h"

// A whole game session without a window: the parts of the game that exist, booted and wired the
// way the game runs them, over the built content pack and a temporary writable folder.
namespace session_test {

// The root scene's answers to the gameplay layer and the game-over screen: the game over stops
// the session and shows the screen with its figures; the pause, restart and next-level events
// call the layer, a restart from the game-over screen plays its disappearing.
class RootSceneAnswers {
public:
    RootSceneAnswers(HeadLayer* layer, GameOverLayer* gameOver) {
        auto* dispatcher = ve::Director::getInstance()->getEventDispatcher();
        const auto answer = [this, dispatcher](const char* name, std::function<void()> reaction) {
            listeners_.emplace_back(dispatcher->addCustomEventListener(
                name, [reaction = std::move(reaction)](ve::EventCustom*) { reaction(); }));
        };
        answer(Events::GAME_OVER, [layer, gameOver] {
            layer->stopGame();
            gameOver->Appear(layer->getGameSessionStatistics());
        });
        answer(Events::PAUSED_GAME_SESSION, [layer] { layer->pauseGame(); });
        answer(Events::RESTART_BUTTON_PRESSED, [layer, gameOver] {
            const bool over = gameOver->isVisible();
            layer->restartGame(false);
            if (over) {
                gameOver->Disappear();
            }
        });
        answer(Events::PLAY_NEXT_LEVEL, [layer] { layer->playNextLevel(); });
    }
    ~RootSceneAnswers() {
        for (const auto& listener : listeners_) {
            ve::Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
        }
    }
    RootSceneAnswers(const RootSceneAnswers&) = delete;
    RootSceneAnswers& operator=(const RootSceneAnswers&) = delete;

private:
    std::vector<ve::RefPtr<ve::EventListenerCustom>> listeners_;
};

// The process of the game over the built content pack: the settings store loaded by the loading
// stages, the achievements and the player's data on a temporary writable folder in the real
// envelope, the Java side recording its calls, the director on the game's fixed-step clock with
// the gameplay layer in the running scene.
class GameWorld {
public:
    GameWorld() {
        resetProcess();
        ve::Log::setMinimumLevel(ve::LogLevel::Warning);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        writable_ = std::filesystem::temp_directory_path() /
                    ("velmora-session-" + std::to_string(::getpid()) + "-" + test->name());
        std::filesystem::remove_all(writable_);
        std::filesystem::create_directories(writable_);
        test_support::useBuiltContentPack(writable_);
        java_ = std::make_unique<host::RecordingJavaSide>();
        for (const char* method : {"unlockAchievement", "showLeaderboard"}) {
            java_->record(host::kGameServicesClass, method, "(Ljava/lang/String;)V");
        }
        java_->record(host::kGameServicesClass, "submitScore", "(Ljava/lang/String;J)V");
    }

    ~GameWorld() {
        resetProcess();
        ve::Log::setMinimumLevel(ve::LogLevel::Debug);
        std::filesystem::remove_all(writable_);
    }

    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // The game's loading stages up to the player's data (its own file: no version check), then
    // the scene with the gameplay layer.
    void boot() {
        LoadingStages::runStages(LoadingStages::kPlayerDataStage, false);

        ve::Director* director = ve::Director::getInstance();
        director->setAnimationInterval(FixedStepClock::kStep);
        FixedStepMode::install(director);
        scene_ = ve::Scene::create();
        director->runWithScene(scene_.get());
        frame(0);  // the clock's "CHANGE_FPS" listener is added on the first frame
        director->getEventDispatcher()->dispatchCustomEvent("CHANGE_FPS");
        layer_ = HeadLayer::create();
        // As the game's screen list does: the stack's pop-ups, shown once a test makes the stack.
        layer_->setSessionPopups(stackSessionPopups());
        scene_->addChild(layer_.get());
        gameOver_ = GameOverLayer::create();
        scene_->addChild(gameOver_.get());
        answers_ = std::make_unique<RootSceneAnswers>(layer_.get(), gameOver_.get());
    }

    static void frame(float dt = FixedStepClock::kStep) {
        ve::Director::getInstance()->mainLoop(dt);
    }

    static void tap(const ve::Vec2& location) {
        auto* dispatcher = ve::Director::getInstance()->getEventDispatcher();
        dispatcher->dispatchTouchBegan(0, location);
        dispatcher->dispatchTouchEnded(0, location);
    }

    HeadLayer& layer() const { return *layer_; }
    GameOverLayer& gameOver() const { return *gameOver_; }
    std::string writable(const std::string& name) const { return (writable_ / name).string(); }
    host::RecordingJavaSide& java() const { return *java_; }

    // A file of the writable folder decoded by the game's own reader; an empty object when it
    // cannot be read.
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
    void resetProcess() {
        answers_.reset();
        gameOver_ = nullptr;
        layer_ = nullptr;
        scene_ = nullptr;
        java_.reset();
        test_support::resetGameProcess();
    }

    std::filesystem::path writable_;
    ve::RefPtr<ve::Scene> scene_;
    ve::RefPtr<HeadLayer> layer_;
    ve::RefPtr<GameOverLayer> gameOver_;
    std::unique_ptr<RootSceneAnswers> answers_;
    std::unique_ptr<host::RecordingJavaSide> java_;
};

}  // namespace session_test
