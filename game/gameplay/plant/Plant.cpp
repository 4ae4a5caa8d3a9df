/*
 * Builds the plant from its settings and runs it tick by tick through a state machine in update. A
 * new plant stays in Creating until its animation yields a position; creationStep then scales and
 * places it and records the rest positions against which idling and resets are measured. While it
 * is neither posing, dead nor levelled up, each tick first advances time, satiety and throw-zone
 * time, and then the step of the current state. New figures are stored here first, then passed to
 * whichever widgets are set, and the satiety figures are also published as formula variables.
 */
#include "game/gameplay/plant/Plant.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/events/EventDispatcher.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/FormulaManager.h"
#include "game/data/FormulaVariables.h"
#include "game/data/Settings.h"
#include "game/gameplay/NodeWorld.h"
#include "game/gameplay/insects/Insect.h"
#include "game/gameplay/plant/SatietyScale.h"
#include "game/gameplay/session/ScorerWidget.h"
#include "game/gameplay/session/TimerWidget.h"

namespace {

const char* const JERK_SPEED_VARIABLE = "PlantJerkSpeed";

// The end frame is taken as exclusive: an end of 40 gives 39. A null part, or an end of 0 or less,
// gives 0, a mark that any frame index has already reached.
uint32_t lastFrameOf(const ve::GafObject* part, const std::string& sequence) {
    const int end = part != nullptr ? part->getEndFrame(sequence) : -1;
    return end > 0 ? static_cast<uint32_t>(end - 1) : 0;
}

// One past the start frame, so a start of 10 gives 11; a null part or a negative start gives 0.
uint32_t secondFrameOf(const ve::GafObject* part, const std::string& sequence) {
    const int start = part != nullptr ? part->getStartFrame(sequence) : -1;
    return start >= 0 ? static_cast<uint32_t>(start + 1) : 0;
}

}  // namespace

// Returns null when the animation is missing, after releasing the half-built plant. A plant that
// is returned is autoreleased, so the caller has to retain it or add it to a parent to keep it.
Plant* Plant::create(const PlantSett& settings) {
    auto* plant = new Plant(settings);
    if (!plant->initPlant(settings)) {
        plant->release();
        return nullptr;
    }
    plant->autorelease();
    return plant;
}

Plant::Plant(const PlantSett& settings) : AObject(settings.sett) {
    setPositionX(2000);
    // The settings give percentages of the virtual screen: x = 50 is half its width. The y part is
    // added to offsetY.
    defaultBushPosition_ = {
        settings.position.x / 100 * Settings::VirtualScreenWidth,
        Settings::offsetY + settings.position.y / 100 * Settings::VirtualScreenHeight};
}

// Both listeners capture this, so they must be removed before the plant goes; a later event would
// otherwise call into a destroyed object. They are null when initPlant stopped early.
Plant::~Plant() {
    if (ve::EventDispatcher* dispatcher = getEventDispatcher()) {
        if (revivalListener_) {
            dispatcher->removeEventListener(revivalListener_.get());
        }
        if (splashListener_) {
            dispatcher->removeEventListener(splashListener_.get());
        }
    }
}

bool Plant::initPlant(const PlantSett& settings) {
    if (!hasAnimation()) {
        ve::Log::error("gameplay", "plant %s has no animation %s", settings.name->c_str(),
                       settings.sett.gafFile.c_str());
        return false;
    }
    setName("plant");
    formulas_ = FormulaManager::getInstance();
    settings_ = settings;
    jerkBorder_ = *settings.jerkBorder;
    jerkSpeed_ = settings.jerkSpeed;
    defaultSize_ = settings.sett.size;
    eatingOffset_ = {settings.eatenCollisionCircleOffset.x, settings.eatenCollisionCircleOffset.y};
    eatingRadius_ = settings.eatenCollisionCircleRadius;
    publish(JERK_SPEED_VARIABLE, jerkSpeed_);
    publish(FormulaVariables::SATIETY_MIN, 0);
    publish(FormulaVariables::SATIETY_MAX, 0);
    publish(FormulaVariables::SATIETY_CURRENT, 0);
    setFrame(216);
    // findParts reads the names in settings_, and findSequences reads the parts found, so the
    // order of these steps matters.
    findParts();
    findSequences();
    scheduleUpdate();
    state_ = PlantState::Creating;
    start();
    ve::EventDispatcher* dispatcher = getEventDispatcher();
    revivalListener_ = dispatcher->addCustomEventListener(
        Events::BOUGHT_REVIVAl, [this](ve::EventCustom*) { onBoughtRevival(); });
    splashListener_ = dispatcher->addCustomEventListener(
        Events::SPLASH_LAYER_DISAPPEARED, [this](ve::EventCustom*) { onSplashLayerDisappeared(); });
    return true;
}

