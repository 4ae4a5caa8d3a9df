/*
 * Plays the Java half of the app on the desktop by registering C++ handlers under the Java class
 * names and signatures that the game calls. The handlers cover restarting the program, moving
 * player files aside, a simulated rewarded video, and game services that mostly just log. A video
 * runs as a simulated wait, and its reward goes back through the registry as a native call, either
 * from a thread of its own or from deliverDueRewards. The ad flags, the queued rewards and the
 * recorded scores and achievements are guarded by one mutex, which is not held during native calls
 * made by deliverDueRewards.
 */
#include "services/host/DesktopJavaSide.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "services/common/SimulatedWaits.h"
#include "services/host/JavaClasses.h"

namespace host {
namespace {

constexpr const char* kTag = "java";

// Replaces the running process with a new run of the same executable. The argv entries point into
// the strings of commandLine, which therefore must stay unchanged until execv; the casts are there
// because execv takes non-const pointers.
void executeAgain(const std::vector<std::string>& commandLine) {
    std::vector<char*> argv;
    for (const std::string& argument : commandLine) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    // execv finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);
    // What this process printed must come out before the next one prints.
    std::fflush(nullptr);
    ::execv("/proc/self/exe", argv.data());
    // Reached only on failure, since a successful execv does not return. The old process then
    // carries on.
    ve::Log::error(kTag, "Restart failed: the program could not be executed again: %s",
                   std::strerror(errno));
}

// A missing argument or one of another type reads as an empty string, where std::get alone would
// throw.
std::string stringArg(const JavaArgs& args, size_t index) {
    return index < args.size() && std::holds_alternative<std::string>(args[index])
               ? std::get<std::string>(args[index])
               : std::string();
}

}  // namespace

DesktopJavaSide::DesktopJavaSide(Options options, JavaRegistry& registry)
    : options_(std::move(options)), registry_(registry) {
    // A relaunch function given in the options replaces the real restart and receives the command
    // line instead.
    if (!options_.relaunch) {
        options_.relaunch = executeAgain;
    }
    // The handlers registered by these calls capture this, so they must not outlive the object;
    // the destructor unregisters all three classes.
    registerActivity();
    registerRewardedVideo();
    registerGameServices();
}

DesktopJavaSide::~DesktopJavaSide() {
    registry_.unregisterClass(kActivityClass);
    registry_.unregisterClass(kUnityAdsClass);
    registry_.unregisterClass(kGameServicesClass);
    // Destroying a std::thread that is still joinable ends the program, and the reward threads use
    // registry_ through this, so each one is waited for here.
    for (std::thread& thread : rewardThreads_) {
        thread.join();
    }
}

void DesktopJavaSide::registerActivity() {
    registry_.registerStaticMethod(kActivityClass, "restart", "()V", [this](const JavaArgs&) {
        if (!options_.commandLine) {
            ve::Log::error(kTag, "Restart impossible: the command line is unknown");
            return JavaValue{};
        }
        // The command line is asked for at the moment of the restart, so it can reflect the
        // current state. An empty one cancels the restart without a log line.
        const std::vector<std::string> line = options_.commandLine();
        if (line.empty()) {
            return JavaValue{};
        }
        std::string shown;
        for (const std::string& argument : line) {
            shown += (shown.empty() ? "" : " ") + argument;
        }
        ve::Log::info(kTag, "Restarting the program: %s", shown.c_str());
        // With the default relaunch, control comes back here only when the restart failed.
        options_.relaunch(line);
        return JavaValue{};
    });
    registry_.registerStaticMethod(kActivityClass, "removeUpdaterAndPlayerData", "()V",
                                   [this](const JavaArgs&) {
                                       removePlayerData();
                                       return JavaValue{};
                                   });
}

// Moves the player files aside, but only if the main one, named by the first prefix, exists and
// passes the optional readability check. Otherwise every file stays where it is. The prefix list
// must not be empty, since at(0) throws on an empty one.
void DesktopJavaSide::removePlayerData() const {
    const std::filesystem::path folder = ve::FileUtils::getInstance()->getWritablePath();
    const std::filesystem::path playerFile = folder / (options_.playerFilePrefixes.at(0) + ".data");
    std::error_code error;
    if (!std::filesystem::exists(playerFile, error) ||
        (options_.isReadablePlayerFile && !options_.isReadablePlayerFile(playerFile.string()))) {
        ve::Log::info(kTag, "No readable player file: no player file is moved aside");
        return;
    }
    // The files are collected first and renamed afterwards, because it is unspecified whether a
    // directory iterator sees entries that change while it runs. A folder that cannot be opened
    // gives an empty list.
    std::vector<std::filesystem::path> doomed;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // With the prefix "player", both "player.data" and "player2.data" match.
        // "player.data.1.removed" does not, because it no longer ends in ".data", so files moved
        // aside earlier are not moved again. The length test leaves out a file named just ".data".
        const bool isPlayerFile =
            entry.is_regular_file() && name.size() > 5 &&
            name.compare(name.size() - 5, 5, ".data") == 0 &&
            std::any_of(options_.playerFilePrefixes.begin(), options_.playerFilePrefixes.end(),
                        [&](const std::string& prefix) { return name.rfind(prefix, 0) == 0; });
        if (isPlayerFile) {
            doomed.push_back(entry.path());
        }
    }
    // The version changed: the files are moved aside, never deleted, so the progress can still be
    // recovered.
    for (const auto& path : doomed) {
        const std::filesystem::path aside = asideName(path);
        // A file that cannot be renamed is logged, and the loop goes on with the others.
        std::filesystem::rename(path, aside, error);
        if (error) {
            ve::Log::error(kTag, "Could not move %s aside: %s", path.string().c_str(),
                           error.message().c_str());
        } else {
            ve::Log::info(kTag, "Moved the player file %s aside as %s",
                          path.filename().string().c_str(), aside.filename().string().c_str());
        }
    }
}

