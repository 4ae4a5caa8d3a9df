/*
 * Shows the session's score as a text label and plays a scale pulse on it. The score is kept as a
 * number beside the label's text, and setScores updates both. A finished flash reports through the
 * event dispatcher, so whoever starts one learns of its end from the event.
 */
#include "game/gameplay/session/ScorerWidget.h"

#include "engine/actions/Actions.h"
#include "engine/base/Create.h"
#include "engine/events/EventDispatcher.h"
#include "game/data/Colors.h"
#include "game/data/Events.h"
#include "game/data/StringManager.h"

ScorerWidget* ScorerWidget::create() {
    return ve::createAutoreleased<ScorerWidget>();
}

bool ScorerWidget::init() {
    if (!RText::init("0", 17, "fonts/main_font.ttf")) {
        return false;
    }
    setTextColor(Colors::YELLOW_BRIGHT);
    enableOutline(Colors::BLUE_DARK_SCALE, 1);
    setName("ScorerWidget");
    setVisible(false);
    return true;
}

void ScorerWidget::setScores(unsigned short scores) {
    setVisible(false);
    scores_ = scores;
    setString(StringManager::toString(scores_));
}

void ScorerWidget::flash(float up, float down, float factor) {
    if (flashing_) {
        return;
    }
    flashing_ = true;
    // Read only when no flash runs, so it is the resting scale: at 1 with factor 1.5 the label
    // goes to 1.5 and back to 1.
    const float scale = getScale();
    runAction(ve::Sequence::create(ve::ScaleTo::create(up, scale * factor),
                                   ve::ScaleTo::create(down, scale), ve::CallFunc::create([this] {
                                       // Cleared before the event goes out, so a listener can
                                       // start the next flash from its handler.
                                       flashing_ = false;
                                       getEventDispatcher()->dispatchCustomEvent(
                                           Events::SCORE_COUNTER_READY_TO_LEVEL_UP);
                                   })));
}