// Head and leaves are looked up by names from the settings, the bush and the small anchors by
// fixed names. A part that isn't found is logged and left null while setup goes on, hence the null
// tests in the methods that move or animate parts.
void Plant::findParts() {
    const auto& objects = settings_.sett.objects;
    auto named = [this, &objects](const char* key) -> ve::GafObject* {
        const auto found = objects.find(key);
        return found != objects.end() ? getObjectByName(found->second) : nullptr;
    };
    head_ = named("Head");
    leavesBack_ = named("LeafsBack");
    leavesFront_ = named("LeafsFront");
    bush_ = getObjectByName("bush");
    if (head_ == nullptr || leavesBack_ == nullptr || leavesFront_ == nullptr || bush_ == nullptr) {
        ve::Log::error("gameplay", "plant animation %s lacks its head, leaves or bush",
                       settings_.sett.gafFile.c_str());
    }
    topAnchor_ = head_ ? head_->getObjectByName("top_anchor") : nullptr;
    downAnchor_ = head_ ? head_->getObjectByName("down_anchor") : nullptr;
    bushAnchor_ = bush_ ? bush_->getObjectByName("anchor") : nullptr;
    shadow_ = bush_ ? bush_->getObjectByName("shadow") : nullptr;
    ve::GafObject* anchor =
        head_ ? head_->getObjectByName(settings_.sett.collisionCircleCenter) : nullptr;
    if (anchor != nullptr) {
        attachCollisionCircle(anchor);
        // Dividing by the size cancels the plant's own scale, which becomes defaultSize_. A radius
        // of 60 at size 0.5 is stored as 120, and getEatingCircleGlobalRadius turns it back into
        // 60.
        eatingCircle_ = Circle::create({0, 0}, eatingRadius_ / defaultSize_, {1, 0.5f, 0, 1});
        eatingCircle_->setVisible(false);
        anchor->addChild(eatingCircle_.get());
        debugLine_ = ve::DrawNode::create();
        debugLine_->setVisible(false);
        anchor->addChild(debugLine_.get());
    }
}

// Called from initPlant, while the plant is still without armour, so these are the marks of the
// plain sequences. headMark and leavesMark add the armour's offset when a mark is read.
void Plant::findSequences() {
    headOpenEnd_ = lastFrameOf(head_, sequence("HeadAttackOpen"));
    headCloseEnd_ = lastFrameOf(head_, sequence("HeadAttackClose"));
    headLandEnd_ = lastFrameOf(head_, sequence("HeadAttackLand"));
    headIdle1End_ = lastFrameOf(head_, sequence("HeadIdle1"));
    headIdle2End_ = lastFrameOf(head_, sequence("HeadIdle2"));
    headDieEnd_ = lastFrameOf(head_, "flower_die");
    headIdleFirst_ = secondFrameOf(head_, sequence("HeadIdle1"));
    leavesIdleFirst_ = secondFrameOf(leavesBack_, sequence("LeafsIdle"));
    leavesIdleEnd_ = lastFrameOf(leavesBack_, sequence("LeafsIdle"));
}

// The plain name of a sequence; the armoured variant while armoured.
std::string Plant::sequence(const std::string& key) const {
    // A key that the settings don't map serves as the sequence name itself: an unmapped
    // "HeadIdle1" stays "HeadIdle1", or becomes "HeadIdle1_armored" with armour.
    const auto found = settings_.sett.sequences.find(key);
    const std::string name = found != settings_.sett.sequences.end() ? found->second : key;
    return armored_ ? name + "_armored" : name;
}

