#pragma once

// What rewards the player after a rewarded video: the root scene, found among the running
// scene's children by the video bridge.
class RewardedVideoReceiver {
public:
    virtual void rewardPlayer(const char* placementId) = 0;

protected:
    ~RewardedVideoReceiver() = default;
};
