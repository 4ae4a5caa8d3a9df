#pragma once

#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "game/gameplay/buffs/Buff.h"

// One bite of the plant: adds the bite's score, then its calories (a bite that would take satiety
// below the minimum kills the plant by a wasp when its calories are not positive, else holds
// satiety at the minimum), and sends each eaten insect's reward particles to its counter.
class BuffMain : public Buff {
public:
    BuffMain();
    BuffMain(float calories, float scores, Insect* carrier);
    BuffMain(const BuffSettings& settings, Insect* carrier);

    void execute() override;
    void stop() override;
    // Removes only what this buff drew.
    void forceStop() override;

    float* getCalories() { return &calories_; }
    float* getScores() { return &scores_; }
    void setCalories(const float& calories) { calories_ = calories; }
    void setScores(const float& scores) { scores_ = scores; }
    // Listed only when it is worth something (calories or score above 0).
    void addInsect(Insect* insect);
    size_t getInsectsCount() const { return insects_.size(); }
    Insect* getInsect(size_t index) const { return insects_[index].second.get(); }

private:
    void rewardInsect(Insect* insect, ve::Node* parent);

    float calories_ = 0;
    float scores_ = 0;
    std::vector<std::pair<int, ve::RefPtr<Insect>>> insects_;
    std::vector<ve::RefPtr<ve::Node>> drawn_;
};
