#pragma once

#include "engine/base/RefPtr.h"
#include "engine/ui/TextField.h"

#include "game/gameplay/plant/Plant.h"

// The developer's text field for the session score: while enabled and running (between `appear`
// and `disappear`) each step writes the typed whole number 0 to 65535 as the plant's score; any
// other text leaves the score as it was (logged once per text).
class DebugScoresField : public ve::ui::TextField {
public:
    static DebugScoresField* create();
    bool init();

    void setPlant(Plant* plant) { plant_ = plant; }
    void appear();
    void disappear();
    void update(float dt) override;

private:
    ve::RefPtr<Plant> plant_;
    std::string refused_;
};
