/*
 * Runs one insect from creation to its end as a state machine that updateInsect steps.
 * creatingUpdater waits until the collision circle has a position, then starts the first flight at
 * once or after the respawn delay. An eaten insect goes through beginDying; one that ends uneaten
 * goes straight to endDying, which marks the end and either announces it or, after forceLeave,
 * removes the node. The rest of the game follows through events, whose listeners and buffs may
 * change or remove the insect during a call, hence the references held on this and the state
 * checks after dispatches.
 */
#include "game/gameplay/insects/Insect.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/events/EventDispatcher.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/FormulaManager.h"
#include "game/data/Settings.h"
#include "game/data/SoundKeys.h"
#include "game/data/StringManager.h"
#include "game/gameplay/Chance.h"
#include "game/gameplay/buffs/BuffExecutor.h"

namespace {

double formulaValue(const std::string& formula) {
    FormulaManager* formulas = FormulaManager::getInstance();
    // With no formula manager a formula counts as 0, so the delays and times drawn from it become
    // 0 too.
    return formulas != nullptr ? formulas->computeFormulaOrZero(formula) : 0;
}

// a + (b - a) * U over the two formulas of an interval.
float drawBetween(const StringInterval& interval) {
    const double low = formulaValue(interval.min);
    const double high = formulaValue(interval.max);
    // Formulas worth 2 and 6 with a draw of 0.25 give 2 + 4 * 0.25 = 3; equal formulas give a
    // fixed value.
    return static_cast<float>(low + (high - low) * ve::Random::real01());
}

std::string lowerAscii(std::string text) {
    for (char& letter : text) {
        // Changes only A to Z, whatever the locale; other bytes pass through untouched.
        if (letter >= 'A' && letter <= 'Z') {
            letter = static_cast<char>(letter - 'A' + 'a');
        }
    }
    return text;
}

}  // namespace

Insect* Insect::create(const InsectSettings& settings, uint16_t order, bool immediate) {
    auto* insect = new Insect(settings, immediate);
    if (!insect->init(settings, order)) {
        insect->release();
        return nullptr;
    }
    insect->autorelease();
    return insect;
}

Insect::Insect(const InsectSettings& settings, bool immediate)
    : AObject(settings.sett), settings_(settings) {
    // The name, type, speed, height and fly patterns are dereferenced unchecked in this
    // constructor, so the settings must carry them.
    name_ = *settings.name;
    setName(name_);
    type_ = *settings.type;
    subtype_ = settings.subtype;
    speed_ = *settings.speed;
    defaultSize_ = settings.sett.size;
    height_ = *settings.height;
    const auto fly = settings.sett.sequences.find("Fly");
    flySequence_ = fly != settings.sett.sequences.end() ? fly->second : "Fly";
    sounds_ = settings.sounds;
    buffs_ = settings.buffs;
    arrivalSoundDelay_ = settings.arrivalSoundDelay;
    immediate_ = immediate;
    start();
    setPosition(-20, -20);
    attachCollisionCircle(getObjectByName(settings.sett.collisionCircleCenter));
    pattern_ = Cache::getPattern(Chance::ChooseObjectBasedOnProbabilities(*settings.flyPatterns));
    multiplierLabel_ = ve::Label::createWithSystemFont("", "Arial", 150);
    if (multiplierLabel_) {
        multiplierLabel_->setTextColor(ve::Color4B(ve::Color3B::YELLOW, 255));
        multiplierLabel_->setAnchorPoint({1, 1});
        multiplierLabel_->setPosition(getContentSize().width, getContentSize().height);
        addChild(multiplierLabel_.get());
    }
    dieSprayTime_ = Cache::getOtherSettings().insectDieSprayTime;
    maxFlyTime_ = drawBetween(settings.flyTime);
    // Both delays are zeroed, so that creatingUpdater plays the arrival sound in the same step in
    // which it starts the flight.
    if (immediate) {
        respawnDelay_ = 0;
        arrivalSoundDelay_ = 0;
    } else {
        respawnDelay_ = drawBetween(settings.respawnDelay);
    }
    arrivalSound_ = getSoundFileName(SoundKeys::ARRIVE);
    dieSound_ = getSoundFileName(SoundKeys::DIE);
}

