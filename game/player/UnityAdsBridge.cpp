/*
 * Carries calls in both directions between the game and the Java side. Each outgoing wrapper looks
 * its static method up again by name and signature, then invokes it through the registry. The
 * incoming reward copies its placement id into a string and posts it, so the running scene is
 * searched on the main thread and not on the caller's.
 */
#include "game/player/UnityAdsBridge.h"

#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/RunningSceneChild.h"
#include "engine/scheduler/MainThreadQueue.h"
#include "game/player/RewardedVideoReceiver.h"
#include "services/host/JavaClasses.h"
#include "services/host/JavaRegistry.h"

namespace {

constexpr const char* kTag = "UnityAdsJNI";
constexpr const char* kRewardSignature = "(Ljava/lang/String;)V";

std::optional<host::StaticMethodInfo> findMethod(const char* method, const char* signature) {
    host::StaticMethodInfo info;
    if (!host::JavaRegistry::getInstance().getStaticMethodInfo(info, host::kUnityAdsClass, method,
                                                               signature)) {
        ve::Log::debug(kTag, "Failed to find static method of %s", method);
        return std::nullopt;
    }
    return info;
}

bool callBool(const char* method) {
    const auto info = findMethod(method, "()Z");
    // The && stops at an empty optional, so a method that was not found reads as false and is
    // never dereferenced.
    return info && host::JavaRegistry::getInstance().callStaticBooleanMethod(*info);
}

// Copies the terminator along with the text, so an empty text is still a one-byte buffer and not
// null.
char* newText(const std::string& text) {
    auto* buffer = new char[text.size() + 1];
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return buffer;
}

char* callText(const char* method, const char* signature, const host::JavaArgs& args) {
    const auto info = findMethod(method, signature);
    return newText(info ? host::JavaRegistry::getInstance().callStaticStringMethod(*info, args)
                        : std::string());
}

void rewardOnMainThread(const std::string& placementId) {
    // The receiver is looked up when the posted function runs, so after a change of scene the
    // reward goes to the scene running by then.
    auto* receiver = ve::findRunningSceneChild<RewardedVideoReceiver>();
    if (receiver == nullptr) {
        ve::Log::debug(kTag, "gameScene is still NULL");
        return;
    }
    receiver->rewardPlayer(placementId.c_str());
}

}  // namespace

void UnityAdsInit(const char* gameId, bool testMode) {
    if (const auto info = findMethod("UnityAdsInitialize", "(Ljava/lang/String;Z)V")) {
        // Null becomes empty text, because building a std::string from a null pointer is
        // undefined.
        host::JavaRegistry::getInstance().callStaticVoidMethod(
            *info, {std::string(gameId != nullptr ? gameId : ""), testMode});
    }
}

bool UnityAdsGetDebugMode() {
    return callBool("UnityAdsGetDebugMode");
}

char* UnityAdsGetPlacementState(const char* placementId) {
    return callText("UnityAdsGetPlacementState", "(Ljava/lang/String;)Ljava/lang/String;",
                    {std::string(placementId != nullptr ? placementId : "")});
}

char* UnityAdsGetVersion() {
    return callText("UnityAdsGetVersion", "()Ljava/lang/String;", {});
}

bool UnityAdsIsInitialized() {
    return callBool("UnityAdsIsInitialized");
}

bool UnityAdsIsSupported() {
    return callBool("UnityAdsIsSupported");
}

void UnityAdsSetDebugMode(bool debugMode) {
    if (const auto info = findMethod("UnityAdsSetDebugMode", "(Z)V")) {
        host::JavaRegistry::getInstance().callStaticVoidMethod(*info, {debugMode});
    }
}

void UnityAdsReward::registerNative(std::shared_ptr<ve::MainThreadQueue> mainThread) {
    host::JavaRegistry::getInstance().registerNativeMethod(
        host::kUnityAdsClass, "reward", kRewardSignature,
        [mainThread = std::move(mainThread)](const host::JavaArgs& args) {
            const std::string placementId = std::get<std::string>(args.at(0));
            ve::Log::debug(kTag, "placement id = %s", placementId.c_str());
            mainThread->post([placementId] { rewardOnMainThread(placementId); });
            return host::JavaValue{};
        });
}
