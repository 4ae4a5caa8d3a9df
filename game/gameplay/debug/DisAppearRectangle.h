#pragma once

#include "game/gameplay/debug/SRectangle.h"

// A rectangle that fades out over the given seconds and is then removed (`DisAppearDone`).
// Nothing in the game creates one.
class DisAppearRectangle {
public:
    DisAppearRectangle(ve::Node* layer, const ve::Vec2& from, const ve::Vec2& to,
                       const ve::Color4F& color, float seconds);
    ve::DrawNode* getNode() const { return rectangle_.getNode(); }

private:
    SRectangle rectangle_;
};
