/*
 * Runs the game loop for one shared director: a mainLoop() call steps time, swaps in a requested
 * scene, draws and empties the autorelease pool. Requests from game code are only noted at first:
 * replaceScene() stores the scene in pendingScene_ and end() sets a flag. mainLoop() acts on them
 * at fixed points, so a replaced scene is not torn down in the middle of its own tick. Ending the
 * loop and resetting the instance share purge() for the teardown.
 */
#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace ve {

Director* Director::getInstance() {
    return Slot::getOrMake([] { return new Director(); });
}

Director* Director::peekInstance() {
    return Slot::get();
}

void Director::resetInstance() {
    Director* director = Slot::get();
    if (director == nullptr) {
        return;
    }
    // Purging comes before the slot is emptied, so scene exit code can still reach the director.
    director->purge();
    // Objects destroyed with the director's parts must not reach back into it.
    Slot::reset();
    delete director;
    AutoreleasePool::getInstance()->clear();
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()) {
    scheduler_->setActionManager(actionManager_.get());
}

// Defined here because the unique_ptr members need the complete types, which the header only
// forward-declares.
Director::~Director() = default;

void Director::purge() {
    // Moving the scene out means no scene counts as running while it exits, and a second purge, as
    // after end() and then resetInstance(), skips this part.
    if (RefPtr<Scene> scene = std::move(runningScene_)) {
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
    }
    pendingScene_.reset();
    view_.reset();
    AutoreleasePool::getInstance()->clear();
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
    eventDispatcher_->removeAllEventListeners();
    AutoreleasePool::getInstance()->clear();
}

void Director::runWithScene(Scene* scene) {
    if (runningScene_ || pendingScene_) {
        Log::warning("Director", "runWithScene while a scene runs: replacing it");
    }
    replaceScene(scene);
    startAnimation();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        Log::error("Director", "replaceScene: the scene is null");
        return;
    }
    // Asking for the running scene cancels a waiting request: while A runs, requesting B and then
    // A leaves A in place.
    if (scene == runningScene_.get()) {
        Log::warning("Director", "replaceScene: the scene already runs");
        pendingScene_.reset();
        return;
    }
    pendingScene_ = scene;
}

void Director::mainLoop(float frameTime) {
    if (ended_) {
        return;
    }
    // Checked before animating_, so a stopped director can still end.
    if (endRequested_) {
        purge();
        ended_ = true;
        return;
    }
    if (!animating_) {
        return;
    }
    // Negative and NaN times become 0.
    float dt = frameTime > 0 ? frameTime : 0;
    if (nextFrameTimeZero_) {
        dt = 0;
        nextFrameTimeZero_ = false;
    }
    if (frameStepper_) {
        // A copy: the stepper may replace itself while it runs.
        const std::function<void(float)> stepper = frameStepper_;
        stepper(dt);
    } else {
        scheduler_->update(dt);
    }
    applyPendingScene();
    if (renderer_) {
        drawScene();
    }
    AutoreleasePool::getInstance()->clear();
    ++totalFrames_;
}

void Director::applyPendingScene() {
    if (!pendingScene_) {
        return;
    }
    // Emptied before the callbacks run, so a replaceScene() made from onEnter() is kept for the
    // next frame.
    RefPtr<Scene> next = std::move(pendingScene_);
    if (RefPtr<Scene> previous = std::move(runningScene_)) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        previous->cleanup();
    }
    // Set before onEnter(), so getRunningScene() already returns the new scene there.
    runningScene_ = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::drawScene() {
    renderer_->beginFrame(clearColor_);
    if (runningScene_) {
        // The list is a snapshot: nodes added to the tree by a draw call are not in it.
        const std::vector<DrawItem> items = collectDrawOrder(runningScene_.get());
        // Held while drawing: a draw call cannot free a node that is still to be drawn.
        std::vector<RefPtr<Node>> held;
        held.reserve(items.size());
        for (const DrawItem& item : items) {
            held.emplace_back(item.node);
        }
        for (const DrawItem& item : items) {
            item.node->draw(*renderer_, item.context);
        }
    }
    renderer_->endFrame();
}

void Director::stopAnimation() {
    animating_ = false;
}

void Director::startAnimation() {
    animating_ = true;
    nextFrameTimeZero_ = true;
}

void Director::end() {
    endRequested_ = true;
    if (view_) {
        view_->end();
    }
}

void Director::setFrameStepper(std::function<void(float)> stepper) {
    frameStepper_ = std::move(stepper);
}

void Director::setOpenGLView(GLView* view) {
    view_ = view;
}

void Director::setDesignResolutionSize(float width, float height) {
    if (width <= 0 || height <= 0) {
        Log::error("Director", "design resolution %g x %g ignored", width, height);
        return;
    }
    designSize_ = {width, height};
}

Size Director::getVisibleSize() const {
    if (!view_) {
        return designSize_;
    }
    const Size frame = view_->getFrameSize();
    if (frame.width <= 0 || frame.height <= 0) {
        return designSize_;
    }
    if (designSize_.width <= 0) {
        return frame;
    }
    // A design 400 wide on an 800 x 1280 frame gives 1280 * 400 / 800 = 640 units of height; the
    // design height plays no part here.
    return {designSize_.width, frame.height * designSize_.width / frame.width};
}

Vec2 Director::convertToDesign(const Vec2& framePixel) const {
    if (!view_ || view_->getFrameSize().width <= 0) {
        return framePixel;
    }
    const Size frame = view_->getFrameSize();
    const float unitsPerPixel = getVisibleSize().width / frame.width;
    // The visible height follows the width, so one factor serves both axes. With 400 units across
    // an 800 x 1280 frame it is 0.5, and pixel (200, 280) becomes (100, 500).
    return {framePixel.x * unitsPerPixel, (frame.height - framePixel.y) * unitsPerPixel};
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    renderer_ = std::move(renderer);
}

}  // namespace ve