bool Insect::init(const InsectSettings& settings, uint16_t order) {
    // The constructor has already tried to load the animation but cannot report failure, so it is
    // checked here and create gives null.
    if (!hasAnimation()) {
        ve::Log::error("gameplay", "insect %s has no animation %s", settings.name->c_str(),
                       settings.sett.gafFile.c_str());
        return false;
    }
    order_ = order;
    ve::Log::info("gameplay", "insect %s begin creating", name_.c_str());
    state_ = InsectState::Creating;
    scheduleUpdate();
    setCreatedCallback([] {});
    return true;
}

void Insect::setGrade(unsigned grade) {
    grade_ = grade;
    const InsectBasicGradeData* data = Cache::getInsectGradeData(name_, grade);
    calories_ = data->calories;
    scores_ = static_cast<int>(data->score);
    // The defaults are the base for showMultiplier; setting a grade also discards factors applied
    // earlier by upCalories and upScores.
    defaultCalories_ = calories_;
    defaultScores_ = scores_;
}

bool Insect::isFlying() const {
    return state_ == InsectState::Flying || state_ == InsectState::FirstFlying;
}

bool Insect::isDying() const {
    return state_ == InsectState::DyingIncrease || state_ == InsectState::DyingSpray;
}

void Insect::upCalories(float factor) {
    // Factors compound: 2 and then 3 leave six times the graded calories.
    calories_ *= factor;
    showMultiplier();
}

void Insect::upScores(float factor) {
    // The product is cut to a whole number each time: 5 by 1.5 gives 7, and the label then shows
    // the real ratio 7 / 5, not the factor.
    scores_ = static_cast<int>(static_cast<float>(scores_) * factor);
    showMultiplier();
}

void Insect::showMultiplier() {
    std::string text;
    // Only increases are shown, and a zero default is skipped because it cannot be divided by.
    // Negative calories work as well: -20 over -10 is a ratio of 2.
    if (defaultCalories_ != 0 && calories_ / defaultCalories_ > 1) {
        text.append("x").append(StringManager::toString(calories_ / defaultCalories_)).append("C");
    }
    if (defaultScores_ != 0 &&
        static_cast<float>(scores_) / static_cast<float>(defaultScores_) > 1) {
        text.append("x")
            .append(StringManager::toString(static_cast<float>(scores_) /
                                            static_cast<float>(defaultScores_)))
            .append("S");
    }
    if (multiplierLabel_) {
        multiplierLabel_->setString(text);
    }
}

const std::string& Insect::getMultiplierText() const {
    static const std::string empty;
    return multiplierLabel_ ? multiplierLabel_->getString() : empty;
}

void Insect::executeBuffs() {
    BuffExecutor* buffs = BuffExecutor::running();
    if (buffs == nullptr) {
        return;
    }
    // A copy: a buff may empty the insect's list while it runs.
    const std::vector<BuffSettings> list = buffs_;
    for (const BuffSettings& buff : list) {
        buffs->executeBuff(buff, this);
    }
}

void Insect::dispatch(const char* eventName, void* data) {
    getEventDispatcher()->dispatchCustomEvent(eventName, data);
}

void Insect::playSound(const std::string& file) const {
    // An empty name stands for no sound; getSoundFileName returns one for an unknown key, so its
    // result can be passed on unchecked.
    if (!file.empty()) {
        ve::AudioEngine::play2d("Sounds/" + file);
    }
}

std::string Insect::getSoundFileName(const std::string& key) const {
    const auto found = sounds_.find(key);
    return found != sounds_.end() ? found->second : std::string();
}

void Insect::die(bool eaten, bool byPlant) {
    if (isDying()) {
        return;
    }
    // Kept alive through the buffs and listeners below, which may take it out of the map.
    ve::RefPtr<Insect> keepAlive(this);
    eaten_ = eaten;
    // An uneaten insect skips the buffs, the dying state and the eaten event.
    if (!eaten) {
        endDying();
        return;
    }
    eatenByPlant_ = byPlant;
    // The order is fixed: the buffs run first, then the began-dying event, then the eaten event,
    // and the ended-dying event follows from the action that beginDying starts.
    executeBuffs();
    beginDying();
    // The data lives on the stack, so a listener must not keep the pointer after it returns.
    Events::InsectEatenData data(this);
    dispatch(Events::INSECT_EATEN, &data);
}

