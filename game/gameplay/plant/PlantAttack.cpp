// The attack half of the plant: the rise, the bite, the mouth, the fall and the landing.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/base/Log.h"
#include "game/data/Events.h"
#include "game/data/FormulaManager.h"
#include "game/gameplay/NodeWorld.h"
#include "game/gameplay/buffs/BuffMain.h"
#include "game/gameplay/buffs/BuffsManager.h"
#include "game/gameplay/insects/Insect.h"
#include "game/gameplay/plant/Plant.h"

namespace {

// Published before the speed formula is computed in both the rise and the fall, so a formula can
// depend on the time spent in the current phase.
const char* const JERK_TIME_VARIABLE = "PlantJerkTime";
// The head stops this far under its border.
constexpr float BORDER_MARGIN = 33;

}  // namespace

// Only an idle plant can attack; a call in another state, including one during a running attack,
// is dropped.
void Plant::attack() {
    if (state_ != PlantState::Idling) {
        return;
    }
    dispatch(Events::PLANT_BEGAN_ATTACK);
    beginAttackJerkUp();
}

// Zeroes both clocks: jerkTime_ counts one phase, while airTime_ collects phases until endAttack()
// reports it.
void Plant::beginAttackJerkUp() {
    state_ = PlantState::AttackJerkingUp;
    jerkTime_ = 0;
    airTime_ = 0;
    head_->playSequence(sequence("HeadAttackPreparation"), false);
    leavesBack_->playSequence(sequence("LeafsAttackJerkUp"), false);
    leavesFront_->playSequence(sequence("LeafsAttackJerkUp"), false);
    playSequence(sequence("AttackJerkUp"), true);
}

void Plant::beginAttackOpenHead() {
    state_ = PlantState::AttackOpeningHead;
    head_->playSequence(sequence("HeadAttackOpen"), false);
    leavesBack_->playSequence(sequence("LeafsAttackJerkUpEnd"), false);
    leavesFront_->playSequence(sequence("LeafsAttackJerkUpEnd"), false);
}

void Plant::beginAttackCloseHead() {
    state_ = PlantState::AttackClosingHead;
    jerkTime_ = 0;
    // A plant that died while its head was open or opening skips the closing and falls with the
    // die sequences playing.
    if (dead_ && !dieAnimationStarted_) {
        startDieAnimation();
        beginAttackJerkDown();
        return;
    }
    head_->playSequence(sequence("HeadAttackClose"), false);
}

void Plant::beginAttackJerkDown() {
    state_ = PlantState::AttackJerkingDown;
    jerkTime_ = 0;
    // When dead, the leaves already play their die sequence, which the fall sequence would
    // replace.
    if (!dead_) {
        leavesBack_->playSequence(sequence("LeafsAttackJerkDown"), false);
        leavesFront_->playSequence(sequence("LeafsAttackJerkDown"), false);
    }
}

void Plant::beginAttackEnding() {
    state_ = PlantState::AttackEnding;
    if (dead_) {
        state_ = PlantState::Dying;
        return;
    }
    head_->playSequence(sequence("HeadAttackLand"), false);
}

void Plant::endAttack() {
    // The data is a local, so the pointer handed to listeners is good only until this method
    // returns.
    Events::PlantEndedAttackData data(airTime_);
    dispatch(Events::PLANT_ENDED_ATTACK, &data);
    if (!dead_) {
        state_ = PlantState::Idling;
        chooseHeadIdleAnimation();
        chooseLeavesIdleAnimation();
        return;
    }
    // Covers a death that came too late for the closing or falling phase to start the animation.
    if (!dieAnimationStarted_) {
        startDieAnimation();
    }
    state_ = PlantState::Dying;
}

bool Plant::isSkippedInBite(const Insect* insect) const {
    return insect->isDying() || insect->isRespawnWaiting() || insect->isCreating();
}

