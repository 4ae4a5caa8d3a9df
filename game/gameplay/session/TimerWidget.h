#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "game/ui_base/RText.h"

// The session time. Setting it hides the widget: the satiety scale's slider shows the time.
class TimerWidget : public ve::Node {
public:
    static TimerWidget* create();
    bool init() override;

    void setTime(float seconds);
    float getTime() const { return time_; }

private:
    float time_ = 0;
    ve::RefPtr<RText> seconds_;
    ve::RefPtr<RText> tenths_;
};
