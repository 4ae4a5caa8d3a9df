/*
 * Runs an insect that can turn on the others. Until its flight count is reached, beginFly and
 * update pass through to the base insect; then beginEating starts a loop in which update calls
 * eatingStep to find, chase and eat one victim, with a rest timed by an action between meals.
 * After the last meal the base flight takes over again with the trolling pattern. cannibalState_
 * decides which of the two moves the insect on a tick, and prepareToEating must have run before a
 * hunt can start.
 */
#include "game/gameplay/insects/InsectCannibal.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/Settings.h"
#include "game/data/SoundKeys.h"
#include "game/gameplay/insects/InsectsManager.h"

namespace {

constexpr float FLASH_PERIOD = 0.3f;
constexpr float FLASH_BEFORE_END = 2;

}  // namespace

InsectCannibal* InsectCannibal::create(const InsectSettings& settings, uint16_t order,
                                       bool immediate) {
    // The new object holds one reference, dropped here on failure or handed to the autorelease
    // pool on success, so a caller that keeps the insect must take its own.
    auto* insect = new InsectCannibal(settings, immediate);
    if (!insect->init(settings, order)) {
        insect->release();
        return nullptr;
    }
    insect->autorelease();
    return insect;
}

InsectCannibal::InsectCannibal(const InsectSettings& settings, bool immediate)
    : Insect(settings, immediate) {}

bool InsectCannibal::init(const InsectSettings& settings, uint16_t order) {
    if (!Insect::init(settings, order)) {
        return false;
    }
    manager_ = InsectsManager::getInstance();
    // The victim can start its destruction between two ticks for reasons unrelated to this hunt.
    // Clearing victim_ here makes the next eatingStep search again instead of chasing an insect
    // that is going away.
    listeners_.addCustomEventListener(
        Events::INSECT_BEGAN_DESTRUCTING, [this](ve::EventCustom* event) {
            const auto* data =
                static_cast<Events::InsectBeganDestructingData*>(event->getUserData());
            if (data->insect == victim_.get()) {
                victim_ = nullptr;
            }
        });
    executeBuffs();
    return true;
}

void InsectCannibal::prepareToEating(float speedFactor, uint16_t maxVictims,
                                     const std::string& trollingPattern, float growth,
                                     float caloriesFactor, float scoreFactor, float restTime,
                                     float trollingTime, uint16_t flightsBeforeEating) {
    speedFactor_ = speedFactor;
    maxVictims_ = maxVictims;
    trollingPattern_ = trollingPattern;
    growth_ = growth;
    caloriesFactor_ = caloriesFactor;
    scoreFactor_ = scoreFactor;
    restTime_ = restTime;
    trollingTime_ = trollingTime;
    flightsBeforeEating_ = flightsBeforeEating;
    prepared_ = true;
}

// Called for every new flight, since the base flight code reaches it through the virtual call. The
// count is tested before it is raised: with flightsBeforeEating_ 2, the first two calls see 0 and
// 1 and fly normally, and the third sees 2 and hunts.
void InsectCannibal::beginFly() {
    // A leaving cannibal flies out like any insect; an unprepared one never hunts.
    const bool hunts = prepared_ && !leaving_ && cannibalState_ == CannibalState::Normal &&
                       flights_ >= flightsBeforeEating_;
    ++flights_;
    if (hunts) {
        beginEating();
    } else {
        Insect::beginFly();
    }
}

void InsectCannibal::beginEating() {
    cannibalState_ = CannibalState::Eating;
    if (existSound(SoundKeys::ACTIVATION_SOUND)) {
        playSound(getSoundFileName(SoundKeys::ACTIVATION_SOUND));
    }
    setColor(ve::Color3B::RED);
    // The faster speed also applies to the trolling flight, because no later step of the hunt
    // restores it.
    speed_ *= speedFactor_;
    removeBuffs();
    findVictim();
}

float InsectCannibal::widthOf(const Insect& insect) {
    return insect.getContentSize().width * insect.getScale();
}

// Tests the horizontal extent only; height plays no part. An insect 40 wide at x -15 reaches to 5
// and still counts as on screen.
bool InsectCannibal::isOnScreen(const Insect& insect) {
    const float x = insect.getPositionBaseOnCollisionCircle().x;
    const float half = widthOf(insect) / 2;
    return x + half >= 0 && x - half <= Settings::VirtualScreenWidth;
}

// Takes the nearest eligible insect, or calms down when there is none. The state stays Eating in
// that case, so eatingStep repeats the search on each tick until prey turns up.
void InsectCannibal::findVictim() {
    // The rest action can fire after the cannibal has begun to leave; without this check it would
    // start hunting again.
    if (leaving_) {
        return;
    }
    victim_ = nullptr;
    cannibalState_ = CannibalState::Eating;
    if (manager_ == nullptr) {
        beginCalm();
        return;
    }
    const ve::Vec2 centre = getPositionBaseOnCollisionCircle();
    float nearest = 0;
    for (const auto& [order, insect] : manager_->getInsects()) {
        if (insect.get() == this || !(insect->isFlying() || insect->isWaiting()) ||
            insect->isBonus() || insect->isDying() || !isOnScreen(*insect)) {
            continue;
        }
        const float distance = centre.distance(insect->getPositionBaseOnCollisionCircle());
        // The empty victim_ marks the first candidate, so the initial 0 in nearest is never
        // compared. On equal distances the one met first stays.
        if (!victim_ || distance < nearest) {
            victim_ = insect;
            nearest = distance;
        }
    }
    if (!victim_) {
        beginCalm();
    }
}

