#pragma once

#include <string>

// The store's game services (achievements and leaderboards), reached through the host's Java
// helper class of the same name. Without that class every call does nothing.
class NativeUtils {
public:
    static bool isSignedIn();
    static void signIn();
    static void signOut();
    static void submitScore(const char* leaderboardId, long score);
    static void unlockAchievement(const char* achievementId);
    static void incrementAchievement(const char* achievementId, int numSteps);
    static void showAchievements();
    static void showLeaderboards();
    static void showLeaderboard(const char* leaderboardId);
    static void initAd();
    static void showAd();
    static void hideAd();
};
