#pragma once

#include <functional>

#include "game/ui_base/RText.h"

// A text that counts a number from one value to another over a given time and then runs its end
// action once. The count ends when the elapsed time reaches the duration (the value is then
// exactly the target), at once for a duration of 0 or less.
class Counter : public RText {
public:
    using EndAction = std::function<void()>;

    static Counter* create();
    bool init();
    void update(float dt) override;

    // Whole numbers.
    void count(unsigned from, unsigned to, float seconds, EndAction endAction);
    // Two decimals.
    void countFloat(float from, float to, float seconds, EndAction endAction);

    bool isCounting() const { return counting_; }
    float getValue() const { return value_; }

private:
    void start(float from, float to, float seconds, EndAction endAction, bool decimal);
    void showValue();
    void finish();

    float from_ = 0;
    float to_ = 0;
    float elapsed_ = 0;
    float duration_ = 0;
    float value_ = 0;
    bool counting_ = false;
    bool decimal_ = false;
    EndAction endAction_;
};
