/*
 * Calls the desktop Java side the way native code calls Java, by looking up static methods in a
 * JavaRegistry by class, name and signature, and checks what each call leaves behind. The effects
 * show in the files of a test folder, in the line handed to the relaunch callback, in the "reward"
 * native method and in the side's own records. Video time passes only when a test updates the
 * SimulatedWaits singleton, which is shared by the whole process and so is reset around the tests.
 * A side must exist before a method is looked up, since its methods leave the registry with it.
 */
#include "services/host/DesktopJavaSide.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "BackendTestFolder.h"
#include "engine/base/Log.h"
#include "services/common/SimulatedWaits.h"
#include "services/host/JavaClasses.h"

namespace {

using host::JavaArgs;
using host::JavaValue;
using host::StaticMethodInfo;

// The callbacks given to the side capture this fixture, so the side must not outlive the members
// they use. Being declared last, side_ would also be destroyed first.
class DesktopJavaSideTest : public ::testing::Test {
protected:
    // The waits are reset before the side is made, so no wait or time from an earlier test reaches
    // it.
    DesktopJavaSideTest() {
        services::SimulatedWaits::resetInstance();
        makeSide(false);
    }
    // The side goes before the waits it was made with are reset. Destroying it joins a reward
    // thread that may still run, so no reward can arrive during the rest of the teardown.
    ~DesktopJavaSideTest() override {
        side_.reset();
        services::SimulatedWaits::resetInstance();
    }

    // The old side is destroyed before the new one is constructed. A plain assignment would do it
    // the other way round, and the old side's destructor would take its methods out of the
    // registry after the new side had registered the same names.
    void makeSide(bool rewardsOnGameTimeline) {
        side_.reset();
        host::DesktopJavaSide::Options options;
        // nextLine_ is read when the side asks, not when the options are filled in, so a test can
        // change the line after the side exists. The counter tells a line that was asked for and
        // refused from one never asked for.
        options.commandLine = [this] {
            ++linesBuilt_;
            return nextLine_;
        };
        options.relaunch = [this](const std::vector<std::string>& line) { relaunched_ = line; };
        options.rewardsOnGameTimeline = rewardsOnGameTimeline;
        // Judges a file by its first word: only "garbled" is unreadable. A missing file leaves the
        // text empty and so counts as readable here, which means the side itself has to notice
        // that there is no file.
        options.isReadablePlayerFile = [](const std::string& path) {
            std::ifstream file(path);
            std::string text;
            file >> text;
            return text != "garbled";
        };
        side_ = std::make_unique<host::DesktopJavaSide>(options, registry_);
    }

    // Initialising comes first because the placement is not ready before it. On return the video's
    // wait has begun, and no game time has passed.
    void startVideo() {
        registry_.callStaticVoidMethod(
            method(host::kUnityAdsClass, "UnityAdsInitialize", "(Ljava/lang/String;Z)V"),
            {std::string("game-id"), false});
        registry_.callStaticVoidMethod(
            method(host::kUnityAdsClass, "UnityAdsShow", "(Ljava/lang/String;)V"),
            {std::string("rewardedVideo")});
    }

    // A function that returns a value cannot use ASSERT_TRUE, so a failed lookup marks the test as
    // failed, names the method and still returns the info as it is.
    StaticMethodInfo method(const char* className, const char* name, const char* signature) {
        StaticMethodInfo info;
        EXPECT_TRUE(registry_.getStaticMethodInfo(info, className, name, signature)) << name;
        return info;
    }

    BackendTestFolder folder_;
    host::JavaRegistry registry_;
    std::vector<std::string> nextLine_{"velmora", "--writable", "/tmp/x"};
    int linesBuilt_ = 0;
    std::vector<std::string> relaunched_;
    std::unique_ptr<host::DesktopJavaSide> side_;
};

TEST_F(DesktopJavaSideTest, RemovingThePlayerDataMovesItAsideAndLeavesOtherFiles) {
    for (const char* name :
         {"PlayerData.data", "PlayerAchievements.data", "PlayerDataplayer-2.data",
          "PlayerAchievementsplayer-2.data", "PlayerData.data.tmp", "Other.data"}) {
        std::ofstream(folder_.file(name)) << name;
    }
    const auto remove = method(host::kActivityClass, "removeUpdaterAndPlayerData", "()V");
    registry_.callStaticVoidMethod(remove);
    // The name with number 1 is taken by now, so the second removal has to choose number 2 instead
    // of replacing the earlier copy.
    std::ofstream(folder_.file("PlayerData.data")) << "second";
    registry_.callStaticVoidMethod(remove);

    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.file(""))) {
        left.push_back(entry.path().filename().string());
    }
    // A directory iterator gives entries in no fixed order, so they are sorted before the
    // comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Other.data", "PlayerAchievements.data.1.removed",
                                              "PlayerAchievementsplayer-2.data.1.removed",
                                              "PlayerData.data.1.removed",
                                              "PlayerData.data.2.removed", "PlayerData.data.tmp",
                                              "PlayerDataplayer-2.data.1.removed"}));
    // The content tells the two copies apart: number 1 must still hold the text of the first
    // round, not "second".
    std::ifstream first(folder_.file("PlayerData.data.1.removed"));
    std::string kept;
    first >> kept;
    EXPECT_EQ(kept, "PlayerData.data");
}

