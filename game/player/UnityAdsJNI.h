#pragma once

// The native side of the host's rewarded-video bridge class: each wrapper calls the static Java
// method of the same name. When the method cannot be found it logs "Failed to find static method
// of " and the method's name and yields false or nothing.
extern "C" {
// "(Ljava/lang/String;)Z": whether the placement has a video ready.
bool UnityAdsIsReady(const char* placementId);
// "(Ljava/lang/String;)V": shows the placement's video.
void UnityAdsShow(const char* placementId);
}
