/*
 * Forwards two calls to the Java ad class, looking the method up by name and JNI signature each
 * time. A failed lookup ends the call before anything reaches Java, so UnityAdsIsReady answers
 * false and UnityAdsShow does nothing.
 */
#include "game/player/UnityAdsJNI.h"

#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "services/host/JavaClasses.h"
#include "services/host/JavaRegistry.h"

namespace {
constexpr const char* kTag = "UnityAdsJNI";

std::optional<host::StaticMethodInfo> findMethod(const char* method, const char* signature) {
    host::StaticMethodInfo info;
    if (!host::JavaRegistry::getInstance().getStaticMethodInfo(info, host::kUnityAdsClass, method,
                                                               signature)) {
        ve::Log::debug(kTag, "Failed to find static method of %s", method);
        return std::nullopt;
    }
    return info;
}

// Gives the one-string argument list that both signatures ask for. A null id is sent as empty
// text, because building a std::string from a null pointer is undefined.
host::JavaArgs placementArgument(const char* placementId) {
    return {std::string(placementId != nullptr ? placementId : "")};
}
}  // namespace

bool UnityAdsIsReady(const char* placementId) {
    const auto info = findMethod("UnityAdsIsReady", "(Ljava/lang/String;)Z");
    return info && host::JavaRegistry::getInstance().callStaticBooleanMethod(
                       *info, placementArgument(placementId));
}

void UnityAdsShow(const char* placementId) {
    if (const auto info = findMethod("UnityAdsShow", "(Ljava/lang/String;)V")) {
        host::JavaRegistry::getInstance().callStaticVoidMethod(*info,
                                                               placementArgument(placementId));
    }
}
