#pragma once

#include "engine/nodes/Label.h"

// A plain developer label with the nectar total and " GC", refreshed every step.
class GameCurrencyWidget : public ve::Node {
public:
    static GameCurrencyWidget* create();
    bool init() override;
    void update(float dt) override;
    const std::string& getText() const { return label_->getString(); }

private:
    ve::Label* label_ = nullptr;
};
