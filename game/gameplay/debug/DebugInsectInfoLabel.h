#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "game/gameplay/debug/DebugBackdrop.h"

class Insect;

// The developer's label with the selected insect's order, last step length and wait time, at the
// bottom-right corner; it holds the insect so that a removed insect cannot leave it dangling.
class DebugInsectInfoLabel : public ve::Node {
public:
    static constexpr int kZOrder = 5;

    static DebugInsectInfoLabel* create();
    bool init() override;

    // Null empties the text and hides the backdrop.
    void setInsect(Insect* insect);
    Insect* getInsect() const { return insect_.get(); }
    const std::string& getText() const { return label_->getString(); }
    void update(float dt) override;

private:
    ve::Label* label_ = nullptr;
    ve::RefPtr<Insect> insect_;
    DebugBackdrop backdrop_;
};
