#pragma once

#include "engine/scene/Node.h"

class RText;

// The large nectar balance of the shop and of the pop-up stack: a drop and the spendable nectar,
// refreshed every frame.
class NectarCounter : public ve::Node {
public:
    static NectarCounter* create();
    bool init() override;
    void update(float dt) override;

    RText* getLabel() const { return label_; }

private:
    RText* label_ = nullptr;
};
