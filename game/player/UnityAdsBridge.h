#pragma once

#include <memory>

namespace ve {
class MainThreadQueue;
}

// The rest of the host's rewarded-video bridge class beside UnityAdsIsReady and UnityAdsShow:
// each wrapper calls the static Java method of the same name and, when it cannot be found, logs
// "Failed to find static method of " and the method's name and yields false, an empty text or
// nothing. Texts are new buffers that the caller frees with delete[].
extern "C" {
// "UnityAdsInitialize", "(Ljava/lang/String;Z)V": the ad network's game id and the test flag.
void UnityAdsInit(const char* gameId, bool testMode);
bool UnityAdsGetDebugMode();
char* UnityAdsGetPlacementState(const char* placementId);
char* UnityAdsGetVersion();
bool UnityAdsIsInitialized();
bool UnityAdsIsSupported();
void UnityAdsSetDebugMode(bool debugMode);
}

// The bridge's native "reward", called by the Java side on a thread of its own when a rewarded
// video was watched to the end. It logs the placement and hands it to the main thread, where the
// root scene rewards the player; a reward that finds no root scene (during loading) is dropped.
class UnityAdsReward {
public:
    // Registers the native method with the queue of main-thread functions it posts to; once that
    // queue's scheduler is gone, a late reward is dropped.
    static void registerNative(std::shared_ptr<ve::MainThreadQueue> mainThread);
};