void Plant::dispatch(const char* eventName, void* data) {
    getEventDispatcher()->dispatchCustomEvent(eventName, data);
}

void Plant::publish(const char* variable, double value) {
    if (formulas_ != nullptr) {
        formulas_->setVariableValue(variable, value);
    }
}

// With no current level the plant's own settings are applied again, which still clears the death
// causes and puts the parts back to rest.
void Plant::updateGeneralSettingsFromCache() {
    const LevelData* level = Cache::getCurrentLevelDataConst();
    updateGeneralSettings(level != nullptr ? level->plantSettings : settings_);
}

void Plant::updateGeneralSettings(const PlantSett& settings) {
    settings_ = settings;
    jerkBorder_ = *settings.jerkBorder;
    jerkSpeed_ = settings.jerkSpeed;
    defaultSize_ = settings.sett.size;
    eatingOffset_ = {settings.eatenCollisionCircleOffset.x, settings.eatenCollisionCircleOffset.y};
    eatingRadius_ = settings.eatenCollisionCircleRadius;
    defaultBushPosition_ = {
        settings.position.x / 100 * Settings::VirtualScreenWidth,
        Settings::offsetY + settings.position.y / 100 * Settings::VirtualScreenHeight};
    // Cleared before the call to setBushPosition, which ignores the new point while diedByWasp_ is
    // set, except in two of the attack states.
    diedByWasp_ = false;
    diedByTime_ = false;
    setBushPosition(restBushAnchor_);
    setWorldPositionOf(leavesBack_, restLeavesBack_);
    setWorldPositionOf(leavesFront_, restLeavesFront_);
    setWorldPositionOf(head_, restHead_);
    publish(JERK_SPEED_VARIABLE, jerkSpeed_);
    satiety_ = static_cast<float>(startSatiety_);
    if (eatingCircle_ && defaultSize_ != 0) {
        eatingCircle_->setRadius(eatingRadius_ / defaultSize_);
    }
    if (const LevelData* level = Cache::getCurrentLevelDataConst()) {
        setMinSatiety(level->minSatiety);
        setMaxSatiety(level->maxSatiety);
        setStartSatiety(level->startingSatiety);
        // The limit is the time of star number 1. It stays 0 when the level has no such star, and
        // timeStep reads 0 as no limit.
        timeLimit_ = 0;
        for (const LevelStarData& star : level->stars) {
            if (star.number == 1) {
                timeLimit_ = star.time;
            }
        }
        satietySpeed_ = level->satietySpeed;
        levelSatietySpeed_ = level->satietySpeed;
    }
    // The scale has to come first, because placing the plant measures where downAnchor_ lands in
    // the world at that scale. The rest positions are recorded last, once both are final.
    setScale(defaultSize_);
    placeOnDefaultBushPosition();
    recordRestPositions();
}

void Plant::placeOnDefaultBushPosition() {
    if (downAnchor_ == nullptr) {
        return;
    }
    // Moves the plant by the gap between the wanted point and the anchor's present place. With the
    // anchor at (300, 100) and a target of (500, 80), the shift is (200, -20).
    setPosition(getPosition() + (defaultBushPosition_ - worldPositionOf(downAnchor_)));
}

// Takes the present world positions as the rest pose that idleStep and
// objectsToDefaultFrameAndPosition return to. Call it only while the parts stand at rest; in the
// middle of an attack it would make the raised head the new normal.
void Plant::recordRestPositions() {
    if (head_ == nullptr || leavesBack_ == nullptr || leavesFront_ == nullptr) {
        return;
    }
    restHead_ = worldPositionOf(head_);
    restLeavesBack_ = worldPositionOf(leavesBack_);
    restLeavesFront_ = worldPositionOf(leavesFront_);
    restCollisionCentre_ = getPositionBaseOnCollisionCircle();
    if (downAnchor_ != nullptr) {
        restDownAnchor_ = worldPositionOf(downAnchor_);
    }
    if (bushAnchor_ != nullptr) {
        restBushAnchor_ = worldPositionOf(bushAnchor_);
    }
}

