#pragma once

#include "game/ui_base/RText.h"

// A frame-rate text that shows "0" and never changes (its step does nothing); nothing creates it.
class DebugFPSWidget : public RText {
public:
    static DebugFPSWidget* create();
    bool init();
};
