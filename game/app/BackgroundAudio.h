#pragma once

#include <vector>

// Pausing the game's sounds while the application is in the background.
class BackgroundAudio {
public:
    // Pauses every playing sound and remembers it. A sound the game had paused itself is left
    // out, so it stays paused on return.
    static void pauseAfterPauseGame();
    // Resumes the remembered sounds (one that has gone meanwhile is ignored) and forgets them.
    static void resumeAfterResumeGame();

    static const std::vector<int>& getPausedIds() { return pausedIds_; }
    static void resetInstance() { pausedIds_.clear(); }

private:
    inline static std::vector<int> pausedIds_;
};
