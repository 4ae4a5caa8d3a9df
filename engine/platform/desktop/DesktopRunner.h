#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/platform/FramePacer.h"

namespace ve {

class Application;
class DesktopGLView;

// The desktop window's frames: launches the application, then each frame takes the input and
// runs the director with the time it is given, and pace() waits for the next one (FramePacer).
// Mouse presses are single touches in design units, keys go to the keyboard listeners and typed
// text to the widget with text focus; minimising and restoring the window are the application's
// background and foreground.
class DesktopRunner {
public:
    explicit DesktopRunner(Application& application);

    // One pass of input and one frame with the given time (tests drive the window with it).
    // False once the window was asked to close or the director ended.
    bool runFrame(float frameTime);
    // Waits after a frame for the next animation interval; an unpaced frame (loading) does not.
    void pace(bool paced);
    FramePacer::Path pacingPath() const { return pacer_.path(); }
    bool launch();
    // Runs after each frame is drawn, before it is shown (a screenshot reads the frame there).
    void setBeforeSwap(std::function<void()> hook) { beforeSwap_ = std::move(hook); }

private:
    bool pumpEvents();

    Application& application_;
    bool mouseDown_ = false;
    bool minimized_ = false;
    bool shown_ = false;
    FramePacer pacer_;
    std::function<void()> beforeSwap_;
};

}  // namespace ve
