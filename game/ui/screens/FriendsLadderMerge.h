#pragma once

#include "game/player/LevelProgressData.h"
#include "game/ui/screens/PlayerLevelData.h"

struct LevelData;

// Takes the player's own leaderboard entry into the level's record, so a level won on another
// device counts here, without lowering anything the record holds better.
class FriendsLadderMerge {
public:
    // False, with a log line, when the entry has no time above 0 or no score: nothing changes.
    static bool mergeOwnEntry(LevelProgressData& record, const PlayerLevelData& entry,
                              const LevelData& level);
};
