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
#include "game/gameplay/BuffsManager.h"
#include "game/gameplay/GameMode.h"
#include "game/gameplay/GameSessionStatistics.h"
#include "game/gameplay/Insect.h"
#include "game/gameplay/InsectsManager.h"
#include "game/gameplay/InsectsMap.h"
#include "game/gameplay/Plant.h"
#include "game/gameplay/SatietyScale.h"
#include "game/gameplay/ScorerWidget.h"
#include "game/gameplay/TimerWidget.h"
#include "game/player/AchievementsManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/StoreIdentifiers.h"
#include "services/backend/GS.h"
#include "services/host/JavaClasses.h"
#include "services/host/JavaRegistry.h"
#include "services/host/RecordingJavaSide.h"
#include "tests/game/support/GameProcess.h"

// A whole game session without a window: the parts of the game that exist, booted and wired the
// way the game runs them, over the built content pack and a temporary writable folder.
namespace session_test {

// Stands in for the gameplay layer of one session until that layer exists: it owns the plant, the
// insects map, the spawner, the buffs manager and the session widgets, turns a touch into the
// plant's attack while playing, advances the spawner and the buffs every tick; on the plant's
// level-up it plays the satiety scale's animation, stops and saves the session and announces
// "on_stopped_game_session" then "on_level_up" with the session's statistics; when the plant has
// died it announces "on_game_over" and stops and saves the session as the root scene does then.
class StandInHeadLayer : public ve::Layer {
public:
    static StandInHeadLayer* create() {
        auto* layer = new StandInHeadLayer();
        if (!layer->init()) {
            layer->release();
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }

    bool init() override {
        if (!ve::Layer::init()) {
            return false;
        }
        auto* touch = ve::EventListenerTouchOneByOne::create();
        touch->setSwallowTouches(true);
        touch->onTouchBegan = [this](ve::Touch*, ve::Event*) {
            if (!playing_) {
                return false;
            }
            plant_->attack();
            return true;
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);

        scale_ = SatietyScale::create();
        timer_ = TimerWidget::create();
        scorer_ = ScorerWidget::create();
        for (ve::Node* widget :
             {static_cast<ve::Node*>(scale_.get()), static_cast<ve::Node*>(timer_.get()),
              static_cast<ve::Node*>(scorer_.get())}) {
            widget->setVisible(false);
            addChild(widget, 12);
        }
        plant_ = Plant::create(Cache::getPlantSettings("Plant1"));
        if (plant_ == nullptr) {
            return false;
        }
        plant_->setInsects(&insects_);
        plant_->setTimerWidget(timer_.get());
        plant_->setSatietyScale(scale_.get());
        plant_->setScoreWidget(scorer_.get());
        addChild(plant_.get(), 11);
        listen(Events::PLANT_LEVEL_UP, [this] { prepareLevelUp(); });
        listen(Events::PLANT_FINISHED_DIE, [this] {
            if (playing_) {
                beginGameOver();
            }
        });

        buffs_ = BuffsManager::create();
        buffs_->setPlant(plant_.get());
        addChild(buffs_->getBuffsLayer(), 11);
        spawner_.setInsectsLayer(this);
        spawner_.setInsects(&insects_);
        spawner_.setPlant(plant_.get());
        spawner_.setBuffsManager(buffs_);
        spawner_.setBuffsRespawnSettings(Cache::getBuffsRespawnSettings());
        spawner_.setPlayerData(playerData());
        buffs_->setInsectsManager(&spawner_);
        scheduleUpdate();
        return true;
    }

    void onExit() override {
        for (const auto& listener : listeners_) {
            getEventDispatcher()->removeEventListener(listener.get());
        }
        listeners_.clear();
        if (levelUpReady_) {
            getEventDispatcher()->removeEventListener(levelUpReady_.get());
            levelUpReady_ = nullptr;
        }
        ve::Layer::onExit();
    }

    // The session's start, in the order the gameplay layer starts one.
    void startNewGameSession(unsigned level) {
        levelUp_ = false;
        gameOver_ = false;
        levelData_ = *Cache::setCurrentLevel(level);
        mode_ = PlayerDataManager::getInstance()->getLastOpenedLevel() == levelData_.level
                    ? GameMode::Level
                    : GameMode::Sprint;
        spawner_.updateDataFromCache();
        spawner_.setGameMode(mode_);
        plant_->updateGeneralSettingsFromCache();
        plant_->setMode(mode_);
        for (ve::Node* widget :
             {static_cast<ve::Node*>(scale_.get()), static_cast<ve::Node*>(timer_.get()),
              static_cast<ve::Node*>(scorer_.get())}) {
            widget->setVisible(true);
        }
        scale_->upSpriteToDefault();
        gameTime_ = 0;
        FormulaManager::getInstance()->addVariable("GameTime", 0);
        statistics_ = std::make_unique<GameSessionStatistics>();
        spawner_.setGameSessionsStatistics(statistics_.get());
        spawner_.start();
        plant_->beginPlay();
        buffs_->resume();
        playing_ = true;
        Events::StartedGameSessionData data(levelData_);
        getEventDispatcher()->dispatchCustomEvent(Events::STARTED_GAME_SESSION, &data);
        PlayerDataManager::getInstance()->setLastPlayedLevel(levelData_.level);
    }

    void update(float dt) override {
        if (!playing_) {
            return;
        }
        gameTime_ += dt;
        FormulaManager::getInstance()->setVariableValue("GameTime", gameTime_);
        spawner_.update(dt);
        buffs_->update(dt);
    }

    Plant* getPlant() const { return plant_.get(); }
    const InsectsMap& getInsects() const { return insects_; }
    const GameSessionStatistics* getGameSessionStatistics() const { return statistics_.get(); }
    bool isPlaying() const { return playing_; }
    bool isLevelUp() const { return levelUp_; }
    bool isGameOver() const { return gameOver_; }

private:
    void listen(const char* eventName, std::function<void()> reaction) {
        listeners_.emplace_back(getEventDispatcher()->addCustomEventListener(
            eventName, [reaction = std::move(reaction)](ve::EventCustom*) { reaction(); }));
    }

    static SpawnPlayerData playerData() {
        SpawnPlayerData data;
        data.isEnabledBonuses = [] { return PlayerDataManager::getInstance()->isEnabledBonuses(); };
        data.getAvailablePaidBonuses = [] {
            return PlayerDataManager::getInstance()->getAvailablePaidBonuses();
        };
        data.spendPaidBonus = [](const std::string& name) {
            PlayerDataManager::getInstance()->spendPaidBonus(name);
        };
        data.isBannedFreeBee = [] { return PlayerDataManager::getInstance()->isBannedFreeBee(); };
        data.getInsectGrade = [](const std::string& name) {
            return static_cast<unsigned>(PlayerDataManager::getInstance()->getInsectGrade(name));
        };
        data.goesOnUnlockedLevel = [] {
            return PlayerDataManager::getInstance()->getOption("GoOnUnlockedLevel");
        };
        return data;
    }

    void prepareLevelUp() {
        playing_ = false;
        scale_->playLevelUpAnimation();
        // One shot: the listener removes itself (the dispatcher keeps it alive to the end of the
        // dispatch).
        levelUpReady_ = getEventDispatcher()->addCustomEventListener(
            Events::SATIETY_SCALE_READY_TO_LEVEL_UP, [this](ve::EventCustom*) {
                getEventDispatcher()->removeEventListener(levelUpReady_.get());
                levelUpReady_ = nullptr;
                timer_->setVisible(false);
                scorer_->setVisible(false);
                beginLevelUp();
            });
    }

    void beginLevelUp() {
        if (levelUp_) {
            return;
        }
        levelUp_ = true;
        stopGame();
        Events::LevelUpData data(*statistics_, mode_ == GameMode::Sprint);
        getEventDispatcher()->dispatchCustomEvent(Events::LEVEL_UP, &data);
    }

    // The game over and, as the root scene answers it, the session's stop.
    void beginGameOver() {
        playing_ = false;
        gameOver_ = true;
        Events::GameOverData data(*statistics_);
        getEventDispatcher()->dispatchCustomEvent(Events::GAME_OVER, &data);
        stopGame();
    }

    void stopGame() {
        buffs_->removeAllBuffs();
        spawner_.stop();
        saveSessionData();
        Events::StoppedGameSessionData data(*statistics_);
        getEventDispatcher()->dispatchCustomEvent(Events::STOPPED_GAME_SESSION, &data);
    }

    void saveSessionData() {
        for (const auto& [order, insect] : insects_) {
            statistics_->addInsect(insect.get(), false);
        }
        statistics_->levelUpped = plant_->isLevelUpped();
        statistics_->setLevel(levelData_.level);
        statistics_->setTime(plant_->getTime());
        statistics_->setScores(plant_->getScores());
        statistics_->maxReachedSatiety = plant_->getMaxSessionSatiety();
        statistics_->throwZonePercent =
            plant_->getTime() > 0
                ? static_cast<unsigned>(plant_->getFilledThrowZoneTime() / plant_->getTime() * 100)
                : 0;
        statistics_->throws = plant_->getThrowsNumber();
        statistics_->misses = plant_->getMissesNumber();
        statistics_->multiAte = plant_->getMultiAteNumber();
        statistics_->startingSatiety = static_cast<float>(plant_->getStartingSatiety());
        statistics_->satietySpeed = plant_->getSatietySpeed();
        statistics_->sprint = mode_ == GameMode::Sprint;
        statistics_->died = plant_->isDie();
        const float timeLimit = levelData_.stars[0].time;
        statistics_->timeOver =
            plant_->isDie() && timeLimit != 0 && timeLimit < statistics_->getExactTime();
        PlayerDataManager::getInstance()->writeDataToFile("");
        AchievementsManager::getInstance()->saveUserData("");
    }

    ve::RefPtr<Plant> plant_;
    InsectsMap insects_;
    ve::RefPtr<SatietyScale> scale_;
    ve::RefPtr<TimerWidget> timer_;
    ve::RefPtr<ScorerWidget> scorer_;
    BuffsManager* buffs_ = nullptr;
    InsectsManager spawner_;
    std::unique_ptr<GameSessionStatistics> statistics_;
    LevelData levelData_;
    GameMode mode_ = GameMode::Level;
    float gameTime_ = 0;
    bool playing_ = false;
    bool levelUp_ = false;
    bool gameOver_ = false;
    std::vector<ve::RefPtr<ve::EventListenerCustom>> listeners_;
    ve::RefPtr<ve::EventListenerCustom> levelUpReady_;
};

// The process of the game over the built content pack: the settings store loaded by the loading
// stages, the achievements and the player's data on a temporary writable folder in the real
// envelope, the Java side recording its calls, the director on the game's fixed-step clock with
// the gameplay layer's stand-in in the running scene.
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

