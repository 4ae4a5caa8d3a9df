/*
 * Passes launch and background changes on to the application and steps the director with the
 * caller's frame time instead of a measured one.
 */
#include "engine/platform/HeadlessRunner.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"

namespace ve {

bool HeadlessRunner::launch() {
    if (launched_) {
        Log::warning("HeadlessRunner", "the application was already launched");
        return false;
    }
    // Set before the application runs, so a failed launch counts too and cannot be repeated.
    launched_ = true;
    application_.initGLContextAttributes();
    return application_.applicationDidFinishLaunching();
}

int HeadlessRunner::runFrames(int frames, float frameTime) {
    int run = 0;
    for (; run < frames; ++run) {
        Director* director = Director::getInstance();
        // Checked before each frame, so a director that has already ended gives 0 frames.
        if (director->isEnded()) {
            break;
        }
        director->mainLoop(frameTime);
    }
    return run;
}

int HeadlessRunner::runFor(float seconds, float frameTime) {
    if (frameTime <= 0) {
        return 0;
    }
    // Rounds to the nearest whole frame: 1 second at 0.3 is 3.33, so 3 frames run.
    return runFrames(static_cast<int>(std::lround(seconds / frameTime)), frameTime);
}

void HeadlessRunner::enterBackground() {
    application_.applicationDidEnterBackground();
}

void HeadlessRunner::enterForeground() {
    application_.applicationWillEnterForeground();
}

}  // namespace ve
