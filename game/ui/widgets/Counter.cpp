/*
 * Runs a number from one value to another as text. count and countFloat both pass through start,
 * which resets the state and either finishes at once or lets update move value_ by elapsed time;
 * finish then hands control to the end action.
 */
#include "game/ui/widgets/Counter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Create.h"
#include "game/data/StringManager.h"
#include "game/ui/widgets/ScreenLayout.h"

namespace {
// A decimal text with one digit after the point gets a second one ("2.5" reads "2.50").
std::string withTwoDecimals(std::string text) {
    const size_t point = text.find('.');
    // A text without a point, or with a different number of digits after it, stays as it is.
    if (point != std::string::npos && text.size() - point - 1 == 1) {
        text += '0';
    }
    return text;
}
}  // namespace

Counter* Counter::create() {
    return ve::createAutoreleased<Counter>();
}

bool Counter::init() {
    return RText::init("", 12, "fonts/main_font.ttf");
}

void Counter::count(unsigned from, unsigned to, float seconds, EndAction endAction) {
    start(static_cast<float>(from), static_cast<float>(to), seconds, std::move(endAction), false);
}

void Counter::countFloat(float from, float to, float seconds, EndAction endAction) {
    start(from, to, seconds, std::move(endAction), true);
}

void Counter::start(float from, float to, float seconds, EndAction endAction, bool decimal) {
    from_ = from;
    to_ = to;
    duration_ = seconds;
    // Starting again during a count replaces it: the former end action is dropped without being
    // run.
    endAction_ = std::move(endAction);
    elapsed_ = 0;
    value_ = from;
    decimal_ = decimal;
    counting_ = false;
    if (decimal) {
        showText(*this, "0.00");
    } else {
        showValue();
    }
    if (from == to || seconds <= 0) {
        value_ = to;
        // An unchanged whole number is already on the screen; a decimal count still has to replace
        // its opening "0.00".
        if (from != to || decimal) {
            showValue();
        }
        finish();
        return;
    }
    counting_ = true;
    scheduleUpdate();
}

void Counter::update(float dt) {
    if (!counting_) {
        return;
    }
    elapsed_ += dt;
    // Linear in time: from 10 to 20 over 2 seconds, 0.5 seconds give 12.5, shown as "12".
    value_ =
        elapsed_ >= duration_ ? to_ : from_ + (to_ - from_) * std::min(elapsed_ / duration_, 1.0f);
    showValue();
    if (elapsed_ >= duration_) {
        // Cleared before finish, because the end action may start a new count that sets it again.
        counting_ = false;
        finish();
    }
}

void Counter::showValue() {
    if (decimal_) {
        // Cuts off further decimals instead of rounding: 1.239 reads "1.23".
        showText(*this, withTwoDecimals(StringManager::toString(
                            std::floor(static_cast<double>(value_) * 100) / 100)));
    } else {
        showText(*this, StringManager::toString(std::floor(static_cast<double>(value_))));
    }
}

void Counter::finish() {
    if (endAction_) {
        // The end action may start a new count or remove the counter.
        const EndAction action = std::move(endAction_);
        // A moved-from std::function has no specified content, so it is emptied explicitly, and
        // before the call, so that an action set by a new count is not wiped.
        endAction_ = nullptr;
        action();
    }
}
