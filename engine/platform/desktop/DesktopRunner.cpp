/*
 * Turns SDL events into engine input and runs the director one frame at a time. A caller launches
 * once, then alternates runFrame and pace; the order matters, because pace tells the pacer whether
 * the last runFrame put a picture on the window. The minimised and mouse-button flags outlive a
 * frame, so that background and foreground calls, and touch begin and end, come in pairs.
 */
#include "engine/platform/desktop/DesktopRunner.h"

#include <SDL2/SDL.h>

#include <chrono>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/platform/desktop/DesktopGLView.h"
#include "engine/platform/desktop/DesktopKeys.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextInput.h"

namespace ve {

namespace {

constexpr int kMouseTouchId = 0;

// Null when the director has no view or a headless one; callers then go on without a window.
DesktopGLView* windowView() {
    return dynamic_cast<DesktopGLView*>(Director::getInstance()->getOpenGLView());
}

// Mouse positions come in window points; the frame is in drawable pixels (more on HiDPI screens).
Vec2 designPoint(int x, int y) {
    float pixelsPerPoint = 1;
    if (DesktopGLView* view = windowView()) {
        int pointsWide = 0;
        int pointsHigh = 0;
        SDL_GetWindowSize(view->getWindow()->getSDLWindow(), &pointsWide, &pointsHigh);
        if (pointsWide > 0) {
            // A window 800 points wide with a 1600 pixel frame gives 2, so a click at x 100
            // becomes pixel 200 before the design conversion. The width's ratio serves both axes.
            pixelsPerPoint = view->getFrameSize().width / static_cast<float>(pointsWide);
        }
    }
    return Director::getInstance()->convertToDesign(
        {static_cast<float>(x) * pixelsPerPoint, static_cast<float>(y) * pixelsPerPoint});
}

}  // namespace

// SDL returns 0 when it accepts the interval; other results become the refusal that sends the
// pacer to its sleep cap.
DesktopRunner::DesktopRunner(Application& application)
    : application_(application),
      pacer_([](int interval) { return SDL_GL_SetSwapInterval(interval) == 0; }) {}

bool DesktopRunner::launch() {
    application_.initGLContextAttributes();
    if (!application_.applicationDidFinishLaunching()) {
        Log::error("DesktopRunner", "the application did not launch");
        return false;
    }
    return true;
}

void DesktopRunner::pace(bool paced) {
    // Read anew for each frame, so a changed animation interval takes effect at once.
    const std::chrono::duration<float> interval(Director::getInstance()->getAnimationInterval());
    pacer_.afterFrame(std::chrono::duration_cast<FramePacer::Clock::duration>(interval), paced,
                      shown_);
}

bool DesktopRunner::runFrame(float frameTime) {
    if (!pumpEvents()) {
        return false;
    }
    Director* director = Director::getInstance();
    DesktopGLView* view = windowView();
    if (view != nullptr) {
        // After the events and before the director draws, so a resize just handled already counts
        // for this frame.
        view->updateViewport();
    }
    director->mainLoop(frameTime);
    // Cleared before the early return, so a frame that ends the director is not taken for a shown
    // one.
    shown_ = false;
    if (director->isEnded()) {
        return false;
    }
    // A minimised window still runs the director's frame but skips the swap, and the pacer sleeps
    // instead of relying on vsync.
    if (view != nullptr && !minimized_) {
        shown_ = true;
        // The hook has to come before the swap, since the back buffer's content is undefined
        // afterwards.
        if (beforeSwap_) {
            beforeSwap_();
        }
        view->swapBuffers();
    }
    return view == nullptr || !view->isCloseRequested();
}

// Drains the whole queue before the frame is run. False means quit, and events still queued behind
// the quit are left unread.
bool DesktopRunner::pumpEvents() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    return false;
                }
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimized_) {
                    minimized_ = true;
                    // The flag keeps the calls paired: SDL also reports shown when a window first
                    // appears and restored after a maximise, and neither may reach the application
                    // as a return to the foreground.
                    application_.applicationDidEnterBackground();
                } else if ((event.window.event == SDL_WINDOWEVENT_RESTORED ||
                            event.window.event == SDL_WINDOWEVENT_SHOWN) &&
                           minimized_) {
                    minimized_ = false;
                    application_.applicationWillEnterForeground();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
                    mouseDown_ = true;
                    dispatcher->dispatchTouchBegan(kMouseTouchId,
                                                   designPoint(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // Motion without the button held is mere hovering and makes no touch.
                if (mouseDown_) {
                    dispatcher->dispatchTouchMoved(kMouseTouchId,
                                                   designPoint(event.motion.x, event.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                // A release counts only after a press seen here, so listeners get no end without a
                // beginning.
                if (event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                    mouseDown_ = false;
                    dispatcher->dispatchTouchEnded(kMouseTouchId,
                                                   designPoint(event.button.x, event.button.y));
                }
                break;
            case SDL_TEXTINPUT:
                TextInput::getInstance()->insertText(event.text.text);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool pressed = event.type == SDL_KEYDOWN;
                // Backspace and Return do not arrive as text input, so they are handled here. Key
                // repeats pass this test, so a held Backspace goes on deleting.
                if (pressed && TextInput::getInstance()->hasFocus()) {
                    if (event.key.keysym.sym == SDLK_BACKSPACE) {
                        TextInput::getInstance()->deleteBackward();
                    } else if (event.key.keysym.sym == SDLK_RETURN) {
                        TextInput::getInstance()->submit();
                    }
                }
                const auto keyCode = keyCodeFor(event.key.keysym.sym);
                // Repeats are dropped here: a key held down gives listeners one press and one
                // release. Keys used for editing above are dispatched as well when the engine
                // names them.
                if (keyCode != EventKeyboard::KeyCode::KEY_NONE && event.key.repeat == 0) {
                    dispatcher->dispatchKey(keyCode, pressed);
                }
                break;
            }
            default:
                break;
        }
    }
    return true;
}

}  // namespace ve
