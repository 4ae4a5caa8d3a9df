/*
 * Flies one particle along two straight legs, using a state machine advanced by update().
 * dispatchToDestination() works out both legs, builds the trailing copies, the head and the
 * sparkle, and starts the ticking. In ToPreparing the head goes first and the copies follow after
 * their delays; when the copy with the longest delay arrives, the copies are removed and the head
 * sets off on the second leg. In Arrived nothing moves any more, and isDispatched() tells the
 * owner that the particle can go. init() must have succeeded first, since the head is used without
 * a check.
 */
#include "game/gameplay/buffs/BuffDispatch.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/data/Settings.h"
#include "game/data/Textures.h"
#include "game/gameplay/FrameSprite.h"

namespace {

struct Frames {
    const char* head;
    const char* trace;
};

Frames framesOf(BuffDispatchColor color) {
    switch (color) {
        case BuffDispatchColor::Yellow:
            return {Textures::DISPATCH_YELLOW, Textures::DISPATCH_BACK_YELLOW};
        case BuffDispatchColor::Blue:
            return {Textures::DISPATCH_BLUE, Textures::DISPATCH_BACK_BLUE};
        case BuffDispatchColor::Green:
            return {Textures::DISPATCH_GREEN, Textures::DISPATCH_BACK_GREEN};
        case BuffDispatchColor::Purple:
            return {Textures::DISPATCH_PURPLE, Textures::DISPATCH_BACK_PURPLE};
        // Random has no frames of its own and falls back to red; the group picks a real colour
        // before creating a particle.
        case BuffDispatchColor::Red:
        case BuffDispatchColor::Random:
            break;
    }
    return {Textures::DISPATCH_RED, Textures::DISPATCH_BACK_RED};
}

float directionOf(const ve::Vec2& from, const ve::Vec2& to) {
    return std::atan2(to.y - from.y, to.x - from.x);
}

}  // namespace

BuffDispatch* BuffDispatch::create(BuffDispatchColor color) {
    return ve::createAutoreleased<BuffDispatch>(color);
}

bool BuffDispatch::init(BuffDispatchColor color) {
    color_ = color;
    const Frames frames = framesOf(color);
    headFrame_ = frames.head;
    traceFrame_ = frames.trace;
    head_ = createFrameSprite(headFrame_);
    return head_ != nullptr;
}

void BuffDispatch::dispatchToDestination(const ve::Vec2& start, const ve::Vec2& preparing,
                                         const ve::Vec2& destination, float firstLegSpeed,
                                         float secondLegSpeed, int traceCount) {
    firstLegSpeed_ = firstLegSpeed;
    secondLegSpeed_ = secondLegSpeed;
    scale_ = Settings::resFactor * 0.13888f * static_cast<float>(ve::Random::real01() * 0.7 + 0.6);
    firstLeg_ = legOf(start, preparing, directionOf(start, preparing));
    secondLeg_ = legOf(preparing, destination, directionOf(preparing, destination));
    ve::Log::debug("gameplay",
                   "create start x:%f y:%f preparing x:%f y:%f  dest x:%f y:%f speedFactor:%f "
                   "speed:%f",
                   start.x, start.y, preparing.x, preparing.y, destination.x, destination.y,
                   firstLegSpeed, secondLegSpeed);
    // For three copies the step is 127, giving opacities 127, 254 and 255 (381 capped) and delays
    // of 0.06, 0.04 and 0.02 s. A single copy takes 255 outright, which avoids dividing by zero.
    const int step = traceCount > 1 ? 255 / (traceCount - 1) : 255;
    for (int k = 1; k <= traceCount; ++k) {
        Trace trace{createFrameSprite(traceFrame_), static_cast<float>(traceCount - k + 1) * 0.02f};
        trace.sprite->setPosition(start);
        trace.sprite->setScale(scale_);
        // The copy nearest the head is the most opaque (8 bits would wrap it to a dim one).
        trace.sprite->setOpacity(static_cast<uint8_t>(std::min(k * step, 255)));
        addChild(trace.sprite.get());
        traces_.push_back(std::move(trace));
    }
    head_->setPosition(start);
    head_->setScale(scale_);
    addChild(head_.get());
    sparkle_ = createFrameSprite(Textures::DISPATCH_BACK_WHITE);
    sparkle_->setVisible(false);
    sparkle_->setScale(scale_);
    addChild(sparkle_.get());
    state_ = State::ToPreparing;
    scheduleUpdate();
}