void Insect::beginDying() {
    state_ = InsectState::DyingIncrease;
    // The death ends at the next tick whichever runs first in it, the plant or this insect:
    // an action started during a tick first steps in the next one.
    runAction(ve::CallFunc::create([this] {
        // Checked again because the state may have changed since the action was queued; in
        // DyingSpray, for instance, the end comes from the spray clock instead.
        if (state_ == InsectState::DyingIncrease) {
            endDying();
        }
    }));
    sprayClock_ = 0;
    setColor(ve::Color3B::WHITE);
    if (existSound(SoundKeys::DIE)) {
        playSound(dieSound_);
    }
    Events::InsectBeganDyingData data(this);
    dispatch(Events::INSECT_BEGAN_DYING, &data);
}

void Insect::endDying() {
    // Set before anything else runs, so that updateInsect reports the end to its caller even when
    // the node is removed below.
    deathEnded_ = true;
    if (forcedToLeave_) {
        // A forced insect goes without the ended-dying event; its removal still sends the
        // began-destructing one.
        removeFromParentAndCleanup(true);
        return;
    }
    Events::InsectEndedDyingData data(this);
    dispatch(Events::INSECT_ENDED_DYING, &data);
}

void Insect::nonDieCollision() {
    Events::InsectBittenData data(this);
    dispatch(Events::INSECT_BITTEN, &data);
}

void Insect::leave() {
    if (leaving_) {
        return;
    }
    // An insect that has not taken off has nowhere to fly from, so it ends on the spot as uneaten.
    if (state_ == InsectState::Creating || state_ == InsectState::RespawnWaiting) {
        if (!isDying()) {
            eaten_ = false;
            endDying();
        }
        return;
    }
    leaving_ = true;
    beginFly();
}

void Insect::forceLeave() {
    // Set ahead of the dying check: an insect already being eaten finishes its death, and endDying
    // then removes it directly.
    forcedToLeave_ = true;
    if (isDying()) {
        return;
    }
    // A paused insect would not move, so the node and its animation are resumed before it is sent
    // off, 20 % faster: speed 10 becomes 12.
    resume();
    resumeAnimation();
    speed_ *= 1.2f;
    leave();
}

void Insect::left() {
    // An insect being eaten is left to its own death sequence, which keeps eaten_ true and ends it
    // once.
    if (!isDying()) {
        eaten_ = false;
        endDying();
    }
}

void Insect::removeFromParentAndCleanup(bool cleanup) {
    ve::RefPtr<Insect> keepAlive(this);
    // Announced first, while the insect is still in its parent and complete, so listeners can read
    // it and drop their pointers.
    Events::InsectBeganDestructingData data(this);
    dispatch(Events::INSECT_BEGAN_DESTRUCTING, &data);
    if (silhouette_) {
        // The silhouette is a sibling of the insect, not a child, so it would stay on the screen
        // if it were not removed here.
        silhouette_->removeFromParent();
        silhouette_ = nullptr;
    }
    AObject::removeFromParentAndCleanup(cleanup);
}

void Insect::slow(float factor) {
    slowed_ = true;
    // A new factor replaces the old one; slowing twice does not multiply.
    slowFactor_ = factor;
}

void Insect::slowDisable() {
    slowed_ = false;
    slowFactor_ = 0;
}

void Insect::enableStatisticsUpdater() {
    // A fresh counter from zero; whoever still shares the earlier one keeps its old value, and
    // disabling drops only this insect's share.
    allGameTime_ = std::make_shared<float>(0.0f);
}

void Insect::disableStatisticsUpdater() {
    allGameTime_ = nullptr;
}

void Insect::setStatisticsEatenZone(const ve::Rect& zone) {
    eatenZone_ = zone;
    eatenTime_ = std::make_shared<float>(0.0f);
}

void Insect::update(float dt) {
    // The work sits in updateInsect because a subclass needs its result, which tells whether it
    // may go on with its own step.
    updateInsect(dt);
}

bool Insect::updateInsect(float dt) {
    ve::RefPtr<Insect> keepAlive(this);
    if (state_ != InsectState::RespawnWaiting) {
        // The wait before the first flight does not count towards the flying time, but pauses in
        // Waiting do.
        flyTime_ += dt;
    }
    switch (state_) {
        case InsectState::Creating:
            creatingUpdater(dt);
            break;
        case InsectState::Flying:
        case InsectState::FirstFlying:
            flyingUpdater(dt);
            break;
        case InsectState::Waiting:
            waitingUpdater(dt);
            break;
        case InsectState::DyingSpray:
            sprayClock_ += dt;
            if (sprayClock_ >= dieSprayTime_) {
                endDying();
            }
            break;
        case InsectState::Calm:
        // This state and DyingIncrease are ended by actions run on the node, so there is nothing
        // to step here.
        case InsectState::RespawnWaiting:
        case InsectState::DyingIncrease:
            break;
    }
    return !deathEnded_;
}