// One frame of the rise: report a miss at the border, otherwise work out the step, shorten it to
// the first insect in the way, move, and then bite. The order matters because bite() measures from
// the head's new place.
void Plant::risingStep(float dt) {
    jerkTime_ += dt;
    const ve::Vec2 centre = getPositionBaseOnCollisionCircle();
    if (jerkBorder_ <= centre.y + BORDER_MARGIN) {
        dispatch(Events::PLANT_MISSED_ATTACK);
        ++misses_;
        // The phase time must reach airTime_ before jerkTime_ is cleared, or the rise would be
        // lost from the reported total.
        airTime_ += jerkTime_;
        jerkTime_ = 0;
        beginAttackJerkDown();
        return;
    }
    publish(JERK_TIME_VARIABLE, jerkTime_);
    double rise = formulas_ != nullptr ? formulas_->computeFormulaOrZero(settings_.jerkUpSpeed) : 0;
    // Keeps the step from carrying the centre past the border. With the border at 500, the centre
    // at 460 and a rise of 40, 500 <= 506 holds, so the rise becomes 35 and the centre stops at
    // 495; the next step then counts as a miss.
    if (jerkBorder_ <= rise + centre.y + 6) {
        rise = jerkBorder_ - centre.y - 5;
    }
    const float radius = getCollisionCircleGlobalRadius();
    Insect* target = nullptr;
    if (insects_ != nullptr) {
        // The first match in map order is taken, which need not be the lowest insect.
        for (const auto& [order, insect] : *insects_) {
            if (isSkippedInBite(insect.get())) {
                continue;
            }
            const ve::Vec2 position = insect->getPositionBaseOnCollisionCircle();
            const float reach = radius + insect->getCollisionCircleGlobalRadius();
            // The vertical test covers the whole path of this step, so a fast head can't jump over
            // an insect between two frames. Sideways the gap loses its fraction first: a gap of
            // 20.9 counts as 20 and is within a reach of 20.5.
            if (std::fabs(std::trunc(centre.x - position.x)) < reach &&
                centre.y - reach < position.y && position.y < centre.y + rise + reach) {
                target = insect.get();
                // Stops the head's centre at the insect's lower edge: an insect at 300 with radius
                // 10 and a centre at 250 give a rise of 40, to 290.
                rise = position.y - insect->getCollisionCircleGlobalRadius() - centre.y;
                break;
            }
        }
    }
    moveHeadAndLeaves(static_cast<float>(rise));
    placeShadow();
    if (target != nullptr) {
        bite(target);
    }
}

void Plant::placeShadow() {
    if (shadow_ == nullptr || topAnchor_ == nullptr) {
        return;
    }
    const float height = getPositionBaseOnCollisionCircle().y;
    const float top = worldPositionOf(topAnchor_).y;
    // The centre can rise until the head's top, not its centre, meets the border. With the border
    // at 500, the top 40 above the centre and the rest height 100, the travel is 360; a centre at
    // 280 is half way, giving scale 0.575 and opacity 166.
    const float travel = jerkBorder_ - (top - height) - restCollisionCentre_.y;
    const float risen = height - restCollisionCentre_.y;
    // A head whose top already touches its border has no travel left: count it as fully risen.
    const float part = travel != 0 ? risen / travel : (risen > 0 ? 1.0f : 0.0f);
    shadow_->setScale(1 - 0.85f * part);
    const int opacity = static_cast<int>((1 - 0.7f * part) * 256);
    // At rest the product is 256, which would wrap to 0 in eight bits and hide the shadow, hence
    // the clamp.
    shadow_->setOpacity(static_cast<uint8_t>(std::clamp(opacity, 0, 255)));
}

// Share of the jump done, from 0 to 1, measured to the point where risingStep() gives up. With a
// rest height of 100 and the border at 500 the travel is 367, so a centre at 283.5 gives 0.5. Less
// than one unit of rise counts as none.
float Plant::getFactorPassedAttackJump() const {
    const float risen = getPositionBaseOnCollisionCircle().y - restCollisionCentre_.y;
    if (risen < 1) {
        return 0;
    }
    const float travel = jerkBorder_ - BORDER_MARGIN - restCollisionCentre_.y;
    return travel > 0 ? std::clamp(risen / travel, 0.0f, 1.0f) : 1.0f;
}

