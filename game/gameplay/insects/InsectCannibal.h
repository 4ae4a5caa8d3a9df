#pragma once

#include <cstdint>
#include <string>

#include "engine/base/RefPtr.h"
#include "game/gameplay/AbstractObject.h"
#include "game/gameplay/insects/Insect.h"

class InsectsManager;

// The insect of the cannibal buff: after a few ordinary flights it turns red, speeds up, hunts
// the nearest ordinary insects on screen and eats them, growing and gaining value with each,
// then flies a trolling pattern, flashing at the end, and leaves. It runs its buffs as soon as
// it is created; without the buff's parameters (the buff was refused) it stays an ordinary
// insect.
class InsectCannibal : public Insect {
public:
    enum class CannibalState {
        Normal = 0,
        Eating = 1,
        Trolling = 2,
        ForcedToLeave = 3,
        Resting = 4
    };

    static InsectCannibal* create(const InsectSettings& settings, uint16_t order, bool immediate);

    void update(float dt) override;
    void forceLeave() override;
    void beginFly() override;

    void prepareToEating(float speedFactor, uint16_t maxVictims, const std::string& trollingPattern,
                         float growth, float caloriesFactor, float scoreFactor, float restTime,
                         float trollingTime, uint16_t flightsBeforeEating);
    bool isNormal() const { return cannibalState_ == CannibalState::Normal; }
    bool isPrepared() const { return prepared_; }
    CannibalState getCannibalState() const { return cannibalState_; }
    Insect* getVictim() const { return victim_.get(); }
    uint16_t getVictimsEaten() const { return victimsEaten_; }
    uint16_t getFlights() const { return flights_; }

protected:
    InsectCannibal(const InsectSettings& settings, bool immediate);
    bool init(const InsectSettings& settings, uint16_t order) override;

private:
    void beginEating();
    void findVictim();
    void eatingStep();
    void eat(Insect* victim);
    void chase(const Insect& victim);
    void beginTrolling();
    void flash();
    static bool isOnScreen(const Insect& insect);
    static float widthOf(const Insect& insect);

    CannibalState cannibalState_ = CannibalState::Normal;
    InsectsManager* manager_ = nullptr;
    ve::RefPtr<Insect> victim_;
    uint16_t victimsEaten_ = 0;
    uint16_t maxVictims_ = 0;
    uint16_t flights_ = 0;
    uint16_t flightsBeforeEating_ = 0;
    bool prepared_ = false;
    float speedFactor_ = 1;
    float growth_ = 0;
    float caloriesFactor_ = 0;
    float scoreFactor_ = 0;
    float restTime_ = 0;
    float trollingTime_ = 0;
    std::string trollingPattern_;
    float caloriesGained_ = 0;
    float scoreGained_ = 0;
    // Drops the victim when it leaves the scene.
    AbstractObject listeners_;
};
