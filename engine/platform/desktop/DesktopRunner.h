#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace ve {

class Application;
class DesktopGLView;

// The desktop run loop: launches the application, then runs the director's frames with the real
// elapsed time, one per animation interval, until the window is closed or the director ends.
// Mouse presses are single touches in design units, keys go to the keyboard listeners and typed
// text to the widget with text focus; minimising and restoring the window are the application's
// background and foreground.
class DesktopRunner {
public:
    explicit DesktopRunner(Application& application) : application_(application) {}

    // The program's exit code: 0 when the window was closed or the director ended, 1 when the
    // application did not launch.
    int run();
    // One pass of input and one frame with the given time (tests drive the window with it).
    // False once the window was asked to close.
    bool runFrame(float frameTime);
    bool launch();
    // Runs after each frame is drawn, before it is shown (a screenshot reads the frame there).
    void setBeforeSwap(std::function<void()> hook) { beforeSwap_ = std::move(hook); }

private:
    bool pumpEvents();

    Application& application_;
    bool mouseDown_ = false;
    bool minimized_ = false;
    std::function<void()> beforeSwap_;
};

}  // namespace ve
