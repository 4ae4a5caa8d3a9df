#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/RefPtr.h"
#include "game/gameplay/buffs/Buff.h"

// "NumberRespawnInsects" usual insects come at once, the kinds with the fewest in play first (in
// name order). Ends when the last insect it added leaves the scene; with 0 it stays to the end
// of the session. An insect that cannot be created counts as added.
class BuffRespawnInsects : public Buff {
public:
    BuffRespawnInsects(const BuffSettings& settings, Insect* carrier);
    void execute() override;
    const std::vector<ve::RefPtr<Insect>>& getAdded() const { return added_; }

private:
    void forget(const Insect* insect);

    uint16_t number_ = 0;
    std::vector<ve::RefPtr<Insect>> added_;
};
