#pragma once

#include <map>

#include "game/ui/screens/PlayerLevelData.h"

// Which entries of a friends' leaderboard the ladder draws: the top ten and, when the player
// ranks lower, the player with the neighbours just above and below.
class FriendsLadderRows {
public:
    using Entries = std::map<unsigned, PlayerLevelData>;  // by rank, ascending

    static constexpr unsigned kTop = 10;

    // `ownRank` 0: the player is not on the board. A chosen rank the answer lacks is skipped.
    static Entries choose(const Entries& answer, unsigned ownRank);
};
