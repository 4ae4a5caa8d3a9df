#include "scripted/ScriptedPlayer.h"

#include <cmath>

#include "game/data/Cache.h"
#include "game/gameplay/insects/Insect.h"
#include "game/gameplay/plant/Plant.h"

namespace scripted {

namespace {

// The head rises by 5 + 45 × its seconds in the air each tick (the plant's "JerkUpSpeed").
float ticksToRise(float height) {
    float risen = 0;
    int ticks = 0;
    while (risen < height && ticks < 120) {
        ++ticks;
        risen += 5 + 45 * static_cast<float>(ticks) / 60;
    }
    return static_cast<float>(ticks);
}

}  // namespace

const Insect* ScriptedPlayer::target(const Plant& plant, const InsectsMap& insects) {
    const Insect* chosen = nullptr;
    std::map<const Insect*, ve::Vec2> positions;
    const ve::Vec2 head = plant.getPositionBaseOnCollisionCircle();
    // The head's centre stops 33 under the jerk border; an insect a little higher still meets the
    // head's circle.
    const float top = *Cache::getPlantSettings("Plant1").jerkBorder - 33 + 20;
    for (const auto& [order, insect] : insects) {
        const ve::Vec2 position = insect->getPositionBaseOnCollisionCircle();
        positions[insect.get()] = position;
        const auto last = lastPositions_.find(insect.get());
        if (chosen != nullptr || !plant.isIdling() || last == lastPositions_.end() ||
            !(insect->isFlying() || insect->isWaiting()) || insect->isLeaving() ||
            insect->getCalories() <= 0 || position.y <= head.y) {
            continue;
        }
        const float ticks = ticksToRise(position.y - head.y);
        const ve::Vec2 then = position + (position - last->second) * ticks;
        const float reach =
            plant.getCollisionCircleGlobalRadius() + insect->getCollisionCircleGlobalRadius();
        if (std::fabs(then.x - head.x) < reach / 2 && then.y > head.y && then.y < top) {
            chosen = insect.get();
        }
    }
    lastPositions_ = std::move(positions);
    return chosen;
}

}  // namespace scripted
