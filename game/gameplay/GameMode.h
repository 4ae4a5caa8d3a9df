#pragma once

// The kind of a session: the player's newest opened level, or a replay of an earlier one.
enum class GameMode { Sprint = 0, Level = 1 };