void Insect::creatingUpdater(float) {
    const ve::Vec2 centre = getPositionBaseOnCollisionCircle();
    // A zero coordinate is taken to mean that the circle has no position yet; the test is repeated
    // on the next step, and creation ends only once both are non-zero.
    if (centre.x == 0 || centre.y == 0) {
        return;
    }
    Events::InsectEndedCreatingData data(this);
    dispatch(Events::INSECT_ENDED_CREATING, &data);
    if (isPaidBonus()) {
        createSilhouette();
    }
    if (existSound(SoundKeys::ARRIVE)) {
        // The sound's delay counts from the start of the flight, not from creation: 0.5 with a
        // respawn delay of 3 plays it after 3.5 seconds, and -1 plays it after 2, one second
        // before take-off.
        const float delay = arrivalSoundDelay_ + respawnDelay_;
        if (delay <= 0) {
            playSound(arrivalSound_);
        } else {
            // The file name is read when the delay is over, so a sound swapped in the meantime, as
            // when a wasp turns safe, is the one heard.
            runAction(
                ve::Sequence::create(ve::DelayTime::create(delay),
                                     ve::CallFunc::create([this] { playSound(arrivalSound_); })));
        }
    }
    // A listener of the end of creation may already have sent the insect on its way.
    if (state_ != InsectState::Creating) {
        return;
    }
    if (immediate_) {
        beginFirstFly(true);
    } else {
        beginRespawnWaiting();
    }
}

void Insect::beginRespawnWaiting() {
    state_ = InsectState::RespawnWaiting;
    runAction(ve::Sequence::create(ve::DelayTime::create(respawnDelay_),
                                   ve::CallFunc::create([this] { beginFirstFly(true); })));
}

void Insect::createSilhouette() {
    ve::Sprite* sprite =
        ve::Sprite::createWithSpriteFrameName("white_" + lowerAscii(name_) + ".png");
    // The silhouette goes into the insect's parent, so without a parent there is nowhere to put
    // it; the insect then carries on without one.
    if (sprite == nullptr || getParent() == nullptr) {
        ve::Log::warning("gameplay", "no silhouette for %s", name_.c_str());
        return;
    }
    silhouette_ = sprite;
    const float scale = getScale() * Settings::resFactor;
    silhouette_->setColor(ve::Color3B::YELLOW);
    silhouette_->setPosition(getPositionBaseOnCollisionCircle());
    silhouette_->setScale(scale * 1.1f);
    // One z-order lower than the insect and slightly larger, so it shows as a glowing outline
    // behind it.
    getParent()->addChild(silhouette_.get(), getLocalZOrder() - 1);
    // One beat lasts 0.18 + 0.13 + 0.15 = 0.46 seconds. The sizes come from the insect's scale at
    // this moment, so later scaling of the insect does not reach the silhouette.
    silhouette_->runAction(ve::RepeatForever::create(ve::Sequence::create(
        ve::ScaleTo::create(0.18f, scale * 1.15f), ve::ScaleTo::create(0.13f, scale * 0.95f),
        ve::DelayTime::create(0.15f))));
}

ve::Vec2 Insect::silhouetteOffset() const {
    ve::Vec2 offset;
    if (name_ == "Firefly") {
        offset = {12, -3};
    } else if (name_ == "Ladybug") {
        offset = {0, -3};
    } else if (name_ == "Colibri") {
        offset = {2, 0};
    }
    // The offsets are given for the unflipped picture: a flipped Firefly uses (-12, -3), while the
    // height stays.
    if (isFlippedX()) {
        offset.x = -offset.x;
    }
    return offset;
}

void Insect::followSilhouette() {
    // Insects without a silhouette pass through here with no effect, so a caller need not check.
    if (silhouette_) {
        silhouette_->setFlippedX(isFlippedX());
        silhouette_->setPosition(getPositionBaseOnCollisionCircle() + silhouetteOffset());
    }
}