void Plant::beginPlay() {
    setVisibleBody(true);
    // While dead_ or levelUpped_ is set, setSatiety refuses changes and update skips time and
    // satiety, so a new session can't run until both are cleared.
    dead_ = false;
    levelUpped_ = false;
    diedByWasp_ = false;
    diedByTime_ = false;
    deathPending_ = false;
    dieAnimationStarted_ = false;
    throws_ = 0;
    misses_ = 0;
    multiAte_ = 0;
    throwZoneTime_ = 0;
    airTime_ = 0;
    scores_ = 0;
    time_ = 0;
    revivals_ = 0;
    // The session starts from the value last given to setStartSatiety, so the level's figures must
    // be set before play begins.
    satiety_ = static_cast<float>(startSatiety_);
    maxSessionSatiety_ = satiety_;
    if (timerWidget_ != nullptr) {
        timerWidget_->setTime(0);
    }
    if (scoreWidget_ != nullptr) {
        scoreWidget_->setScores(scores_);
    }
    if (satietyScale_ != nullptr) {
        satietyScale_->setSatiety(satiety_);
        satietyScale_->resume();
    }
    objectsToDefaultFrameAndPosition();
    stopAllActions();
    state_ = PlantState::Idling;
    chooseHeadIdleAnimation();
    chooseLeavesIdleAnimation();
}

// Posing looks like idling, but update leaves time, satiety and throw-zone time alone in this
// state.
void Plant::beginPosing() {
    state_ = PlantState::Posing;
    objectsToDefaultFrameAndPosition();
    chooseHeadIdleAnimation();
    chooseLeavesIdleAnimation();
}

// Unlike beginPosing, this leaves the parts where they are; idleStep closes any gap in height on
// its next run.
void Plant::beginIdle() {
    state_ = PlantState::Idling;
    chooseHeadIdleAnimation();
    chooseLeavesIdleAnimation();
}

void Plant::setMinSatiety(int satiety) {
    minSatiety_ = satiety;
    if (satietyScale_ != nullptr) {
        satietyScale_->setMinSatiety(static_cast<float>(satiety));
    }
    publish(FormulaVariables::SATIETY_MIN, satiety);
}

void Plant::setMaxSatiety(int satiety) {
    maxSatiety_ = satiety;
    if (satietyScale_ != nullptr) {
        satietyScale_->setMaxSatiety(static_cast<float>(satiety));
    }
    publish(FormulaVariables::SATIETY_MAX, satiety);
}

// Also makes the value the current satiety at once, without the checks for death or level-up that
// setSatiety makes. SATIETY_CURRENT isn't published here; that happens with the next setSatiety or
// satietyStep.
void Plant::setStartSatiety(int satiety) {
    startSatiety_ = satiety;
    satiety_ = static_cast<float>(satiety);
    if (satietyScale_ != nullptr) {
        satietyScale_->setSatiety(satiety_, false, true);
        satietyScale_->updateElementsPositions();
        satietyScale_->updateSatietyWidgetElements();
    }
}

bool Plant::setSatiety(float satiety) {
    if (dead_ || levelUpped_) {
        return false;
    }
    // The two ends differ: reaching the maximum is enough to level up, but the plant starves only
    // below the minimum. In a range of 0 to 100, the value 100 levels up, 0 lives on and -1 kills.
    const bool full = satiety >= static_cast<float>(maxSatiety_);
    const bool starving = satiety < static_cast<float>(minSatiety_);
    if (full) {
        satiety = static_cast<float>(maxSatiety_);
        maxSessionSatiety_ = std::max(maxSessionSatiety_, satiety);
    }
    if (starving) {
        satiety = static_cast<float>(minSatiety_);
    }
    satiety_ = satiety;
    if (satietyScale_ != nullptr) {
        satietyScale_->setSatiety(satiety_);
    }
    publish(FormulaVariables::SATIETY_CURRENT, satiety_);
    // Death and level-up start only after the clamped value is stored, shown and published, so
    // whatever they set off finds the final figure.
    if (starving) {
        beginDying();
    }
    if (full) {
        beginLevelUp();
    }
    return starving || full;
}

// A meal that overshoots counts as exactly full: 95 plus 10 with a maximum of 100 gives 100, which
// setSatiety treats as a level-up.
void Plant::addCalories(float calories, bool) {
    setSatiety(std::min(satiety_ + calories, static_cast<float>(maxSatiety_)));
}

