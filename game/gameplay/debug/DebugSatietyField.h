#pragma once

#include "engine/base/RefPtr.h"
#include "engine/ui/EditBox.h"

#include "game/gameplay/plant/Plant.h"

// The developer's edit box for the plant's satiety: disabled and paused until `appear` shows the
// satiety; `disappear` gives the typed number to the plant (unless it is posing). A text that is
// not a number leaves the satiety as it was (logged).
class DebugSatietyField : public ve::ui::EditBox {
public:
    static DebugSatietyField* create();
    bool init();

    void setPlant(Plant* plant) { plant_ = plant; }
    void appear();
    void disappear();

private:
    ve::RefPtr<Plant> plant_;
};
