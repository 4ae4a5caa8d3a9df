/*
 * Holds the session time behind two outlined labels that start hidden. The time is stored as
 * given, and setting it leaves the labels' text alone.
 */
#include "game/gameplay/session/TimerWidget.h"

#include "engine/base/Create.h"
#include "game/data/Colors.h"

TimerWidget* TimerWidget::create() {
    return ve::createAutoreleased<TimerWidget>();
}

bool TimerWidget::init() {
    seconds_ = RText::create("0", 16, "fonts/main_font.ttf");
    tenths_ = RText::create("0", 16, "fonts/main_font.ttf");
    if (!seconds_ || !tenths_) {
        return false;
    }
    for (RText* label : {seconds_.get(), tenths_.get()}) {
        label->enableOutline(Colors::BLUE_DARK_SCALE, 1);
        label->setAnchorPoint({0, 0});
        addChild(label);
    }
    seconds_->setTextColor(Colors::YELLOW_BRIGHT);
    tenths_->setTextColor(Colors::TIMER_BROWN);
    // Placed once from the width of "0": with a width of 12 and the seconds at 0, the tenths start
    // at 0 + 3 - 1 = 2.
    tenths_->setPositionX(seconds_->getPositionX() + seconds_->getContentSize().width * 0.25f - 1);
    setVisible(false);
    return true;
}

void TimerWidget::setTime(float seconds) {
    setVisible(false);
    time_ = seconds;
}
