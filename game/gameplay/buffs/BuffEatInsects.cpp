/*
 * Gathers the edible insects, sums them into one BuffMain, kills them and hands that buff to the
 * manager. Without a plant, a manager or insects it stops straight away.
 */
#include "game/gameplay/buffs/BuffEatInsects.h"

#include <vector>

#include "game/gameplay/buffs/BuffMain.h"
#include "game/gameplay/buffs/BuffSeams.h"
#include "game/gameplay/buffs/BuffsManager.h"
#include "game/gameplay/insects/Insect.h"
#include "game/gameplay/plant/Plant.h"

BuffEatInsects::BuffEatInsects(const BuffSettings& settings, Insect* carrier)
    : Buff(settings, carrier) {}

void BuffEatInsects::execute() {
    run();
    BuffsManager* manager = BuffsManager::getInstance();
    if (plant_ == nullptr || manager == nullptr || insects_ == nullptr) {
        stop();
        return;
    }
    auto* meal = new BuffMain();
    // Collected first so that die() is not called while the map is being walked; the references
    // keep the insects alive meanwhile.
    std::vector<ve::RefPtr<Insect>> eaten;
    for (const auto& [order, insect] : *insects_) {
        if (insect->isUsualInsect() && (insect->isFlying() || insect->isWaiting()) &&
            !insect->isLeaving() && !insect->isDying()) {
            eaten.push_back(insect);
        }
    }
    for (const auto& insect : eaten) {
        *meal->getCalories() += insect->getCalories();
        *meal->getScores() += static_cast<float>(insect->getScores());
        meal->addInsect(insect.get());
        insect->die(true, false);
    }
    BuffSeams::runParallax("Firefly");
    // Read before the meal runs, as it may change satiety. With a maximum of 100, 70 + 20 ends
    // this buff and 80 + 20 does not.
    const float satiety = plant_->getSatiety();
    const float calories = *meal->getCalories();
    manager->executeBuff(meal);
    if (satiety + calories < static_cast<float>(plant_->getMaxSatiety())) {
        stop();
    }
}
