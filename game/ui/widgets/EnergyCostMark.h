#pragma once

#include "engine/scene/Node.h"

class RText;
namespace ve {
class Sprite;
}

// The energy a start costs, shown by a start button: "-1" and a water drop just right of it.
class EnergyCostMark : public ve::Node {
public:
    static EnergyCostMark* create();
    bool init() override;

    RText* getText() const { return text_; }
    ve::Sprite* getDrop() const { return drop_; }

private:
    RText* text_ = nullptr;
    ve::Sprite* drop_ = nullptr;
};