void InsectCannibal::update(float dt) {
    // The base step can end the insect's death and drop the reference that held it, so this one
    // keeps the object alive until update returns.
    ve::RefPtr<InsectCannibal> keepAlive(this);
    if (isDying()) {
        cannibalState_ = CannibalState::Normal;
        updateInsect(dt);
        return;
    }
    // Leaving overrides Eating and Resting: the base step has to run again, or the cannibal would
    // never fly out.
    if (leaving_ && cannibalState_ != CannibalState::Trolling) {
        updateInsect(dt);
        return;
    }
    switch (cannibalState_) {
        // Nothing moves it while it rests; the action started in eat calls findVictim, which sets
        // the state back to Eating.
        case CannibalState::Resting:
            break;
        case CannibalState::Eating:
            eatingStep();
            break;
        case CannibalState::Normal:
        case CannibalState::Trolling:
        case CannibalState::ForcedToLeave:
            updateInsect(dt);
            break;
    }
}

void InsectCannibal::eatingStep() {
    if (!victim_ || victim_->isDying() || !isOnScreen(*victim_)) {
        findVictim();
        return;
    }
    if (victim_->checkCollision(getPositionBaseOnCollisionCircle(),
                                getCollisionCircleGlobalRadius())) {
        eat(victim_.get());
        return;
    }
    chase(*victim_);
}

void InsectCannibal::eat(Insect* victim) {
    // The argument comes from victim_, so clearing that field may release the last reference. This
    // one keeps the victim usable down to die.
    ve::RefPtr<Insect> meal(victim);
    victim_ = nullptr;
    setScale(getScale() * (1 + growth_));
    const float calories = victim->isAgressiveInsect()
                               ? Cache::getInsectCurrentGradeData("SafeWasp")->calories
                               : victim->getCalories();
    // The gains add up unrounded and the total is rounded up once. Two meals worth 1.2 each add 2
    // after the first and 3 after the second, where rounding each meal would give 4.
    caloriesGained_ += calories * caloriesFactor_;
    scoreGained_ += static_cast<float>(victim->getScores()) * scoreFactor_;
    calories_ = defaultCalories_ + std::ceil(caloriesGained_);
    scores_ = defaultScores_ + static_cast<int>(std::ceil(scoreGained_));
    ++victimsEaten_;
    victim->die(true, false);
    if (victimsEaten_ < maxVictims_) {
        cannibalState_ = CannibalState::Resting;
        runAction(ve::Sequence::create(ve::DelayTime::create(restTime_),
                                       ve::CallFunc::create([this] { findVictim(); })));
    } else {
        beginTrolling();
    }
}

// Moves one step straight at the victim's current position, so the path bends as the victim moves.
// The step is per tick, like the base flight.
void InsectCannibal::chase(const Insect& victim) {
    const ve::Vec2 from = getPositionBaseOnCollisionCircle();
    const ve::Vec2 to = victim.getPositionBaseOnCollisionCircle();
    const float angle = std::atan2(to.y - from.y, to.x - from.x);
    const float step = slowed_ ? speed_ * slowFactor_ : speed_;
    setPositionBaseOnCollisionCircle(from + ve::Vec2{std::cos(angle), std::sin(angle)} * step);
    setFlippedX(from.x < to.x);
}

void InsectCannibal::beginTrolling() {
    cannibalState_ = CannibalState::Trolling;
    if (existSound(SoundKeys::FED_SOUND)) {
        playSound(getSoundFileName(SoundKeys::FED_SOUND));
    }
    if (trollingPattern_.empty()) {
        setFlyPattern(FlyPattern(), false);
    } else if (Cache::hasPattern(trollingPattern_)) {
        setFlyPattern(trollingPattern_, false);
    } else {
        ve::Log::warning("gameplay", "the cannibal's pattern %s is unknown: it keeps its own",
                         trollingPattern_.c_str());
    }
    // With the flight clock restarted, the trolling lasts until the first beginWait at which it
    // has reached trollingTime_; that call makes the cannibal leave.
    setMaxFlyTime(trollingTime_);
    resetFlyTime();
    beginFirstFly(false);
    // A trolling time of 5 starts the flashing after 3 seconds; one shorter than 2 starts it at
    // once, as the delay is held at 0.
    runAction(ve::Sequence::create(
        ve::DelayTime::create(std::max(trollingTime_ - FLASH_BEFORE_END, 0.0f)),
        ve::CallFunc::create([this] { flash(); })));
}

void InsectCannibal::flash() {
    runAction(ve::RepeatForever::create(ve::Sequence::create(
        ve::DelayTime::create(FLASH_PERIOD), ve::CallFunc::create([this] {
            setColor(getColor() == ve::Color3B::RED ? ve::Color3B::WHITE : ve::Color3B::RED);
        }))));
}

void InsectCannibal::forceLeave() {
    // Any state but Normal keeps beginFly from starting a hunt on the way out. Stopping the
    // actions also cancels a pending rest and the flashing.
    cannibalState_ = CannibalState::ForcedToLeave;
    // A dying cannibal keeps the action that ends its death, or it would stay for good.
    if (!isDying()) {
        stopAllActions();
    }
    Insect::forceLeave();
}
