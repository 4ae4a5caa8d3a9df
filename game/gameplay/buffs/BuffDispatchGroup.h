#pragma once

#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "game/gameplay/buffs/BuffDispatch.h"
#include "game/gameplay/buffs/BuffDispatchColor.h"

// A burst of 4 to 10 reward particles from where something was earned to where it is counted.
// When the last one arrives the group runs its callback and removes itself.
class BuffDispatchGroup : public ve::Node {
public:
    static BuffDispatchGroup* create(BuffDispatchColor color);
    bool init(BuffDispatchColor color);

    void setDispatchedCallback(std::function<void()> callback) {
        dispatchedCallback_ = std::move(callback);
    }
    // The caller adds the group to its parent and sets its z-order.
    void dispatch(const ve::Vec2& from, const ve::Vec2& to);
    void update(float dt) override;

    BuffDispatchColor getColor() const { return color_; }
    const std::vector<ve::RefPtr<BuffDispatch>>& getDispatches() const { return dispatches_; }

private:
    BuffDispatchColor color_ = BuffDispatchColor::Red;
    std::vector<ve::RefPtr<BuffDispatch>> dispatches_;
    std::function<void()> dispatchedCallback_;
};
