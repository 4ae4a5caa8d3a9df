#pragma once

#include <string>

namespace ve {
class Node;
}

// The face of a goal card on the results and game-over screens, drawn on a card node whose first
// child is the card's picture (centred on the node).
namespace GoalCard {

// The goal's title above the middle, fitted to the card, and its level text below, fitted
// between two small stars.
void addGoalRows(ve::Node& card, const std::string& title, const std::string& levelText);
// "+N" with a nectar drop at its right, its foot at height y.
void addReward(ve::Node& card, float amount, float y);
// Where a goal card's reward stands: 10 units above the picture's bottom.
float rewardHeight(const ve::Node& card);

}  // namespace GoalCard
