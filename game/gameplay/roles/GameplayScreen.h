#pragma once

class GameSessionStatistics;
class Plant;

// The gameplay layer as the root scene drives it: the session operations it calls on the screens'
// events, and the figures it reads for the pause, game-over and level results screens.
class GameplayScreen {
public:
    virtual ~GameplayScreen() = default;
    virtual void startNewGameSession(const unsigned& level, bool replay) = 0;
    virtual void restartGame(bool unused) = 0;
    // Starts the level after the session's; false (logged) when that level is Locked or missing.
    virtual bool playNextLevel() = 0;
    virtual void pauseGame() = 0;
    virtual void resumeGame() = 0;
    virtual void exitGame(bool creditBonusNectar) = 0;
    virtual void stopGame() = 0;
    // The current session's statistics; null before the first session.
    virtual GameSessionStatistics* getGameSessionStatistics() = 0;
    virtual Plant* getPlant() = 0;
};
