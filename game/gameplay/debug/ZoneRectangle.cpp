/*
 * Draws a zone as the box between corners 0 and 2, which must be opposite each other; corners 1
 * and 3 are not read.
 */
#include "game/gameplay/debug/ZoneRectangle.h"

#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Label.h"
#include "game/data/StringManager.h"

ZoneRectangle::ZoneRectangle(ve::Node* layer, const Zone& zone, const ve::Color4F& color)
    : rectangle_(layer, zone.corners[0], zone.corners[2], color) {
    if (ve::Label* number =
            ve::Label::createWithSystemFont(StringManager::toString(zone.number), "Helevetic", 9)) {
        // Child positions count from the node's lower left corner, so half the content size set by
        // SRectangle is the middle.
        number->setPosition(rectangle_.getNode()->getContentSize().width * 0.5f,
                            rectangle_.getNode()->getContentSize().height * 0.5f);
        rectangle_.getNode()->addChild(number);
    }
}
