#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "game/gameplay/buffs/Buff.h"

// The common walk of the three multiplier buffs: every qualifying insect in play at the start
// takes the change once, and the buff ends when the last of them leaves the scene. Insects that
// arrive later are not changed, and no change is undone.
class BuffInsectsMultiplier : public Buff {
public:
    void execute() override;
    size_t getAffectedCount() const { return affected_.size(); }

protected:
    BuffInsectsMultiplier(const BuffSettings& settings, Insect* carrier, float factor);
    virtual bool qualifies(const Insect& insect) const = 0;
    virtual void apply(Insect& insect) const = 0;
    // Whether a buff that touched nothing ends at once (else it stays to the end of the session).
    virtual bool endsWhenNoneAffected() const { return false; }

    float factor_ = 1;

private:
    void forget(const Insect* insect);

    std::vector<ve::RefPtr<Insect>> affected_;
};
