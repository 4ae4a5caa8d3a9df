#pragma once

#include <chrono>
#include <functional>

namespace ve {

// The window's frame pacing, one rule for every frame loop. Unpaced frames (the loading screen,
// headless runs) never wait. From the first paced frame on vsync is asked for; when the swap
// interval is refused, or frames still come faster than 0.9 of the interval over the first
// kDetectionFrames (the interval is ignored), a sleep cap takes over: each frame sleeps to a
// steady_clock deadline one interval after the last, and a frame more than one interval late
// restarts the schedule instead of hurrying to catch up. A frame that was not shown (a minimised
// window, no display) cannot wait on vsync and sleeps to the cap too.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    enum class Path { Unpaced, Vsync, SleepCap };

    struct Hooks {
        std::function<Clock::time_point()> now;
        std::function<void(Clock::time_point)> sleepUntil;
        // Asks for a swap interval; false when it is refused.
        std::function<bool(int)> setSwapInterval;
    };

    static constexpr int kDetectionFrames = 30;
    static constexpr double kIgnoredFraction = 0.9;

    // The steady clock, std::this_thread::sleep_until and the given swap interval request.
    explicit FramePacer(std::function<bool(int)> setSwapInterval);
    explicit FramePacer(Hooks hooks);

    // Called once a frame is done (shown, or not when `shown` is false); waits as the rule says.
    void afterFrame(Clock::duration interval, bool paced, bool shown);
    Path path() const { return path_; }

private:
    void sleepToTheCap(Clock::duration interval);
    void detectIgnoredInterval(Clock::duration interval);

    Hooks hooks_;
    Path path_ = Path::Unpaced;
    Clock::time_point deadline_{};
    bool scheduled_ = false;
    int vsyncFrames_ = 0;
    bool vsyncHeld_ = false;
    Clock::time_point vsyncStart_{};
};

}  // namespace ve
