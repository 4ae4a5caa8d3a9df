/*
 * Paces frames through a path that only moves forward, from Unpaced to Vsync to SleepCap, or
 * straight to SleepCap when vsync is refused. The end of each frame enters through afterFrame,
 * which either lets the buffer swap do the waiting and times it, or sleeps to a deadline.
 */
#include "engine/platform/FramePacer.h"

#include <thread>
#include <utility>

#include "engine/base/Log.h"

namespace ve {
namespace {
constexpr const char* kTag = "FramePacer";
}

FramePacer::FramePacer(std::function<bool(int)> setSwapInterval)
    : FramePacer(Hooks{[] { return Clock::now(); },
                       [](Clock::time_point deadline) { std::this_thread::sleep_until(deadline); },
                       std::move(setSwapInterval)}) {}

FramePacer::FramePacer(Hooks hooks) : hooks_(std::move(hooks)) {}

void FramePacer::afterFrame(Clock::duration interval, bool paced, bool shown) {
    if (!paced) {
        // Forgets the old deadline, so the next capped frame starts a new schedule.
        scheduled_ = false;
        return;
    }
    if (path_ == Path::Unpaced) {
        if (!hooks_.setSwapInterval(1)) {
            path_ = Path::SleepCap;
            Log::info(kTag, "The swap interval is refused: frames sleep to the animation interval");
        } else {
            path_ = Path::Vsync;
            vsyncFrames_ = 0;
            vsyncStart_ = hooks_.now();
            return;
        }
    }
    if (path_ == Path::Vsync && shown) {
        detectIgnoredInterval(interval);
        return;
    }
    if (path_ == Path::Vsync) {
        // Not shown: nothing waited on vsync, so this frame says nothing about it.
        vsyncFrames_ = 0;
        // Restarts the measurement but stays on Vsync: the sleep below covers just this frame.
        vsyncStart_ = hooks_.now();
    }
    sleepToTheCap(interval);
}

void FramePacer::detectIgnoredInterval(Clock::duration interval) {
    if (++vsyncFrames_ < kDetectionFrames) {
        return;
    }
    const Clock::time_point now = hooks_.now();
    // With a 10 ms interval, 30 frames in under 270 ms count as ignored. A display that refreshes
    // much faster than the interval ends up here too.
    const bool ignored = now - vsyncStart_ < interval * kDetectionFrames * kIgnoredFraction;
    if (ignored) {
        path_ = Path::SleepCap;
        Log::info(kTag, "The swap interval is ignored: frames sleep to the animation interval");
    } else if (!vsyncHeld_) {
        vsyncHeld_ = true;
        Log::info(kTag, "Frames wait on vsync");
    }
    vsyncFrames_ = 0;
    vsyncStart_ = now;
}

void FramePacer::sleepToTheCap(Clock::duration interval) {
    const Clock::time_point now = hooks_.now();
    if (!scheduled_) {
        // The schedule starts at the end of the first capped frame.
        deadline_ = now;
        scheduled_ = true;
        return;
    }
    // Counted from the last deadline, not from now, so oversleeping does not add up. With a 10 ms
    // interval and a deadline moved to 110, a frame done at 115 does not sleep and the next aims
    // for 120; one done at 125 restarts there.
    deadline_ += interval;
    if (now > deadline_ + interval) {
        // More than one interval late: a new schedule from here, not a burst to catch up.
        deadline_ = now;
        return;
    }
    if (now < deadline_) {
        hooks_.sleepUntil(deadline_);
    }
}

}  // namespace ve
