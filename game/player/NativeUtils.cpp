/*
 * Forwards game-service and ad actions to static methods of one Java class through JniHelpers,
 * where the argument types decide the signature looked up. No state is kept here, and isSignedIn
 * is the one call that brings back an answer.
 */
#include "game/player/NativeUtils.h"

#include "game/player/JniHelpers.h"
#include "services/host/JavaClasses.h"

namespace {

const char* const kClass = host::kGameServicesClass;

}  // namespace

// Also false when the Java method is not found.
bool NativeUtils::isSignedIn() {
    return JniHelpers::jniCommonBoolCall("isSignedIn", kClass);
}

void NativeUtils::signIn() {
    // The lookup goes by this string, which differs from the C++ name here and in signOut.
    JniHelpers::jniCommonVoidCall("gameServicesSignIn", kClass);
}

void NativeUtils::signOut() {
    JniHelpers::jniCommonVoidCall("gameServicesSignOut", kClass);
}

void NativeUtils::submitScore(const char* leaderboardId, long score) {
    JniHelpers::jniCommonVoidCall("submitScore", kClass, leaderboardId, score);
}

void NativeUtils::unlockAchievement(const char* achievementId) {
    JniHelpers::jniCommonVoidCall("unlockAchievement", kClass, achievementId);
}

void NativeUtils::incrementAchievement(const char* achievementId, int numSteps) {
    JniHelpers::jniCommonVoidCall("incrementAchievement", kClass, achievementId, numSteps);
}

void NativeUtils::showAchievements() {
    JniHelpers::jniCommonVoidCall("showAchievements", kClass);
}

void NativeUtils::showLeaderboards() {
    JniHelpers::jniCommonVoidCall("showLeaderboards", kClass);
}

void NativeUtils::showLeaderboard(const char* leaderboardId) {
    JniHelpers::jniCommonVoidCall("showLeaderboard", kClass, leaderboardId);
}

void NativeUtils::initAd() {}

void NativeUtils::showAd() {
    JniHelpers::jniCommonVoidCall("showAd", kClass);
}

void NativeUtils::hideAd() {
    JniHelpers::jniCommonVoidCall("hideAd", kClass);
}