BuffDispatch::Leg BuffDispatch::legOf(const ve::Vec2& from, const ve::Vec2& to, float angle) {
    const ve::Vec2 direction{std::cos(angle), std::sin(angle)};
    // The normal is the direction turned a quarter turn anticlockwise: (1, 0) gives (0, 1).
    return {from, to, direction, {-direction.y, direction.x}, to.distance(from)};
}

bool BuffDispatch::moveAlong(ve::Sprite* sprite, const Leg& leg, float speed, bool firstLeg) {
    if (leg.length <= 0) {
        sprite->setPosition(leg.to);
        return true;
    }
    // The position is split into a distance along the leg and an offset across it; only the first
    // grows, so a sideways offset is kept until arrival.
    const ve::Vec2 relative = sprite->getPosition() - leg.from;
    float along = relative.x * leg.direction.x + relative.y * leg.direction.y;
    const float across = relative.x * leg.normal.x + relative.y * leg.normal.y;
    const float part = std::fabs(along / leg.length);
    // The first leg is slow at both ends and fastest in the middle; the second speeds up all the
    // way. At half of the leg the pace is about 1 on the first and 0.5 on the second.
    const float pace = firstLeg ? std::sin(3.14f * part) : part;
    // The constant part gets the sprite off the start, where the pace is 0: 0.05 on the first leg,
    // 0.2 on the second.
    along += pace * speed + 0.05f + (firstLeg ? 0.0f : 0.15f);
    const bool arrived = along >= leg.length;
    const ve::Vec2 position =
        arrived ? leg.to : leg.from + leg.direction * along + leg.normal * across;
    sprite->setPosition(position);
    if (sprite == head_.get()) {
        sparkle_->setPosition(position);
        if (!firstLeg && part > 0.2f && ve::Random::intInRange(0, 3) == 1) {
            flashSparkle();
        }
    }
    return arrived;
}

void BuffDispatch::flashSparkle() {
    // A new flash may cut off one still running, so old actions are stopped and the opacity starts
    // again from 0.
    sparkle_->stopAllActions();
    sparkle_->setOpacity(0);
    sparkle_->setVisible(true);
    sparkle_->runAction(ve::Sequence::create(ve::FadeIn::create(0.1f), ve::FadeOut::create(0.3f),
                                             ve::Hide::create()));
}

void BuffDispatch::removeTraces() {
    for (Trace& trace : traces_) {
        trace.sprite->removeFromParent();
    }
    traces_.clear();
}

void BuffDispatch::update(float dt) {
    switch (state_) {
        case State::ToPreparing: {
            const ve::Vec2 head = head_->getPosition();
            if (head.x != firstLeg_.to.x && head.y != firstLeg_.to.y) {
                moveAlong(head_.get(), firstLeg_, firstLegSpeed_, true);
            }
            bool firstTraceArrived = traces_.empty();
            // The copy at index 0 has the longest delay and is last to arrive, so its arrival
            // means the whole trail is in.
            for (size_t index = 0; index < traces_.size(); ++index) {
                Trace& trace = traces_[index];
                if (trace.delay > 0) {
                    trace.delay -= dt;
                    continue;
                }
                const bool arrived = moveAlong(trace.sprite.get(), firstLeg_, firstLegSpeed_, true);
                firstTraceArrived = firstTraceArrived || (index == 0 && arrived);
            }
            if (firstTraceArrived) {
                removeTraces();
                state_ = State::ToDestination;
                if (moveAlong(head_.get(), secondLeg_, secondLegSpeed_, false)) {
                    state_ = State::Arrived;
                }
            }
            break;
        }
        case State::ToDestination:
            if (moveAlong(head_.get(), secondLeg_, secondLegSpeed_, false)) {
                state_ = State::Arrived;
            }
            break;
        case State::Arrived:
            break;
    }
}
