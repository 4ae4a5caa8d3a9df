#pragma once

#include <rapidjson/document.h>

#include <memory>
#include <string>

#include "game/data/Events.h"
#include "game/gameplay/buffs/Buff.h"
#include "game/gameplay/buffs/BuffSeams.h"
#include "game/gameplay/insects/InsectsManager.h"
#include "game/gameplay/session/GameSessionStatistics.h"
#include "tests/game/support/GameplayFixture.h"

namespace gameplay_test {

// A playing plant on level 20 (every bonus insect flies there) with a spawner over the fixture's
// map that spawns nothing by itself: insects come only when a test adds them, and go when their
// death ends, as in a session. Blocked nectar and parallax runs are recorded.
class BuffsFixture : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        level_ = Cache::setCurrentLevel(20);
        rapidjson::Document document;
        document.Parse(R"({"Timers": {"UsualInsects": ["1000", "1000"],
            "AgressiveInsects": ["1000", "1000"], "FreeBonuses": ["1000", "1000"],
            "PaidBonuses": ["1000", "1000"]}, "ProbabilityRespawnNewInsect": {}})");
        level_->respawnSettings = InsectsRespawnSettings(document);
        level_->startInsects.clear();
        level_->satietySpeed = 0;
        level_->stars[0].time = 0;
        makePlant();
        manager_ = std::make_unique<InsectsManager>();
        manager_->setInsectsLayer(scene_.get());
        manager_->setInsects(&insects_);
        manager_->setPlant(plant_);
        manager_->setBuffsManager(buffs_);
        manager_->setBuffsRespawnSettings(Cache::getBuffsRespawnSettings());
        manager_->setGameSessionsStatistics(&statistics_);
        buffs_->setInsectsManager(manager_.get());
        manager_->updateDataFromCache();
        beginPlay();
        manager_->start();
        // What the gameplay layer does every tick of a playing session.
        scene_->schedule(
            [this](float dt) {
                manager_->update(dt);
                buffs_->update(dt);
            },
            "session");
        BuffSeams::setBlockedNectar([this](unsigned amount) { blockedNectar_ += amount; });
        BuffSeams::setParallax([this](const std::string& name) { parallax_ += name + ";"; });
    }

    void TearDown() override {
        scene_->unschedule("session");
        buffs_->removeAllBuffs();
        manager_->stop();
        tick(2);
        manager_.reset();
        BuffSeams::reset();
        GameplayFixture::TearDown();
    }

    // An insect of level 20 added by the spawner, appearing at once; ticked until it flies.
    Insect* add(const std::string& name, unsigned subtype = 1) {
        Insect* insect = manager_->addInsect(name, subtype, true);
        EXPECT_NE(insect, nullptr) << name;
        if (insect != nullptr) {
            insect->setMaxFlyTime(1e6f);
            untilFlying(insect);
        }
        return insect;
    }

    // The plant eats the bonus insect: its buffs run as after a bite.
    void eat(Insect* insect) { insect->die(true, true); }

    std::vector<Buff*> running(BuffType type) const { return buffs_->getBuffs(type, nullptr); }

    template <typename BuffClass>
    BuffClass* runningBuff(BuffType type) const {
        const std::vector<Buff*> found = running(type);
        return found.empty() ? nullptr : dynamic_cast<BuffClass*>(found.front());
    }

    size_t inPlay(const std::string& name) const {
        size_t count = 0;
        for (const auto& [order, insect] : insects_) {
            count += insect->getName() == name ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<InsectsManager> manager_;
    GameSessionStatistics statistics_;
    unsigned blockedNectar_ = 0;
    std::string parallax_;
};

}  // namespace gameplay_test
