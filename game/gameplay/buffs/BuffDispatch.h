#pragma once

#include <array>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"
#include "game/gameplay/buffs/BuffDispatchColor.h"

// One reward particle: it scatters to its preparing point trailing three fading copies, then
// races to its destination, sparkling now and then. Steps are per tick, never scaled by dt.
class BuffDispatch : public ve::Node {
public:
    enum class State { ToPreparing = 0, ToDestination = 1, Arrived = 2 };

    static BuffDispatch* create(BuffDispatchColor color);
    bool init(BuffDispatchColor color);

    void dispatchToDestination(const ve::Vec2& start, const ve::Vec2& preparing,
                               const ve::Vec2& destination, float firstLegSpeed,
                               float secondLegSpeed, int traceCount);
    bool isDispatched() const { return state_ == State::Arrived; }
    State getState() const { return state_; }
    BuffDispatchColor getColor() const { return color_; }
    void removeTraces();
    void update(float dt) override;

    ve::Sprite* getHead() const { return head_.get(); }
    size_t getTraceCount() const { return traces_.size(); }
    ve::Sprite* getTrace(size_t index) const { return traces_[index].sprite.get(); }

private:
    struct Trace {
        ve::RefPtr<ve::Sprite> sprite;
        float delay = 0;
    };
    // A straight leg of the flight, its direction and length worked out once.
    struct Leg {
        ve::Vec2 from;
        ve::Vec2 to;
        ve::Vec2 direction;
        ve::Vec2 normal;
        float length = 0;
    };
    static Leg legOf(const ve::Vec2& from, const ve::Vec2& to, float angle);
    // Moves the sprite one step along the leg; true when it arrived (it then sits on `to`).
    bool moveAlong(ve::Sprite* sprite, const Leg& leg, float speed, bool firstLeg);
    void flashSparkle();

    State state_ = State::ToPreparing;
    BuffDispatchColor color_ = BuffDispatchColor::Red;
    std::string headFrame_;
    std::string traceFrame_;
    float firstLegSpeed_ = 0;
    float secondLegSpeed_ = 0;
    Leg firstLeg_;
    Leg secondLeg_;
    float scale_ = 1;
    ve::RefPtr<ve::Sprite> head_;
    ve::RefPtr<ve::Sprite> sparkle_;
    std::vector<Trace> traces_;
};