void Plant::addScore(float points, bool flash) {
    // The session score is 16 bits: a total above 65535 keeps its low bits, one below 0 stays 0.
    const long total = static_cast<long>(scores_) + static_cast<long>(points);
    // 65530 plus 10 makes 65540, stored as 4; 3 minus 5 makes -2, stored as 0. The clamp has to
    // come before the mask, which would turn -2 into 65534. Points lose their fraction before the
    // sum, so 2.9 adds 2.
    scores_ = static_cast<unsigned short>(std::max(0L, total) & 0xFFFF);
    if (scoreWidget_ != nullptr) {
        scoreWidget_->setScores(scores_);
        if (points > 0 && flash) {
            scoreWidget_->flash(0.1f, 0.22f, 1.35f);
        }
    }
}

void Plant::setScores(unsigned short scores) {
    scores_ = scores;
    if (scoreWidget_ != nullptr) {
        scoreWidget_->setScores(scores_);
    }
}

void Plant::update(float dt) {
    if (state_ != PlantState::Posing && !dead_ && !levelUpped_) {
        timeStep(dt);
        satietyStep();
        throwZoneStep(dt);
    }
    // state_ is read after the bookkeeping above, so a state set there is acted on in the same
    // tick.
    switch (state_) {
        case PlantState::Creating:
            creationStep();
            break;
        case PlantState::Idling:
        case PlantState::Posing:
            idleStep();
            break;
        case PlantState::AttackJerkingUp:
            risingStep(dt);
            break;
        case PlantState::AttackOpeningHead:
            // Tests for at or past the mark, not for equality, since the animation may advance by
            // more than one frame between two ticks and would then step over it.
            if (head_->getCurrentFrameIndex() >= headMark(headOpenEnd_)) {
                beginAttackCloseHead();
            }
            break;
        case PlantState::AttackClosingHead:
            if (head_->getCurrentFrameIndex() >= headMark(headCloseEnd_)) {
                dispatch(Events::PLANT_CLOSED_MOUTH);
                beginAttackJerkDown();
            }
            break;
        case PlantState::AttackJerkingDown:
            fallingStep(dt);
            break;
        case PlantState::AttackEnding:
            if (head_->getCurrentFrameIndex() >= headMark(headLandEnd_)) {
                endAttack();
            }
            break;
        case PlantState::Dying:
            dyingStep();
            break;
        case PlantState::Dead:
            break;
    }
}

void Plant::timeStep(float dt) {
    if (dead_ || state_ == PlantState::Creating) {
        return;
    }
    time_ += dt;
    if (timerWidget_ != nullptr) {
        timerWidget_->setTime(getTime());
    }
    if (satietyScale_ != nullptr) {
        satietyScale_->setTime(getTime());
    }
    // The whole seconds must exceed the limit: with a limit of 60 the plant lives through 60.99
    // and dies at 61. The time is then put back to 60.9, so its whole seconds still read 60.
    if (timeLimit_ != 0 && std::floor(time_) > timeLimit_) {
        time_ = timeLimit_ + 0.9f;
        diedByTime_ = true;
        beginDying();
    }
}

// Satiety stands still while it is frozen, and also when no scale widget is set.
void Plant::satietyStep() {
    if (dead_ || state_ == PlantState::Creating || satietyScale_ == nullptr || satietyFrozen_) {
        return;
    }
    // A speed of 3 takes 0.05 per tick. A negative speed fills the scale instead, which is why the
    // maximum is tested here as well as the minimum.
    satiety_ -= satietySpeed_ / 60;
    maxSessionSatiety_ = std::max(maxSessionSatiety_, satiety_);
    if (satiety_ >= static_cast<float>(maxSatiety_)) {
        satiety_ = static_cast<float>(maxSatiety_);
        sendRisingHeadDown();
        beginLevelUp();
    }
    if (satiety_ < static_cast<float>(minSatiety_)) {
        satiety_ = static_cast<float>(minSatiety_);
        sendRisingHeadDown();
        beginDying();
    }
    publish(FormulaVariables::SATIETY_CURRENT, satiety_);
    satietyScale_->setSatiety(satiety_);
}

