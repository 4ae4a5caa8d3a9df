#pragma once

#include "engine/nodes/Label.h"

// The developer's nectar label: the total and its last change ("95GC -5"), refreshed only when
// the total changes. The UI layers show it when the current mode's developer switch asks for it.
class GameCurrencyWithHistoryWidget : public ve::Node {
public:
    static GameCurrencyWithHistoryWidget* create();
    bool init() override;
    void update(float dt) override;
    const std::string& getText() const { return label_->getString(); }

private:
    ve::Label* label_ = nullptr;
    int shownTotal_ = 0;
};
