#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "services/host/JavaRegistry.h"

namespace host {

// The host's Java side on the desktop, registered in the Java registry while it lives:
// - the activity: "restart" relaunches the program with the command line built when it comes, and
//   "removeUpdaterAndPlayerData" moves the player's files of the writable folder aside, as
//   "<name>.<n>.removed" with the first free number, so the game starts afresh and nothing is lost
//   (only when the player file is there and readable: the game asks on a version change);
// - the rewarded-video bridge: a video "plays" for a while of game time (SimulatedWaits) and
//   then its reward arrives, as on a phone, on a thread of its own through the native "reward"
//   (in a scripted run on the next tick, on the main thread: see rewardsOnGameTimeline);
// - the game-services helper: unlocked achievements and submitted scores are recorded and logged.
class DesktopJavaSide {
public:
    struct Options {
        // The program and its arguments for the relaunch, built when the restart comes; an empty
        // line refuses the restart (the builder says why).
        std::function<std::vector<std::string>()> commandLine;
        // Replaces the running program; the default executes the command line again.
        std::function<void(const std::vector<std::string>&)> relaunch;
        // Files of the writable folder whose names start with one of these and end with ".data".
        std::vector<std::string> playerFilePrefixes{"PlayerData", "PlayerAchievements"};
        // Whether the player file (the first prefix + ".data") can be read. When it is missing or
        // unreadable the removal moves nothing: the game keeps an unreadable file aside by itself,
        // and the achievements and the accounts' copies stay. Unset: every file counts readable.
        std::function<bool(const std::string& path)> isReadablePlayerFile;
        float rewardedVideoSeconds = 2.0f;
        // A scripted run: a reward waits for deliverDueRewards() after its wait has ended instead
        // of a thread of its own, so it lands at the same game time run after run.
        bool rewardsOnGameTimeline = false;
    };

    explicit DesktopJavaSide(Options options, JavaRegistry& registry = JavaRegistry::getInstance());
    ~DesktopJavaSide();
    DesktopJavaSide(const DesktopJavaSide&) = delete;
    DesktopJavaSide& operator=(const DesktopJavaSide&) = delete;

    std::vector<std::string> unlockedAchievements() const;
    std::vector<std::pair<std::string, int64_t>> submittedScores() const;
    // The rewards whose wait has ended, delivered through the native "reward" on this thread.
    void deliverDueRewards();

private:
    void registerActivity();
    void registerRewardedVideo();
    void registerGameServices();
    void removePlayerData() const;
    static std::filesystem::path asideName(const std::filesystem::path& path);
    void showVideo(const std::string& placementId);

    Options options_;
    JavaRegistry& registry_;
    mutable std::mutex mutex_;
    bool adsInitialised_ = false;
    bool adsDebugMode_ = false;
    bool videoPlaying_ = false;
    std::vector<std::string> achievements_;
    std::vector<std::pair<std::string, int64_t>> scores_;
    std::vector<std::thread> rewardThreads_;
    std::vector<std::string> dueRewards_;
    // Waits on the game clock that end after this side has gone do nothing.
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace host