// Collects what the head reached into one buff. Edible insects are eaten at once, those with
// negative calories wait until the rest are done, and the others only collide. The values for a
// revival are stored before the buff is executed.
void Plant::bite(Insect* target) {
    ++throws_;
    const ve::Vec2 centre = getPositionBaseOnCollisionCircle();
    const float radius = getCollisionCircleGlobalRadius();
    const ve::Vec2 eatingCentre = getEatingCircleCentre();
    const float eatingRadius = getEatingCircleGlobalRadius();
    auto* buff = new BuffMain();
    float eatenCalories = 0;
    float eatenScores = 0;
    // Holds references, so an insect waiting here stays alive even if an earlier one's buff takes
    // it out of the map.
    std::vector<ve::RefPtr<Insect>> bitten;
    // Each insect is gathered at most once per bite, whichever pass reaches it first.
    std::set<const Insect*> gathered;
    bool multiple = false;

    auto gather = [&](Insect* insect) {
        gathered.insert(insect);
        if (insect->getCalories() < 0) {
            bitten.emplace_back(insect);
        } else if (insect->canEated()) {
            buff->addInsect(insect);
            *buff->getCalories() += insect->getCalories();
            *buff->getScores() += static_cast<float>(insect->getScores());
            eatenCalories += insect->getCalories();
            eatenScores += static_cast<float>(insect->getScores());
            insect->die(true, true);
        } else {
            insect->nonDieCollision();
        }
    };
    // Used for insects beyond the first target, so a bite of one insect neither raises multiAte_
    // nor sends the multi-insect event.
    auto gatherMore = [&](Insect* insect) {
        ++multiAte_;
        multiple = true;
        gather(insect);
    };

    gather(target);
    // The map is copied: eaten insects run their buffs, which may change it.
    const InsectsMap insects = insects_ != nullptr ? *insects_ : InsectsMap{};
    for (const auto& [order, insect] : insects) {
        if (gathered.count(insect.get()) != 0 || isSkippedInBite(insect.get())) {
            continue;
        }
        const ve::Vec2 position = insect->getPositionBaseOnCollisionCircle();
        const float insectRadius = insect->getCollisionCircleGlobalRadius();
        const bool touchesHead = position.distance(centre) <= insectRadius + radius;
        // The mouth takes only insects whose top edge reaches its centre; one lying wholly lower
        // is left alone even if the circles overlap.
        const bool touchesMouth = position.y + insectRadius >= eatingCentre.y &&
                                  position.distance(eatingCentre) <= insectRadius + eatingRadius;
        if (touchesHead || touchesMouth) {
            gatherMore(insect.get());
        }
    }
    // Insects marked as must-be-eaten are taken wherever they are. Only dying ones are skipped
    // here, so one still being created or waiting to respawn is taken too.
    for (const auto& [order, insect] : insects) {
        if (insect->isMustBeEaten() && !insect->isDying() && gathered.count(insect.get()) == 0) {
            gatherMore(insect.get());
        }
    }
    for (const ve::RefPtr<Insect>& insect : bitten) {
        // Read again: a buff of an insect eaten in this bite may have made wasps harmless.
        const float calories = insect->getCalories();
        *buff->getCalories() += calories;
        *buff->getScores() += static_cast<float>(insect->getScores());
        if (calories > 0) {
            eatenCalories += calories;
            eatenScores += static_cast<float>(insect->getScores());
            insect->die(true, true);
        } else {
            insect->nonDieCollision();
        }
    }
    // What a bought revival gives back: the satiety before the buff plus the positive calories
    // only. With satiety 30, food worth 12 and a wasp of -50, this stores 42.
    satietyToRestore_ = std::min(satiety_ + eatenCalories, static_cast<float>(maxSatiety_));
    scoresToRestore_ = static_cast<unsigned short>(
        std::max(0L, static_cast<long>(scores_) + static_cast<long>(eatenScores)) & 0xFFFF);
    if (BuffsManager* manager = BuffsManager::getInstance()) {
        manager->executeBuff(buff);
    } else {
        ve::Log::error("gameplay", "no buffs manager: the bite is not applied");
        delete buff;
    }
    beginAttackOpenHead();
    if (multiple) {
        dispatch(Events::PLANT_ATE_MULTI_INSECTS);
    }
}

void Plant::fallingStep(float dt) {
    // Death in mid-fall swaps in the die animation and restarts the phase clock; the fall goes on
    // with the next step.
    if (dead_ && !dieAnimationStarted_) {
        startDieAnimation();
        beginAttackJerkDown();
        return;
    }
    jerkTime_ += dt;
    publish(JERK_TIME_VARIABLE, jerkTime_);
    const double fall =
        formulas_ != nullptr ? formulas_->computeFormulaOrZero(settings_.jerkDownSpeed) : 0;
    const float height = worldPositionOf(downAnchor_).y;
    // The landing height follows the bush. If the bush now hangs 4 below its rest place and the
    // rest height is 100, the plant lands at 96. From 110 with a fall of 20 it would reach 90, so
    // it moves down just 14.
    const float bushDrop = restBushAnchor_.y - worldPositionOf(bushAnchor_).y;
    const float rest = restDownAnchor_.y - bushDrop;
    const bool lands = rest > height - fall;
    moveHeadAndLeaves(-(lands ? height - rest : static_cast<float>(fall)));
    placeShadow();
    if (lands) {
        dispatch(Events::PLANT_LANDED);
        airTime_ += jerkTime_;
        jerkTime_ = 0;
        beginAttackEnding();
    }
}
