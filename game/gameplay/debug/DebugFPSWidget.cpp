/*
 * A text label set to "0" at size 17, with no further behaviour.
 */
#include "game/gameplay/debug/DebugFPSWidget.h"

#include "engine/base/Create.h"

DebugFPSWidget* DebugFPSWidget::create() {
    return ve::createAutoreleased<DebugFPSWidget>();
}

bool DebugFPSWidget::init() {
    return RText::init("0", 17, "fonts/main_font.ttf");
}
