#pragma once

#include <array>

#include "engine/math/Vec2.h"
#include "game/gameplay/debug/SRectangle.h"

// A numbered zone with its four corners.
struct Zone {
    int number = 0;
    std::array<ve::Vec2, 4> corners{};
};

// A zone's rectangle with its number in the middle ("Helevetic", size 9). Nothing creates one.
class ZoneRectangle {
public:
    ZoneRectangle(ve::Node* layer, const Zone& zone, const ve::Color4F& color);
    ve::DrawNode* getNode() const { return rectangle_.getNode(); }

private:
    SRectangle rectangle_;
};
