#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <vector>

namespace {

using Clock = ve::FramePacer::Clock;
using Path = ve::FramePacer::Path;
using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr Clock::duration kInterval = microseconds(16'667);

// A window over a fake clock: a frame works for its time, then its swap waits for the next
// vertical blank when the driver honours the interval it was given.
struct FakeWindow {
    bool intervalAccepted;
    bool intervalHonoured;
    Clock::time_point now{};
    int swapInterval = 0;
    int intervalRequests = 0;
    int sleeps = 0;
    std::vector<Clock::time_point> frameEnds;
    std::vector<int> sleptFrames;

    ve::FramePacer pacer{ve::FramePacer::Hooks{[this] { return now; },
                                               [this](Clock::time_point deadline) {
                                                   ++sleeps;
                                                   sleptFrames.push_back(
                                                       static_cast<int>(frameEnds.size()));
                                                   now = std::max(now, deadline);
                                               },
                                               [this](int interval) {
                                                   ++intervalRequests;
                                                   if (intervalAccepted) {
                                                       swapInterval = interval;
                                                   }
                                                   return intervalAccepted;
                                               }}};

    void frame(Clock::duration work, bool paced, bool shown) {
        now += work;
        if (shown && intervalHonoured && swapInterval == 1) {
            const auto blanks = now.time_since_epoch() / kInterval + 1;
            now = Clock::time_point(kInterval * blanks);
        }
        pacer.afterFrame(kInterval, paced, shown);
        frameEnds.push_back(now);
    }
};

struct PacingRow {
    const char* name;
    bool intervalAccepted;
    bool intervalHonoured;
    bool paced;
    bool shown;
    Path path;
    // The frame that sleeps first (-1: none sleeps).
    int firstSleptFrame;
    // Seconds from the start to the end of the last frame, within one frame.
    double span;
};

void PrintTo(const PacingRow& row, std::ostream* out) {
    *out << row.name;
}

class FramePacerTest : public ::testing::TestWithParam<PacingRow> {};

// 120 frames of 3 ms of work: paced, they span 2 s (less the frames before the pacing starts);
// unpaced, only their work.
TEST_P(FramePacerTest, OneHundredTwentyShortFrames) {
    const PacingRow& row = GetParam();
    FakeWindow window{row.intervalAccepted, row.intervalHonoured};
    for (int frame = 0; frame < 120; ++frame) {
        window.frame(milliseconds(3), row.paced, row.shown);
    }
    EXPECT_EQ(window.pacer.path(), row.path);
    EXPECT_EQ(window.intervalRequests, row.paced ? 1 : 0) << "vsync is asked for once";
    const auto span = window.frameEnds.back() - Clock::time_point{};
    EXPECT_NEAR(std::chrono::duration<double>(span).count(), row.span, 1.0 / 60);
    if (row.firstSleptFrame < 0) {
        EXPECT_EQ(window.sleeps, 0);
    } else {
        ASSERT_FALSE(window.sleptFrames.empty());
        EXPECT_EQ(window.sleptFrames.front(), row.firstSleptFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FramePacerTest,
    ::testing::Values(PacingRow{"VsyncHolds", true, true, true, true, Path::Vsync, -1, 2.0},
                      // The first capped frame starts the schedule; the second sleeps.
                      PacingRow{"Refused", false, false, true, true, Path::SleepCap, 1, 2.0},
                      // Detected over the 30 frames after the one that asked for vsync: 32 frames
                      // of work, then 88 intervals.
                      PacingRow{"Ignored", true, false, true, true, Path::SleepCap,
                                ve::FramePacer::kDetectionFrames + 2, 0.096 + 88 / 60.0},
                      // Minimised: nothing is swapped, so nothing waits on vsync but the cap (from
                      // the second frame, after the one that asked for vsync).
                      PacingRow{"MinimisedWithVsync", true, true, true, false, Path::Vsync, 2,
                                0.006 + 118 / 60.0},
                      PacingRow{"Loading", true, true, false, true, Path::Unpaced, -1, 0.36}),
    [](const auto& info) { return std::string(info.param.name); });

// A frame far over its interval restarts the schedule: the frames after it keep their interval
// instead of running back to back to make up the time.
TEST(FramePacerOverrunTest, ALateFrameRestartsTheScheduleWithoutABurst) {
    FakeWindow window{false, false};
    for (int frame = 0; frame < 10; ++frame) {
        window.frame(milliseconds(3), true, true);
    }
    window.frame(milliseconds(100), true, true);
    const size_t overrun = window.frameEnds.size() - 1;
    for (int frame = 0; frame < 10; ++frame) {
        window.frame(milliseconds(3), true, true);
    }
    for (size_t frame = overrun + 2; frame < window.frameEnds.size(); ++frame) {
        EXPECT_GE(window.frameEnds[frame] - window.frameEnds[frame - 1], kInterval) << frame;
    }
    // A frame a little late is made up by the next one: the schedule holds.
    FakeWindow slightly{false, false};
    slightly.frame(milliseconds(3), true, true);
    slightly.frame(milliseconds(20), true, true);
    slightly.frame(milliseconds(3), true, true);
    EXPECT_EQ(slightly.frameEnds[2] - slightly.frameEnds[0], 2 * kInterval);
}

// Leaving the loading screen asks for vsync then, not before; a second loading run is unpaced
// again and the cap's schedule starts afresh after it.
TEST(FramePacerOverrunTest, LoadingFramesNeverWaitAndTheScheduleStartsAfterThem) {
    FakeWindow window{false, false};
    for (int frame = 0; frame < 23; ++frame) {
        window.frame(milliseconds(3), false, true);
    }
    EXPECT_EQ(window.intervalRequests, 0);
    EXPECT_EQ(window.sleeps, 0);
    window.frame(milliseconds(3), true, true);
    window.frame(milliseconds(3), true, true);
    EXPECT_EQ(window.intervalRequests, 1);
    EXPECT_EQ(window.sleptFrames, std::vector<int>{24});
}

}  // namespace
