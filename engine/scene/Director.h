#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/InstanceSlot.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace ve {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;

// Runs the game one frame per mainLoop call. A frame: the frame stepper (default: one
// scheduler update with the frame time), then a pending scene replacement, then drawing when a
// renderer is set, then the autorelease pool drain.
class Director {
public:
    static Director* getInstance();
    // Destroys the director (its scenes, scheduler, action manager and event dispatcher); the next
    // getInstance() makes a fresh one (tests).
    static void resetInstance();

    // The first scene; it becomes the running scene after the ticks of the next frame.
    void runWithScene(Scene* scene);
    // Takes effect after the current frame's ticks, before drawing. The old scene exits and is
    // cleaned up.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_.get(); }

    // One frame with the given frame time (seconds). Does nothing while stopped or ended.
    void mainLoop(float frameTime);
    // Stops the frame loop; after startAnimation the next frame's time is 0.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // Exits and cleans up the running scene at the next frame; mainLoop then does nothing.
    void end();
    bool isEnded() const { return ended_; }

    // The step of one frame (the game's fixed-step mode installs its own). Null restores the
    // default: getScheduler()->update(dt).
    void setFrameStepper(std::function<void(float dt)> stepper);

    void setAnimationInterval(float interval) { animationInterval_ = interval; }
    float getAnimationInterval() const { return animationInterval_; }
    uint64_t getTotalFrames() const { return totalFrames_; }

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_.get(); }
    // Fixed width: the visible area is `width` units wide and its height follows the frame's
    // aspect ratio: (width, frameHeight * width / frameWidth).
    void setDesignResolutionSize(float width, float height);
    Size getDesignResolutionSize() const { return designSize_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    Size getWinSize() const { return getVisibleSize(); }
    // Frame pixels (origin top-left, y down) to design units (origin bottom-left, y up).
    Vec2 convertToDesign(const Vec2& framePixel) const;

    void setClearColor(const Color4F& color) { clearColor_ = color; }
    const Color4F& getClearColor() const { return clearColor_; }
    // Null: nothing is drawn.
    void setRenderer(std::unique_ptr<Renderer> renderer);
    Renderer* getRenderer() const { return renderer_.get(); }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    // The current director, or null while none exists (never creates one).
    static Director* peekInstance();

private:
    // The director deletes itself on reset, after purging its scene.
    using Slot = InstanceSlot<Director, Director*>;

    Director();
    ~Director();

    void applyPendingScene();
    void drawScene();
    void purge();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<Renderer> renderer_;
    std::function<void(float)> frameStepper_;

    RefPtr<Scene> runningScene_;
    RefPtr<Scene> pendingScene_;
    RefPtr<GLView> view_;
    Size designSize_;
    Color4F clearColor_ = Color4F::BLACK;
    float animationInterval_ = 1.0f / 60;
    uint64_t totalFrames_ = 0;
    bool animating_ = true;
    bool nextFrameTimeZero_ = false;
    bool endRequested_ = false;
    bool ended_ = false;
};

}  // namespace ve
