#pragma once

#include "game/gameplay/insects/SpawnPlayerData.h"

// What spawning asks of the player, answered by the player's saved state (`PlayerDataManager`);
// while there is no player data, the unwired answers of `SpawnPlayerData`.
SpawnPlayerData sessionPlayerData();
