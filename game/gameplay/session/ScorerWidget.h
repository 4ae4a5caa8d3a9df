#pragma once

#include <cstdint>

#include "game/ui_base/RText.h"

// The session score. Setting it hides the widget: the score is shown by other screens.
class ScorerWidget : public RText {
public:
    static ScorerWidget* create();
    bool init();

    void setScores(unsigned short scores);
    unsigned short getScores() const { return scores_; }
    // Scales to `factor` times the current scale in `up` seconds and back in `down`; a flash
    // that is still running makes this do nothing.
    void flash(float up, float down, float factor);
    bool isFlashing() const { return flashing_; }

private:
    unsigned short scores_ = 0;
    bool flashing_ = false;
};