// Only a readable player file tells of a version change: without one, or with an unreadable one
// (which the game keeps aside by itself), the achievements and the accounts' copies stay.
TEST_F(DesktopJavaSideTest, WithoutAReadablePlayerFileNothingIsMovedAside) {
    // The cast gives both elements the type const char*. A bare nullptr beside a string literal
    // would leave the loop's list without a single element type.
    for (const char* playerFile : {static_cast<const char*>(nullptr), "garbled"}) {
        SCOPED_TRACE(playerFile ? playerFile : "no player file");
        // Both passes share one folder, so the player file is cleared first; removing a file that
        // does not exist is no error.
        std::filesystem::remove(folder_.file("PlayerData.data"));
        if (playerFile) {
            std::ofstream(folder_.file("PlayerData.data")) << playerFile;
        }
        for (const char* name : {"PlayerAchievements.data", "PlayerDataplayer-2.data"}) {
            std::ofstream(folder_.file(name)) << name;
        }
        // A new capture for each pass, so the message has to come from this pass's call.
        ve::ScopedLogCapture log;
        registry_.callStaticVoidMethod(
            method(host::kActivityClass, "removeUpdaterAndPlayerData", "()V"));
        EXPECT_TRUE(log.contains("No readable player file: no player file is moved aside"));
        for (const auto& entry : std::filesystem::directory_iterator(folder_.file(""))) {
            EXPECT_EQ(entry.path().string().find(".removed"), std::string::npos) << entry.path();
        }
        // The garbled file must still be in its place, and no player file may appear where there
        // was none.
        EXPECT_EQ(std::filesystem::exists(folder_.file("PlayerData.data")), playerFile != nullptr);
    }
}

TEST_F(DesktopJavaSideTest, RestartRelaunchesWithTheLineBuiltWhenItComes) {
    const auto restart = method(host::kActivityClass, "restart", "()V");
    // Changed after the side was made and after the lookup, so a match below shows that the line
    // was built during the call.
    nextLine_ = {"velmora", "--seconds", "3", "--restarts", "1"};
    registry_.callStaticVoidMethod(restart);
    EXPECT_EQ(relaunched_, nextLine_);
    EXPECT_EQ(linesBuilt_, 1);

    relaunched_.clear();
    nextLine_.clear();
    ve::ScopedLogCapture log;
    registry_.callStaticVoidMethod(restart);
    EXPECT_TRUE(relaunched_.empty()) << "an empty line refuses the restart";
    // The count rises from 1 to 2 although nothing was relaunched: the side asked for the line,
    // found it empty and stopped there.
    EXPECT_EQ(linesBuilt_, 2);
    EXPECT_FALSE(log.contains("Restarting"));
}

