/*
 * Settles the calories and scores it was given with the plant, then shows a reward flying off from
 * each insect listed by addInsect(). Score is paid in either case, but calories and rewards only
 * when the result is not below the plant's minimum satiety. A plain stop() leaves the drawn nodes
 * on the scene, while forceStop() takes them off.
 */
#include "game/gameplay/buffs/BuffMain.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "game/data/Events.h"
#include "game/data/Settings.h"
#include "game/gameplay/buffs/BuffDispatchGroup.h"
#include "game/gameplay/buffs/BuffsManager.h"
#include "game/gameplay/insects/Insect.h"
#include "game/gameplay/plant/Plant.h"
#include "game/gameplay/plant/SatietyScale.h"

namespace {

// Builds the frame name from the insect's name in lower case, so "Fly" gives "white_fly.png". Only
// the letters A to Z are changed.
std::string silhouetteFrame(const std::string& name) {
    std::string lower = name;
    for (char& letter : lower) {
        if (letter >= 'A' && letter <= 'Z') {
            letter = static_cast<char>(letter - 'A' + 'a');
        }
    }
    return "white_" + lower + ".png";
}

// The order of the tests matters: the two buff types are checked before isBonus(), or a bonus
// insect carrying one of them would get the random colour.
BuffDispatchColor colorOf(const Insect* insect) {
    if (insect->isUsualInsect()) {
        return BuffDispatchColor::Green;
    }
    if (insect->getBuffType() == BuffType::UpGameCurrency) {
        return BuffDispatchColor::Yellow;
    }
    if (insect->getBuffType() == BuffType::FreezeSatietyScale) {
        return BuffDispatchColor::Blue;
    }
    if (insect->isBonus()) {
        return BuffDispatchColor::Random;
    }
    return BuffDispatchColor::Green;
}

}  // namespace

BuffMain::BuffMain() : Buff(BuffType::Main) {}

BuffMain::BuffMain(float calories, float scores, Insect* carrier)
    : Buff(BuffType::Main, carrier), calories_(calories), scores_(scores) {}

BuffMain::BuffMain(const BuffSettings& settings, Insect* carrier)
    : Buff(BuffType::Main, carrier),
      calories_(settings.floatParameter("Calories")),
      scores_(settings.floatParameter("Scores")) {}

// Lists an insect for the reward only if it is worth something; calories_ and scores_ are not
// changed here.
void BuffMain::addInsect(Insect* insect) {
    if (insect->getCalories() > 0 || insect->getScores() > 0) {
        insects_.emplace_back(static_cast<int>(insects_.size()), insect);
    }
}

void BuffMain::execute() {
    run();
    if (plant_ == nullptr) {
        ve::Log::error("gameplay", "the main buff has no plant");
        stop();
        return;
    }
    plant_->addScore(scores_, true);
    // With a minimum of 10, satiety 12 and calories -5 give 7, and the plant dies; satiety 3 and
    // calories 4 also give 7, but the gain lifts the plant to 10.
    if (plant_->getSatiety() + calories_ < static_cast<float>(plant_->getMinSatiety())) {
        if (calories_ <= 0) {
            plant_->dieByWasp();
        } else {
            plant_->setSatiety(static_cast<float>(plant_->getMinSatiety()));
        }
        return;
    }
    plant_->addCalories(calories_, true);
    BuffsManager* manager = BuffsManager::getInstance();
    // The rewards are drawn beside the buffs layer, under its parent. Without one only the drawing
    // is skipped, as the calories are already added.
    ve::Node* parent = manager != nullptr ? manager->getBuffsLayer()->getParent() : nullptr;
    if (parent != nullptr) {
        for (const auto& [index, insect] : insects_) {
            rewardInsect(insect.get(), parent);
        }
    }
    stop();
}

void BuffMain::rewardInsect(Insect* insect, ve::Node* parent) {
    const BuffType buffType = insect->getBuffType();
    ve::Vec2 destination;
    SatietyScale* scale = plant_->getSatietyScale();
    if (buffType == BuffType::UpGameCurrency) {
        destination = {100, 27 + Settings::offsetY};
    } else if (scale != nullptr) {
        destination = buffType == BuffType::FreezeSatietyScale ? scale->getSatietyMinLabelPosition()
                                                               : scale->getSatietySliderPosition();
    }
    BuffDispatchGroup* group = BuffDispatchGroup::create(colorOf(insect));
    if (insect->isBonus() && buffType == BuffType::FreezeSatietyScale && scale != nullptr) {
        // The callback holds a counted reference, so the scale still exists when the group has
        // been dispatched.
        ve::RefPtr<SatietyScale> pulsing(scale);
        group->setDispatchedCallback([pulsing] { pulsing->pulse(); });
    }
    // A missing frame skips only the silhouette; the group still flies.
    if (ve::Sprite* silhouette =
            ve::Sprite::createWithSpriteFrameName(silhouetteFrame(insect->getName()))) {
        const float scaled = insect->getScale() * Settings::resFactor;
        silhouette->setPosition(insect->getPositionBaseOnCollisionCircle());
        silhouette->setScale(scaled);
        silhouette->setLocalZOrder(insect->getLocalZOrder());
        // ScaleTo takes a final scale, not a factor, so the 1.3 is multiplied in: 0.5 grows to
        // 0.65.
        silhouette->runAction(ve::Sequence::create(ve::ScaleTo::create(0.3f, scaled * 1.3f),
                                                   ve::FadeOut::create(0.3f),
                                                   ve::RemoveSelf::create(true)));
        parent->addChild(silhouette);
        drawn_.emplace_back(silhouette);
    }
    ve::Log::debug("gameplay", "create dest x:%f y:%f ", destination.x, destination.y);
    group->dispatch(insect->getPositionBaseOnCollisionCircle(), destination);
    const bool abovePlant =
        buffType == BuffType::UpGameCurrency || buffType == BuffType::FreezeSatietyScale;
    // Currency and freeze rewards go just above the plant, the others stay at their insect's
    // depth.
    group->setLocalZOrder(abovePlant ? plant_->getLocalZOrder() + 1 : insect->getLocalZOrder());
    parent->addChild(group);
    drawn_.emplace_back(group);
}

void BuffMain::stop() {
    // Sent before the level-up test, so listeners hear of the end even when the buff stays.
    dispatchCustomEvent(Events::DISPATCHING_HAS_FINISHED);
    // After a level-up the buff stays until the session removes every buff.
    if (plant_ != nullptr && plant_->isLevelUpped()) {
        return;
    }
    Buff::stop();
}

void BuffMain::forceStop() {
    for (const ve::RefPtr<ve::Node>& node : drawn_) {
        // A silhouette removes itself when its actions end, but drawn_ still refers to it, so it
        // may have no parent by now.
        if (node->getParent() != nullptr) {
            node->removeFromParent();
        }
    }
    drawn_.clear();
    Buff::forceStop();
}
