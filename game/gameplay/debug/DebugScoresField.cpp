/*
 * Polls its own text on each step and writes it to the plant as the score, so an edit takes effect
 * while it is typed, with no confirming step.
 */
#include "game/gameplay/debug/DebugScoresField.h"

#include "engine/base/Create.h"
#include "game/data/StringManager.h"
#include "game/gameplay/debug/DebugNumberText.h"
#include "game/gameplay/plant/Plant.h"

DebugScoresField* DebugScoresField::create() {
    return ve::createAutoreleased<DebugScoresField>();
}

bool DebugScoresField::init() {
    if (!ve::ui::TextField::init("", "fonts/main_font.ttf", 10)) {
        return false;
    }
    setString("NULL");
    setEnabled(false);
    pause();
    scheduleUpdate();
    return true;
}

void DebugScoresField::appear() {
    if (plant_) {
        setEnabled(true);
        setString(StringManager::toString(plant_->getScores()));
    }
    resume();
}

void DebugScoresField::disappear() {
    pause();
}

void DebugScoresField::update(float) {
    if (!plant_ || !isEnabled() || getString() == refused_) {
        return;
    }
    if (const auto score = DebugNumberText::score(getString())) {
        plant_->setScores(*score);
    } else {
        // Remembering the rejected text keeps the same text from being parsed and logged again
        // each step. Only the latest one is kept: after "12a" and then "12b", a return to "12a" is
        // parsed again.
        refused_ = getString();
    }
}