// The real relaunch: a failed execution and an unknown command line are error lines, and the
// program goes on.
TEST(DesktopJavaSideRelaunchTest, AFailedOrImpossibleRestartIsAnErrorLine) {
    services::SimulatedWaits::resetInstance();
    struct Row {
        std::function<std::vector<std::string>()> commandLine;
        const char* line;
    };
    const Row rows[] = {
        // One argument longer than the system takes: execv fails with E2BIG and returns.
        {[] {
             // Linux limits a single argument to 32 pages, which is 131072 bytes with 4 KiB pages,
             // so 200'000 characters are too many. A successful execv would never return to this
             // test.
             return std::vector<std::string>{"velmora", std::string(200'000, 'x')};
         },
         "Restart failed: the program could not be executed again: Argument list too long"},
        {nullptr, "Restart impossible: the command line is unknown"},
    };
    for (const Row& row : rows) {
        host::JavaRegistry registry;
        host::DesktopJavaSide::Options options;
        // Only the command line is set. The relaunch callback stays empty, so the side uses its
        // own relaunch, and the row with nullptr gives an empty function for the command line too.
        options.commandLine = row.commandLine;
        host::DesktopJavaSide side(options, registry);
        StaticMethodInfo restart;
        ASSERT_TRUE(registry.getStaticMethodInfo(restart, host::kActivityClass, "restart", "()V"));
        ve::ScopedLogCapture log;
        registry.callStaticVoidMethod(restart);
        EXPECT_TRUE(log.contains(row.line)) << row.line;
    }
}

TEST_F(DesktopJavaSideTest, RewardedVideoRewardArrivesOnAnotherThreadAfterGameTime) {
    // The reward thread writes the two plain variables before it sets this flag, and the test
    // reads them only after seeing the flag, so they need no lock.
    std::atomic<bool> rewarded{false};
    std::thread::id rewardThread;
    std::string placement;
    registry_.registerNativeMethod(host::kUnityAdsClass, "reward", "(Ljava/lang/String;)V",
                                   [&](const JavaArgs& args) {
                                       placement = std::get<std::string>(args[0]);
                                       rewardThread = std::this_thread::get_id();
                                       rewarded = true;
                                       return JavaValue{};
                                   });
    const auto isReady = method(host::kUnityAdsClass, "UnityAdsIsReady", "(Ljava/lang/String;)Z");
    EXPECT_FALSE(registry_.callStaticBooleanMethod(isReady, {std::string("rewardedVideo")}));
    registry_.callStaticVoidMethod(
        method(host::kUnityAdsClass, "UnityAdsInitialize", "(Ljava/lang/String;Z)V"),
        {std::string("game-id"), false});
    EXPECT_TRUE(registry_.callStaticBooleanMethod(isReady, {std::string("rewardedVideo")}));

    registry_.callStaticVoidMethod(
        method(host::kUnityAdsClass, "UnityAdsShow", "(Ljava/lang/String;)V"),
        {std::string("rewardedVideo")});
    EXPECT_FALSE(registry_.callStaticBooleanMethod(isReady, {std::string("rewardedVideo")}));
    services::SimulatedWaits::getInstance().update(1.9f);
    // Gives a reward that wrongly came at 1.9 s the time to arrive from its thread before the
    // check.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(rewarded) << "the video plays on the game clock";

    services::SimulatedWaits::getInstance().update(0.1f);
    // The last 0.1 s completes the 2 s video, but the thread needs real time to deliver. The loop
    // waits at most 200 times 5 ms, about one second, and stops as soon as the flag is set.
    for (int i = 0; i < 200 && !rewarded; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(rewarded);
    side_.reset();  // joins the reward thread
    EXPECT_EQ(placement, "rewardedVideo");
    EXPECT_NE(rewardThread, std::this_thread::get_id());
}

// A scripted run: the reward waits for the tick after its wait and comes on the caller's thread.
TEST_F(DesktopJavaSideTest, OnTheGameTimelineTheRewardIsDeliveredByTheNextTick) {
    // The fixture's constructor made a side that rewards from a thread; this one replaces it
    // before the video starts.
    makeSide(true);
    std::vector<std::thread::id> rewards;
    registry_.registerNativeMethod(host::kUnityAdsClass, "reward", "(Ljava/lang/String;)V",
                                   [&](const JavaArgs&) {
                                       rewards.push_back(std::this_thread::get_id());
                                       return JavaValue{};
                                   });
    startVideo();
    side_->deliverDueRewards();
    services::SimulatedWaits::getInstance().update(1.9f);
    side_->deliverDueRewards();
    EXPECT_TRUE(rewards.empty()) << "the video still plays";
    services::SimulatedWaits::getInstance().update(0.1f);
    EXPECT_TRUE(rewards.empty()) << "the wait's end only queues the reward";
    const auto isReady = method(host::kUnityAdsClass, "UnityAdsIsReady", "(Ljava/lang/String;)Z");
    // The placement is ready again once the wait has ended, even though its reward is still
    // queued.
    EXPECT_TRUE(registry_.callStaticBooleanMethod(isReady, {std::string("rewardedVideo")}));
    side_->deliverDueRewards();
    // The second call must find the queue empty, so that one video gives exactly one reward.
    side_->deliverDueRewards();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0], std::this_thread::get_id());
}

TEST_F(DesktopJavaSideTest, GameServicesRecordAchievementsAndScores) {
    const auto unlock =
        method(host::kGameServicesClass, "unlockAchievement", "(Ljava/lang/String;)V");
    registry_.callStaticVoidMethod(unlock, {std::string("ach-10-levels")});
    // Unlocking the same achievement again must not add a second entry.
    registry_.callStaticVoidMethod(unlock, {std::string("ach-10-levels")});
    // The score is above the 32-bit range, so it shows that the "J" argument keeps 64 bits: cut to
    // 32 bits, 5'000'000'000 would become 705'032'704.
    registry_.callStaticVoidMethod(
        method(host::kGameServicesClass, "submitScore", "(Ljava/lang/String;J)V"),
        {std::string("total"), int64_t{5'000'000'000}});
    EXPECT_EQ(side_->unlockedAchievements(), std::vector<std::string>{"ach-10-levels"});
    ASSERT_EQ(side_->submittedScores().size(), 1u);
    EXPECT_EQ(side_->submittedScores()[0].second, 5'000'000'000);
}

// The registry belongs to the fixture and lives on, so the lookup can still be made and has to
// fail.
TEST_F(DesktopJavaSideTest, MethodsAreGoneWithTheSide) {
    side_.reset();
    StaticMethodInfo info;
    EXPECT_FALSE(registry_.getStaticMethodInfo(info, host::kActivityClass, "restart", "()V"));
}

}  // namespace
