#pragma once

// Installs the readers through which the player's progress reads the session's statistics and
// the insects in gameplay events (GameplayFacts).
class GameplayFactsReaders {
public:
    static void install();
};
