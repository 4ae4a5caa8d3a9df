#pragma once

#include "engine/nodes/DrawNode.h"

// The 30 % black rectangle that the developer labels draw behind themselves, of the label's size,
// added to the label's parent the first time the label has something to show.
class DebugBackdrop {
public:
    static constexpr int kZOrder = 4;

    // Draws it (once) behind `label`; nothing while the label has no parent.
    void showBehind(ve::Node& label);
    void hide();
    ve::DrawNode* getNode() const { return node_; }

private:
    ve::DrawNode* node_ = nullptr;
};
