/*
 * Loads the plant's satiety into the edit box on appear and writes the typed number back once, on
 * disappear; typing in between changes nothing in the plant.
 */
#include "game/gameplay/debug/DebugSatietyField.h"

#include "engine/base/Create.h"
#include "game/data/StringManager.h"
#include "game/gameplay/debug/DebugNumberText.h"
#include "game/gameplay/plant/Plant.h"

DebugSatietyField* DebugSatietyField::create() {
    return ve::createAutoreleased<DebugSatietyField>();
}

bool DebugSatietyField::init() {
    if (!ve::ui::EditBox::init({50, 25}, "editbox.png", ve::ui::Widget::TextureResType::PLIST)) {
        return false;
    }
    setText("NULL");
    setEnabled(false);
    pause();
    return true;
}

void DebugSatietyField::appear() {
    if (plant_) {
        setEnabled(true);
        setText(StringManager::toString(plant_->getSatiety()));
    }
    resume();
}

void DebugSatietyField::disappear() {
    // For a posing plant the typed text is dropped, and the next appear overwrites it with the
    // current satiety.
    if (plant_ && !plant_->isPosing()) {
        if (const auto satiety = DebugNumberText::satiety(getText())) {
            plant_->setSatiety(*satiety);
        }
    }
    pause();
}
