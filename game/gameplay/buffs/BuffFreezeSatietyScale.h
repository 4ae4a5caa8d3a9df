#pragma once

#include "engine/base/RefPtr.h"
#include "game/gameplay/AObject.h"
#include "game/gameplay/buffs/Buff.h"

// "FreezeSatietyTime": the plant's satiety stops draining for that many seconds, under a big
// snowflake. Ends with the plant's unfreeze; a forced end unfreezes, so a newer freeze starts its
// own time afresh rather than adding to what was left.
class BuffFreezeSatietyScale : public Buff {
public:
    BuffFreezeSatietyScale(const BuffSettings& settings, Insect* carrier);
    void execute() override;
    void stop() override;
    void forceStop() override;
    AObject* getSnowflake() const { return snowflake_.get(); }

private:
    void removeSnowflake();

    float seconds_ = 0;
    ve::RefPtr<AObject> snowflake_;
    ve::EventListenerCustom* unfrozen_ = nullptr;
};