// Finds the first free number: "player.data" becomes "player.data.1.removed", or
// "player.data.2.removed" when the first name is taken. The search matters because a rename
// replaces an existing target, which would lose the earlier copy.
std::filesystem::path DesktopJavaSide::asideName(const std::filesystem::path& path) {
    for (int number = 1;; ++number) {
        std::filesystem::path aside = path;
        aside += "." + std::to_string(number) + ".removed";
        if (!std::filesystem::exists(aside)) {
            return aside;
        }
    }
}

// Two flags make up the state of the ads: initialised, and a video playing. The placement id does
// not enter into it, so one playing video makes every placement not ready.
void DesktopJavaSide::registerRewardedVideo() {
    registry_.registerStaticMethod(kUnityAdsClass, "UnityAdsInitialize", "(Ljava/lang/String;Z)V",
                                   [this](const JavaArgs& args) {
                                       std::lock_guard<std::mutex> lock(mutex_);
                                       adsInitialised_ = true;
                                       // The second argument is the boolean (Z) of the signature.
                                       // std::get throws if a caller passes another type.
                                       adsDebugMode_ = std::get<bool>(args[1]);
                                       return JavaValue{};
                                   });
    registry_.registerStaticMethod(kUnityAdsClass, "UnityAdsIsReady", "(Ljava/lang/String;)Z",
                                   [this](const JavaArgs&) {
                                       std::lock_guard<std::mutex> lock(mutex_);
                                       return JavaValue{adsInitialised_ && !videoPlaying_};
                                   });
    registry_.registerStaticMethod(kUnityAdsClass, "UnityAdsShow", "(Ljava/lang/String;)V",
                                   [this](const JavaArgs& args) {
                                       showVideo(stringArg(args, 0));
                                       return JavaValue{};
                                   });
    registry_.registerStaticMethod(kUnityAdsClass, "UnityAdsGetDebugMode", "()Z",
                                   [this](const JavaArgs&) {
                                       std::lock_guard<std::mutex> lock(mutex_);
                                       return JavaValue{adsDebugMode_};
                                   });
    registry_.registerStaticMethod(kUnityAdsClass, "UnityAdsSetDebugMode", "(Z)V",
                                   [this](const JavaArgs& args) {
                                       std::lock_guard<std::mutex> lock(mutex_);
                                       adsDebugMode_ = std::get<bool>(args[0]);
                                       return JavaValue{};
                                   });
    registry_.registerStaticMethod(
        kUnityAdsClass, "UnityAdsGetPlacementState", "(Ljava/lang/String;)Ljava/lang/String;",
        [this](const JavaArgs&) {
            std::lock_guard<std::mutex> lock(mutex_);
            // Tested in this order, so before initialisation the state is "NOT_AVAILABLE"; "READY"
            // matches the case in which UnityAdsIsReady answers true.
            return JavaValue{std::string(!adsInitialised_ ? "NOT_AVAILABLE"
                                         : videoPlaying_  ? "WAITING"
                                                          : "READY")};
        });
    registry_.registerStaticMethod(
        kUnityAdsClass, "UnityAdsGetVersion", "()Ljava/lang/String;",
        [](const JavaArgs&) { return JavaValue{std::string("desktop")}; });
    registry_.registerStaticMethod(kUnityAdsClass, "UnityAdsIsInitialized", "()Z",
                                   [this](const JavaArgs&) {
                                       std::lock_guard<std::mutex> lock(mutex_);
                                       return JavaValue{adsInitialised_};
                                   });
    registry_.registerStaticMethod(kUnityAdsClass, "UnityAdsIsSupported", "()Z",
                                   [](const JavaArgs&) { return JavaValue{true}; });
}