    // The loading stages that exist, in their order, then the scene with the gameplay layer.
    void boot() {
        LoadingStages::runStages(LoadingStages::kPlayerDataStage, false);
        FormulaManager::create();  // made by the gameplay layer, before its spawner

        ve::Director* director = ve::Director::getInstance();
        director->setAnimationInterval(FixedStepClock::kStep);
        FixedStepMode::install(director);
        scene_ = ve::Scene::create();
        director->runWithScene(scene_.get());
        frame(0);  // the clock's "CHANGE_FPS" listener is added on the first frame
        director->getEventDispatcher()->dispatchCustomEvent("CHANGE_FPS");
        layer_ = StandInHeadLayer::create();
        scene_->addChild(layer_.get());
    }

    static void frame(float dt = FixedStepClock::kStep) {
        ve::Director::getInstance()->mainLoop(dt);
    }

    static void tap(const ve::Vec2& location) {
        auto* dispatcher = ve::Director::getInstance()->getEventDispatcher();
        dispatcher->dispatchTouchBegan(0, location);
        dispatcher->dispatchTouchEnded(0, location);
    }

    StandInHeadLayer& layer() const { return *layer_; }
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
        layer_ = nullptr;
        scene_ = nullptr;
        java_.reset();
        test_support::resetGameProcess();
    }

    std::filesystem::path writable_;
    ve::RefPtr<ve::Scene> scene_;
    ve::RefPtr<StandInHeadLayer> layer_;
    std::unique_ptr<host::RecordingJavaSide> java_;
};

}  // namespace session_test