// Turns back a head that is on its way up and does nothing in other states, so satietyStep can
// call it without checking first.
void Plant::sendRisingHeadDown() {
    if (state_ == PlantState::AttackJerkingUp) {
        beginAttackJerkDown();
    }
}

// Adds up the time during which the head had something edible within its reach.
void Plant::throwZoneStep(float dt) {
    if (insects_ == nullptr) {
        return;
    }
    const ve::Vec2 centre = getPositionBaseOnCollisionCircle();
    const float radius = getCollisionCircleGlobalRadius();
    const float zoneTop = getJerkBorderInWorldCoordinates() + radius;
    for (const auto& [order, insect] : *insects_) {
        const ve::Vec2 position = insect->getPositionBaseOnCollisionCircle();
        const float insectRadius = insect->getCollisionCircleGlobalRadius();
        // Counts an insect with calories above 0 that overlaps the head's column: nearer sideways
        // than both radii together, its lowest point not above the top of the zone and its highest
        // not below the head's circle. With radii of 30 and 20, a sideways distance of 49 counts
        // and 50 doesn't.
        if (insect->getCalories() > 0 &&
            std::fabs(std::trunc(centre.x - position.x)) < radius + insectRadius &&
            position.y - insectRadius <= zoneTop &&
            centre.y - radius <= position.y + insectRadius) {
            // Returning at the first match keeps it to one dt per tick, however many insects are
            // in the zone.
            throwZoneTime_ += dt;
            return;
        }
    }
}

void Plant::creationStep() {
    setFrame(215);
    pauseAnimation();
    const ve::Vec2 centre = getPositionBaseOnCollisionCircle();
    // A coordinate of exactly 0 is taken as a sign that the anchor has no place yet. The plant
    // stays in Creating and tries again on the next tick.
    if (centre.x == 0 || centre.y == 0) {
        return;
    }
    if (ve::GafObject* anchor = getCollisionAnchor(); anchor != nullptr && eatingCircle_) {
        // The offset is in world units, so it is added to the anchor's world origin, and the sum
        // is converted back into the anchor's space, in which the circle is positioned.
        const ve::Vec2 origin = anchor->convertToWorldSpace({0, 0});
        eatingCircle_->setPosition(anchor->convertToNodeSpace(origin + eatingOffset_));
        const float radius = eatingCircle_->getRadius();
        debugLine_->drawLine(eatingCircle_->getPosition() - ve::Vec2{radius, 0},
                             eatingCircle_->getPosition() + ve::Vec2{radius, 0},
                             ve::Color4F{1, 0.5f, 0, 1});
    }
    setScale(defaultSize_);
    placeOnDefaultBushPosition();
    recordRestPositions();
    if (shadow_ != nullptr) {
        shadow_->setAnchorPoint({0, -1});
        shadow_->setPositionY(shadow_->getPositionY() + shadow_->getBoundingBox().size.height);
    }
    if (downAnchor_ != nullptr) {
        restDownAnchor_ = worldPositionOf(downAnchor_);
    }
    if (bushAnchor_ != nullptr) {
        restBushAnchor_ = worldPositionOf(bushAnchor_);
    }
    state_ = PlantState::Posing;
    objectsToDefaultFrameAndPosition();
    chooseHeadIdleAnimation();
    chooseLeavesIdleAnimation();
    // The state is already Posing at this point. While it was Creating, setGlobalZOrder would only
    // have stored the value again.
    if (globalZOrderHeld_) {
        globalZOrderHeld_ = false;
        setGlobalZOrder(heldGlobalZOrder_);
    }
    // Sent last, so that listeners find the plant placed, posed and in its final z order.
    dispatch(Events::PLANT_CREATED);
}