// Starts a simulated video, which ends after rewardedVideoSeconds of game time and then gives its
// reward. A call while the ads are not ready only logs a warning and gives no reward.
void DesktopJavaSide::showVideo(const std::string& placementId) {
    {
        // The test and the setting of videoPlaying_ share one lock, so two calls at the same time
        // cannot both start a video.
        std::lock_guard<std::mutex> lock(mutex_);
        if (!adsInitialised_ || videoPlaying_) {
            ve::Log::warning(kTag, "Rewarded video %s is not ready", placementId.c_str());
            return;
        }
        videoPlaying_ = true;
    }
    ve::Log::info(kTag, "Rewarded video %s playing", placementId.c_str());
    // alive_ is the owner of the wait: once it has expired the function is skipped, so it does not
    // run on a destroyed object.
    services::SimulatedWaits::getInstance().after(
        options_.rewardedVideoSeconds, alive_, [this, placementId] {
            std::lock_guard<std::mutex> lock(mutex_);
            // Cleared before the reward goes out, so a reward callback that asks for readiness
            // already finds the next video available.
            videoPlaying_ = false;
            // On the game timeline the reward is only queued, and the next deliverDueRewards call
            // hands it over on the caller's thread.
            if (options_.rewardsOnGameTimeline) {
                dueRewards_.push_back(placementId);
                return;
            }
            // The thread takes its own copy of placementId, because the finished wait and its
            // captures are soon gone. A callback that needs the mutex waits until this function
            // releases it. The thread is kept for the destructor to join.
            rewardThreads_.emplace_back([this, placementId] {
                registry_.callNativeMethod(kUnityAdsClass, "reward", "(Ljava/lang/String;)V",
                                           {placementId});
            });
        });
}

void DesktopJavaSide::registerGameServices() {
    // Makes a handler that logs a fixed text and does nothing else. It keeps only the pointer, so
    // the text has to be a string literal or something else that lives as long as the
    // registration.
    const auto logOnly = [](const char* what) {
        return [what](const JavaArgs&) {
            ve::Log::info(kTag, "Game services: %s", what);
            return JavaValue{};
        };
    };
    registry_.registerStaticMethod(kGameServicesClass, "isSignedIn", "()Z",
                                   [](const JavaArgs&) { return JavaValue{true}; });
    registry_.registerStaticMethod(kGameServicesClass, "gameServicesSignIn", "()V",
                                   logOnly("sign in"));
    registry_.registerStaticMethod(kGameServicesClass, "gameServicesSignOut", "()V",
                                   logOnly("sign out"));
    registry_.registerStaticMethod(kGameServicesClass, "submitScore", "(Ljava/lang/String;J)V",
                                   [this](const JavaArgs& args) {
                                       const std::string board = stringArg(args, 0);
                                       // J in the signature is a Java long, held here as int64_t;
                                       // any other type in the argument makes std::get throw.
                                       const int64_t score = std::get<int64_t>(args[1]);
                                       ve::Log::info(kTag, "Game services: score %lld to %s",
                                                     static_cast<long long>(score), board.c_str());
                                       std::lock_guard<std::mutex> lock(mutex_);
                                       // Every submission is kept in order, repeated and lower
                                       // scores included.
                                       scores_.emplace_back(board, score);
                                       return JavaValue{};
                                   });
    registry_.registerStaticMethod(
        kGameServicesClass, "unlockAchievement", "(Ljava/lang/String;)V",
        [this](const JavaArgs& args) {
            const std::string id = stringArg(args, 0);
            ve::Log::info(kTag, "Game services: achievement %s unlocked", id.c_str());
            std::lock_guard<std::mutex> lock(mutex_);
            // An achievement is recorded once, at its first unlock; unlocking it again only adds a
            // log line.
            if (std::find(achievements_.begin(), achievements_.end(), id) == achievements_.end()) {
                achievements_.push_back(id);
            }
            return JavaValue{};
        });
    registry_.registerStaticMethod(kGameServicesClass, "incrementAchievement",
                                   "(Ljava/lang/String;I)V", logOnly("achievement incremented"));
    registry_.registerStaticMethod(kGameServicesClass, "showAchievements", "()V",
                                   logOnly("achievements shown"));
    registry_.registerStaticMethod(kGameServicesClass, "showLeaderboards", "()V",
                                   logOnly("leaderboards shown"));
    registry_.registerStaticMethod(kGameServicesClass, "showLeaderboard", "(Ljava/lang/String;)V",
                                   logOnly("leaderboard shown"));
    registry_.registerStaticMethod(kGameServicesClass, "showAd", "()V", logOnly("ad shown"));
    registry_.registerStaticMethod(kGameServicesClass, "hideAd", "()V", logOnly("ad hidden"));
}

// Hands over the rewards queued by finished videos, in the order in which they ended.
void DesktopJavaSide::deliverDueRewards() {
    std::vector<std::string> due;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The queue is emptied under the lock and the calls are made after it is released. A
        // reward callback may ask for the ad state, which locks the same non-recursive mutex and
        // would otherwise deadlock. A reward queued meanwhile waits for the next call.
        due.swap(dueRewards_);
    }
    for (const std::string& placementId : due) {
        registry_.callNativeMethod(kUnityAdsClass, "reward", "(Ljava/lang/String;)V",
                                   {placementId});
    }
}

// Returns a copy made under the lock, so the caller can read it while handlers go on recording.
std::vector<std::string> DesktopJavaSide::unlockedAchievements() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return achievements_;
}

std::vector<std::pair<std::string, int64_t>> DesktopJavaSide::submittedScores() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return scores_;
}

}  // namespace host
