#pragma once

#include <chrono>
#include <functional>

#include "engine/platform/HeadlessRunner.h"
#include "game/app/AppDelegate.h"

class GameScene;

// Runs the game in this process as the program does: the real delegate, its frames, taps through
// the engine's touch dispatch, and the game time since the root scene came up. Headless it runs
// frames of 1/60 s back to back; the window gives its own frame function. Tests drive it too. The
// caller sets the writable folder and the content search path.
class GameDriver {
public:
    static constexpr float kFrameTime = 1.0f / 60;
    // Loading takes 23 frames; this many without the root scene is a failed boot.
    static constexpr int kMaxLoadingFrames = 600;
    // One frame; false once the program should stop (the window was closed).
    using FrameFunction = std::function<bool()>;

    explicit GameDriver(AppDelegate::Options options);
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // Headless frames unless given.
    void setFrameFunction(FrameFunction frame) { frame_ = std::move(frame); }
    bool launch();
    // Runs frames until the root scene runs; false when it is not up within kMaxLoadingFrames.
    bool runToRootScene();
    // False once the program should stop.
    bool runFrame();
    void runFrames(int frames);
    // A tap at design units of the 200 x 320 area (the vertical offset is added).
    static void tap(float x, float y);

    // Null while the loading screen runs.
    static GameScene* rootScene();
    // The root scene's state name, or "Loading".
    static const char* screenName();
    // Frames and wall time from the launch to the first frame the root scene ran in.
    int loadingFrames() const { return loadingFrames_; }
    double loadingMilliseconds() const { return loadingMilliseconds_; }
    // Game seconds of the ticks run since the root scene came up.
    double gameSeconds() const { return gameSeconds_; }

    AppDelegate& delegate() { return delegate_; }
    ve::HeadlessRunner& headless() { return headless_; }

private:
    AppDelegate delegate_;
    ve::HeadlessRunner headless_{delegate_};
    FrameFunction frame_;
    std::chrono::steady_clock::time_point launchedAt_;
    int loadingFrames_ = 0;
    double loadingMilliseconds_ = 0;
    double gameSeconds_ = 0;
    bool counting_ = false;
};
