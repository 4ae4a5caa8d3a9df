#pragma once

#include <map>
#include <string>

#include "engine/nodes/Label.h"
#include "game/gameplay/debug/DebugBackdrop.h"

// The developer's label with the spawning formula variables, one "name: value" line each in name
// order, at the bottom-left corner.
class DebugInsectsRespawnVariablesLabel : public ve::Node {
public:
    static constexpr int kZOrder = 5;

    static DebugInsectsRespawnVariablesLabel* create();
    bool init() override;

    void updateVariables(const std::map<std::string, float>& variables);
    const std::string& getText() const { return label_->getString(); }

private:
    ve::Label* label_ = nullptr;
    DebugBackdrop backdrop_;
};
