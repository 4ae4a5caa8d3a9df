#pragma once

namespace host {

// The class paths of the host application's Java side.
inline constexpr const char* kActivityClass = "com/velmora/game/AppActivity";
inline constexpr const char* kUnityAdsClass = "com/velmora/game/UnityAdsJNI";
inline constexpr const char* kGameServicesClass = "com/velmora/game/NativeUtils";

}  // namespace host
