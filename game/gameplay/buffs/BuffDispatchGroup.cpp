/*
 * Scatters a handful of particles around the start point and follows them until the last has
 * arrived. dispatch() picks how many go to each diagonal quarter, sends each one off and starts
 * update(), which drops the arrived ones tick by tick. Set the callback before the last arrival,
 * because it is taken once and the group then leaves its parent.
 */
#include "game/gameplay/buffs/BuffDispatchGroup.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/data/Cache.h"

BuffDispatchGroup* BuffDispatchGroup::create(BuffDispatchColor color) {
    return ve::createAutoreleased<BuffDispatchGroup>(color);
}

bool BuffDispatchGroup::init(BuffDispatchColor color) {
    color_ = color;
    return true;
}

void BuffDispatchGroup::dispatch(const ve::Vec2& from, const ve::Vec2& to) {
    const int lowerLeft = ve::Random::intInRange(1, 2);
    const int upperLeft = ve::Random::intInRange(1, 3);
    const int lowerRight = ve::Random::intInRange(1, 3);
    const int upperRight = ve::Random::intInRange(1, 2);
    const OtherSettings settings = Cache::getOtherSettings();
    const float firstLegSpeed = settings.dispatchFactorPreparingSpeed * 2.6f;
    const float secondLegSpeed = settings.dispatchFactorSpeed * 20;
    const int count = lowerLeft + upperLeft + lowerRight + upperRight;
    for (int index = 0; index < count; ++index) {
        const float dx = static_cast<float>(ve::Random::real01() * 25 + 10);
        const float dy = static_cast<float>(ve::Random::real01() * 25 + 10);
        ve::Vec2 preparing;
        // The index runs through the quarters in turn: with counts of 2 lower left, 1 upper left
        // and 2 upper right, indexes 0-1, 2 and 3-4 go there and the rest go lower right.
        if (index < lowerLeft) {
            preparing = {from.x - dx, from.y - dy};
        } else if (index < lowerLeft + upperLeft) {
            preparing = {from.x - dx, from.y + dy};
        } else if (index < lowerLeft + upperLeft + upperRight) {
            preparing = {from.x + dx, from.y + dy};
        } else {
            preparing = {from.x + dx, from.y - dy};
        }
        // The range 0 to 4 relies on the enum's values and leaves out Random itself, which is 5.
        const BuffDispatchColor color =
            color_ == BuffDispatchColor::Random
                ? static_cast<BuffDispatchColor>(ve::Random::intInRange(0, 4))
                : color_;
        ve::Log::debug("gameplay", "create start x:%f y:%f preparing x:%f y:%f  dest x:%f y:%f ",
                       from.x, from.y, preparing.x, preparing.y, to.x, to.y);
        BuffDispatch* particle = BuffDispatch::create(color);
        if (particle == nullptr) {
            continue;
        }
        particle->dispatchToDestination(from, preparing, to, firstLegSpeed, secondLegSpeed, 3);
        addChild(particle);
        dispatches_.emplace_back(particle);
    }
    scheduleUpdate();
}

void BuffDispatchGroup::update(float) {
    std::erase_if(dispatches_, [](const ve::RefPtr<BuffDispatch>& particle) {
        if (!particle->isDispatched()) {
            return false;
        }
        particle->removeFromParent();
        return true;
    });
    if (!dispatches_.empty()) {
        return;
    }
    unscheduleUpdate();
    if (dispatchedCallback_) {
        // Running from a local lets the callback set a new one without destroying the function
        // being run.
        std::function<void()> callback = std::move(dispatchedCallback_);
        callback();
    }
    removeFromParent();
}
