#pragma once

namespace ve {

class Application;

// Drives an application without a window: launches it, then runs frames of a given frame time
// through the director, as the window back end would with real time.
class HeadlessRunner {
public:
    explicit HeadlessRunner(Application& application) : application_(application) {}

    // Runs initGLContextAttributes, then applicationDidFinishLaunching, once; false when it fails
    // (or was already launched).
    bool launch();
    bool isLaunched() const { return launched_; }
    // Runs up to `frames` frames; stops early once the director has ended. Returns frames run.
    int runFrames(int frames, float frameTime);
    // Runs frames until `seconds` of frame time have passed.
    int runFor(float seconds, float frameTime);
    void enterBackground();
    void enterForeground();

private:
    Application& application_;
    bool launched_ = false;
};

}  // namespace ve