void Plant::idleStep() {
    if (downAnchor_ == nullptr) {
        return;
    }
    // Holds the foot of the head at its rest height as the animation plays: with a rest height of
    // 100 and the anchor at 97, head and leaves move up by 3.
    const float dy = restDownAnchor_.y - worldPositionOf(downAnchor_).y;
    if (dy != 0) {
        moveHeadAndLeaves(dy);
    }
    const uint32_t headFrame = head_->getCurrentFrameIndex();
    // The head is inside its idle until it reaches the last frame of the current variant. From
    // then on the counter rises once per tick, and with a target of 1 the first such tick restarts
    // the idle.
    const bool inVariant = (headIdleVariant_ == 1 && headFrame < headMark(headIdle1End_)) ||
                           (headIdleVariant_ == 2 && headFrame < headMark(headIdle2End_));
    if (!inVariant && ++headRepeatCounter_ >= headRepeatTarget_) {
        chooseHeadIdleAnimation();
    }
    if (!leavesIdlePlaying_) {
        // The leaves count the ticks that find them at or past their last frame, and at
        // leavesTarget_ the choice is made anew.
        chooseLeavesIdleAnimation();
    } else if (leavesBack_->getCurrentFrameIndex() >= leavesMark(leavesIdleEnd_) &&
               ++leavesCounter_ >= leavesTarget_) {
        chooseLeavesIdleAnimation();
    }
}

void Plant::chooseHeadIdleAnimation() {
    // The variant must match the sequence played below, because idleStep uses it to pick the end
    // mark.
    headIdleVariant_ = 2;
    headRepeatTarget_ = 1;
    headRepeatCounter_ = 0;
    if (head_ != nullptr) {
        head_->playSequence(sequence("HeadIdle2"), true);
    }
}

void Plant::chooseLeavesIdleAnimation() {
    if (leavesBack_ == nullptr || leavesFront_ == nullptr) {
        return;
    }
    // The leaves move only when the draw is 0. Otherwise they hold their first idle frame, and
    // idleStep draws again on its next run, so long still spells are broken by a short sway.
    if (ve::Random::intInRange(0, 30) != 0) {
        leavesIdlePlaying_ = false;
        for (ve::GafObject* leaves : {leavesBack_, leavesFront_}) {
            leaves->setFrame(leavesMark(leavesIdleFirst_));
            leaves->pauseAnimation();
        }
        return;
    }
    leavesIdlePlaying_ = true;
    leavesCounter_ = 0;
    leavesTarget_ = ve::Random::intInRange(2, 5);
    for (ve::GafObject* leaves : {leavesBack_, leavesFront_}) {
        // An earlier draw may have paused the leaves, so they are resumed before playing.
        leaves->resumeAnimation();
        leaves->playSequence(sequence("LeafsIdle"), true);
    }
}

void Plant::objectsToDefaultFrameAndPosition() {
    if (head_ == nullptr || leavesBack_ == nullptr || leavesFront_ == nullptr) {
        return;
    }
    for (ve::GafObject* leaves : {leavesBack_, leavesFront_}) {
        leaves->setFrame(leavesMark(leavesIdleFirst_));
        leaves->pauseAnimation();
    }
    head_->setFrame(headMark(headIdleFirst_));
    head_->pauseAnimation();
    // The rest points were recorded with the bush in its rest place. If the bush has since moved
    // 40 to the right, head and leaves return to their rest points plus 40 and stay joined to it.
    const ve::Vec2 bushShift =
        bushAnchor_ != nullptr ? worldPositionOf(bushAnchor_) - restBushAnchor_ : ve::Vec2{};
    setWorldPositionOf(head_, restHead_ + bushShift);
    setWorldPositionOf(leavesBack_, restLeavesBack_ + bushShift);
    setWorldPositionOf(leavesFront_, restLeavesFront_ + bushShift);
}

void Plant::moveHeadAndLeaves(float dy) {
    for (ve::GafObject* part : {head_, leavesBack_, leavesFront_}) {
        moveByWorld(part, {0, dy});
    }
}

void Plant::setBushPosition(const ve::Vec2& worldPoint) {
    if (bush_ == nullptr || bushAnchor_ == nullptr) {
        return;
    }
    // After a deadly wasp bite the bush stays put, except while the head is opening or falling.
    if (diedByWasp_ && state_ != PlantState::AttackOpeningHead &&
        state_ != PlantState::AttackJerkingDown) {
        return;
    }
    const ve::Vec2 anchor = worldPositionOf(bushAnchor_);
    if (anchor == worldPoint) {
        return;
    }
    // worldPoint is where the bush's anchor should land, not its origin, so the bush moves by the
    // difference.
    moveByWorld(bush_, worldPoint - anchor);
}

