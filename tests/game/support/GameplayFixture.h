#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/FormulaManager.h"
#include "game/data/Settings.h"
#include "game/gameplay/buffs/BuffsManager.h"
#include "game/gameplay/insects/Insect.h"
#include "game/gameplay/insects/InsectsMap.h"
#include "game/gameplay/plant/Plant.h"
#include "game/gameplay/plant/SatietyScale.h"
#include "game/gameplay/session/ScorerWidget.h"
#include "game/gameplay/session/TimerWidget.h"
#include "tests/support/GameplayStore.h"

namespace gameplay_test {

constexpr float TICK = 1.0f / 60;

// Records the names of custom events in the order they were dispatched.
class EventRecorder {
public:
    explicit EventRecorder(const std::vector<std::string>& names) {
        auto* dispatcher = ve::Director::getInstance()->getEventDispatcher();
        for (const std::string& name : names) {
            listeners_.emplace_back(dispatcher->addCustomEventListener(
                name, [this, name](ve::EventCustom*) { events.push_back(name); }));
        }
    }
    ~EventRecorder() {
        auto* dispatcher = ve::Director::getInstance()->getEventDispatcher();
        for (const auto& listener : listeners_) {
            dispatcher->removeEventListener(listener.get());
        }
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    size_t count(const std::string& name) const {
        return static_cast<size_t>(std::count(events.begin(), events.end(), name));
    }

    std::vector<std::string> events;

private:
    std::vector<ve::RefPtr<ve::EventListenerCustom>> listeners_;
};

// A running scene over the real content pack, with the settings store loaded as the loading
// stages load it, the formula variables, the buffs manager and its layer in the scene: what the
// gameplay layer sets up before a session.
class GameplayFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ve::Log::setMinimumLevel(ve::LogLevel::Warning);
        test_support::loadGameplayStore(std::string(VELMORA_BIN_DIR) + "/content/");
    }

    static void TearDownTestSuite() {
        Cache::reset();
        FormulaManager::resetInstance();
        ve::AudioEngine::resetInstance();
        ve::FileUtils::resetInstance();
        Settings::Create();
        Settings::resType = "HDR";
        Settings::resFactor = 1;
        ve::Log::setMinimumLevel(ve::LogLevel::Debug);
    }

    void SetUp() override {
        ve::Random::clearScript();
        ve::Random::seed(7);
        FormulaManager::create();
        level_ = Cache::setCurrentLevel(1);
        ve::Director::resetInstance();
        scene_ = ve::Scene::create();
        ve::Director::getInstance()->runWithScene(scene_.get());
        ve::Director::getInstance()->mainLoop(0);
        buffs_ = BuffsManager::create();
        scene_->addChild(buffs_->getBuffsLayer());
    }

    void TearDown() override {
        if (endedDying_) {
            ve::Director::getInstance()->getEventDispatcher()->removeEventListener(
                endedDying_.get());
            endedDying_ = nullptr;
        }
        insects_.clear();
        BuffsManager::resetInstance();
        scene_ = nullptr;
        ve::Director::resetInstance();
        ve::Random::clearScript();
        FormulaManager::create();
    }

    static void tick(int count = 1) {
        for (int index = 0; index < count; ++index) {
            ve::Director::getInstance()->mainLoop(TICK);
        }
    }

    // The plant as the gameplay layer builds it, laid out and posing.
    Plant* makePlant() {
        scale_ = SatietyScale::create();
        timer_ = TimerWidget::create();
        scorer_ = ScorerWidget::create();
        scene_->addChild(scale_.get());
        scene_->addChild(timer_.get());
        scene_->addChild(scorer_.get());
        Plant* plant = Plant::create(Cache::getPlantSettings("Plant1"));
        EXPECT_NE(plant, nullptr);
        plant->setInsects(&insects_);
        plant->setSatietyScale(scale_.get());
        plant->setTimerWidget(timer_.get());
        plant->setScoreWidget(scorer_.get());
        scene_->addChild(plant);
        for (int step = 0; step < 30 && plant->isCreating(); ++step) {
            tick();
        }
        EXPECT_TRUE(plant->isPosing());
        buffs_->setPlant(plant);
        plant_ = plant;
        return plant;
    }

    // A session start on the current level.
    void beginPlay() {
        plant_->updateGeneralSettingsFromCache();
        plant_->beginPlay();
    }

    // An insect of the current level placed in the map and the scene, created and flying.
    Insect* addInsect(const std::string& name, uint16_t order, bool immediate = true) {
        const InsectSettings* settings = findSettings(name);
        EXPECT_NE(settings, nullptr) << name;
        Insect* insect = Insect::create(*settings, order, immediate);
        insect->setGrade(1);
        scene_->addChild(insect);
        insects_[order] = insect;
        return insect;
    }

    // The level's settings of a kind, whatever its subtype and type.
    const InsectSettings* findSettings(const std::string& name) const {
        for (const AvailableInsectData& available : level_->availableInsects) {
            if (available.name != name) {
                continue;
            }
            const InsectType type = available.paid
                                        ? InsectType::PaidBonus
                                        : Cache::getInsectsSettings()->getInsectType(name);
            return level_->insectsSettings.getInsectSettings(type, name, available.subtype);
        }
        return nullptr;
    }

    // Holds a flying insect still with its collision centre on the point.
    static void hover(Insect* insect, const ve::Vec2& point) {
        insect->setPositionBaseOnCollisionCircle(point);
        insect->flyToPoint(point + ve::Vec2{0, -100}, 0.0f, 0.0f, false);
    }

    // Ticks until the insect has left its creation (and any respawn wait).
    static void untilFlying(Insect* insect, int limit = 30) {
        for (int step = 0; step < limit && !insect->isFlying(); ++step) {
            tick();
        }
        EXPECT_TRUE(insect->isFlying());
    }

    // What the spawner does at the end of an insect's death: out of the map and the scene.
    void removeInsectsEndingTheirDeath() {
        endedDying_ = ve::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            Events::INSECT_ENDED_DYING, [this](ve::EventCustom* event) {
                Insect* insect =
                    static_cast<Events::InsectEndedDyingData*>(event->getUserData())->insect;
                ve::RefPtr<Insect> keep(insect);
                insects_.erase(insect->getOrder());
                insect->removeFromParent();
            });
    }

    ve::RefPtr<ve::Scene> scene_;
    LevelData* level_ = nullptr;
    BuffsManager* buffs_ = nullptr;
    InsectsMap insects_;
    ve::RefPtr<SatietyScale> scale_;
    ve::RefPtr<TimerWidget> timer_;
    ve::RefPtr<ScorerWidget> scorer_;
    Plant* plant_ = nullptr;
    ve::RefPtr<ve::EventListenerCustom> endedDying_;
};

}  // namespace gameplay_test