// Gives the place of the bush node itself, whereas setBushPosition aims bushAnchor_. The two are
// different points unless the anchor sits at the bush's origin.
ve::Vec2 Plant::getBushPosition() const {
    return bush_ != nullptr ? worldPositionOf(bush_) : ve::Vec2{};
}

void Plant::nextLevel(float fadeOut, float fadeIn) {
    // The new settings are applied between the two fades, so the jump to the new size and place
    // happens while the plant is faded out. The parts run fades of the same lengths and keep in
    // step.
    runAction(ve::Sequence::create(ve::FadeOut::create(fadeOut), ve::CallFunc::create([this] {
                                       updateGeneralSettingsFromCache();
                                   }),
                                   ve::FadeIn::create(fadeIn)));
    for (ve::GafObject* part : {leavesBack_, leavesFront_, head_, bush_, shadow_}) {
        if (part != nullptr) {
            part->runAction(
                ve::Sequence::create(ve::FadeOut::create(fadeOut), ve::FadeIn::create(fadeIn)));
        }
    }
}

void Plant::setVisibleBody(bool visible) {
    // The bush isn't in this list and keeps its visibility; only its shadow changes with the head
    // and leaves.
    for (ve::GafObject* part : {head_, leavesBack_, leavesFront_, shadow_}) {
        if (part != nullptr) {
            part->setVisible(visible);
        }
    }
}

namespace {
void setGlobalZOrderRecursively(ve::Node* node, float z) {
    for (ve::Node* child : node->getChildren()) {
        child->setGlobalZOrder(z);
        setGlobalZOrderRecursively(child, z);
    }
}
}  // namespace

void Plant::setGlobalZOrder(float z) {
    // Until creation ends the value is only held, the latest call winning, and creationStep
    // applies it.
    if (state_ == PlantState::Creating) {
        heldGlobalZOrder_ = z;
        globalZOrderHeld_ = true;
        return;
    }
    AObject::setGlobalZOrder(z);
    // Reaches the descendants that exist now; a node added later keeps its own order until the
    // next call.
    setGlobalZOrderRecursively(this, z);
}

void Plant::pause() {
    // resume walks the same list, so a part or widget added to one has to be added to the other.
    for (ve::Node* part : std::initializer_list<ve::Node*>{
             head_, leavesBack_, leavesFront_, satietyScale_, timerWidget_, scoreWidget_}) {
        if (part != nullptr) {
            part->pause();
        }
    }
    AObject::pause();
}

void Plant::resume() {
    for (ve::Node* part : std::initializer_list<ve::Node*>{
             head_, leavesBack_, leavesFront_, satietyScale_, timerWidget_, scoreWidget_}) {
        if (part != nullptr) {
            part->resume();
        }
    }
    AObject::resume();
}

void Plant::setVisibleCollisionCircle(bool visible) {
    AObject::setVisibleCollisionCircle(visible);
    // The circle and the line are created together in findParts, so one test covers both.
    if (eatingCircle_) {
        eatingCircle_->setVisible(visible);
        debugLine_->setVisible(visible);
    }
}

bool Plant::isAttacking() const {
    // Relies on the order of PlantState: the attack states must stay together, from
    // AttackJerkingUp to AttackEnding. Any other state placed between them would count as
    // attacking.
    const int state = static_cast<int>(state_);
    return state >= static_cast<int>(PlantState::AttackJerkingUp) &&
           state <= static_cast<int>(PlantState::AttackEnding);
}

float Plant::getJerkBorderInWorldCoordinates() const {
    const float headHeight = head_ != nullptr ? head_->getBoundingBox().size.height : 0;
    // The head's height is measured on each call and scaled: a border of 400 with a head 200 high
    // at scale 0.5 gives 500.
    return jerkBorder_ + headHeight * getScale();
}

float Plant::getEatingCircleGlobalRadius() const {
    return eatingCircle_ ? eatingCircle_->getRadius() * getScale() : 0;
}

ve::Vec2 Plant::getEatingCircleCentre() const {
    return eatingCircle_ ? worldPositionOf(eatingCircle_.get())
                         : getPositionBaseOnCollisionCircle();
}
