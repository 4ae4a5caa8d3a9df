// The headless engine demo: a small scene of a plant and flying insects, run for a few seconds
// of 1/60 s frames without a window, printing what happens.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace {

constexpr float kFrameTime = 1.0f / 60;
constexpr const char* kInsectEaten = "insect_eaten";

// Time is counted in director frames, not read from a clock: 90 frames give 1.50 s however fast
// they were run.
float gameTime() {
    return static_cast<float>(ve::Director::getInstance()->getTotalFrames()) * kFrameTime;
}

// An insect flies a zigzag and can be tapped; a tapped insect is eaten and removed.
ve::Node* makeInsect(int number) {
    auto* insect = ve::LayerColor::create(ve::Color4B::YELLOW, 12, 12);
    // With the anchor in use and set to the middle, the position is the insect's centre, which is
    // also the point tapAnInsect aims at.
    insect->setIgnoreAnchorPointForPosition(false);
    insect->setAnchorPoint(ve::Vec2::ANCHOR_MIDDLE);
    insect->setName("insect " + std::to_string(number));
    // The design area is 320 high, so an insect 12 high centred at 340 starts wholly above it.
    insect->setPosition(static_cast<float>(ve::Random::intInRange(20, 150)), 340);
    // Seconds for each leg of the zigzag: 0.8 for insect 1, 1.0 for insect 2 and 1.2 for insect 3.
    const float fall = 0.6f + 0.2f * static_cast<float>(number);
    auto* flight = ve::Sequence::create(
        ve::EaseSineOut::create(ve::MoveBy::create(fall, {30, -120})),
        ve::CallFunc::create([insect] {
            std::printf("%5.2f s  %s reaches (%.0f, %.0f)\n", gameTime(), insect->getName().c_str(),
                        insect->getPositionX(), insect->getPositionY());
        }),
        ve::MoveBy::create(fall, {-30, -120}), nullptr);
    // The two legs cancel out sideways but add up to 240 downwards, from 340 to 220 to 100. The
    // moves are relative, so without the quick MoveTo back to the start each repeat would begin
    // 240 lower.
    insect->runAction(ve::RepeatForever::create(ve::Sequence::create(
        flight, ve::MoveTo::create(0.01f, {insect->getPositionX(), 340}), nullptr)));

    auto* listener = ve::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch, and only a claimed touch reaches onTouchEnded. The test is
    // done in the insect's own space, where its box runs from (0, 0) to (12, 12).
    listener->onTouchBegan = [insect](ve::Touch* touch, ve::Event*) {
        const ve::Vec2 local = insect->convertTouchToNodeSpace(touch);
        const ve::Size size = insect->getContentSize();
        return ve::Rect{0, 0, size.width, size.height}.containsPoint(local);
    };
    listener->onTouchEnded = [insect](ve::Touch*, ve::Event*) {
        // The endless flight has to stop first, or it would go on moving the insect while it
        // shrinks.
        insect->stopAllActions();
        insect->runAction(
            ve::Sequence::create(ve::ScaleTo::create(0.1f, 0), ve::RemoveSelf::create(), nullptr));
        // RemoveSelf comes only after the 0.1 s shrink, so the insect passed along here is still
        // in the scene and its name and position can be read.
        ve::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kInsectEaten,
                                                                               insect);
    };
    insect->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, insect);
    return insect;
}

// Builds the scene at launch and counts the insects eaten. The count is driven by the custom event
// the insects send, so makeInsect needs no knowledge of this class.
class DemoApplication : public ve::Application {
public:
    bool applicationDidFinishLaunching() override {
        ve::Director* director = ve::Director::getInstance();
        director->setOpenGLView(ve::GLView::createWithRect("Game", {0, 0, 400, 640}));
        // Both sides scale by two, 400 / 200 and 640 / 320, so shapes keep their proportions.
        director->setDesignResolutionSize(200, 320);
        director->setAnimationInterval(kFrameTime);
        const ve::Size visible = director->getVisibleSize();
        std::printf("view %s, visible area %.0f x %.0f design units\n",
                    director->getOpenGLView()->getViewName().c_str(), visible.width,
                    visible.height);

        ve::Scene* scene = ve::Scene::create();
        auto* plant = ve::LayerColor::create(ve::Color4B::GREEN, 40, 60);
        plant->setName("plant");
        plant->setPosition(80, 0);
        scene->addChild(plant, 1);
        for (int number = 1; number <= 3; ++number) {
            scene->addChild(makeInsect(number));
        }

        // The listener captures this object, so the application must outlive the director's
        // dispatcher; main resets the director before the application goes out of scope.
        director->getEventDispatcher()->addCustomEventListener(
            kInsectEaten, [this](ve::EventCustom* event) {
                auto* insect = static_cast<ve::Node*>(event->getUserData());
                ++eaten_;
                std::printf("%5.2f s  the plant eats %s at (%.0f, %.0f)\n", gameTime(),
                            insect->getName().c_str(), insect->getPositionX(),
                            insect->getPositionY());
            });
        // The timer belongs to the scene it captures. Once a second it shows tapped insects
        // leaving and their actions ending.
        scene->schedule(
            [scene](float) {
                std::printf(
                    "%5.2f s  poll: nodes in the scene: %zu, actions running: %zu\n", gameTime(),
                    scene->getChildrenCount(),
                    ve::Director::getInstance()->getActionManager()->getNumberOfRunningActions());
            },
            1.0f, "poll");
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        std::printf("%5.2f s  the application leaves the foreground\n", gameTime());
        ve::Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        ve::Director::getInstance()->startAnimation();
    }

    int eaten() const { return eaten_; }

private:
    int eaten_ = 0;
};

// Taps the first insect under the plant's reach (front-most first, as a finger would).
void tapAnInsect(int touchId) {
    // Sends one tap to the first child, in list order, whose name begins with "insect" and which
    // has a running action. If there is none, nothing is sent.
    ve::Scene* scene = ve::Director::getInstance()->getRunningScene();
    for (ve::Node* node : scene->getChildren()) {
        // A shrinking insect also has a running action, but the shrink takes about 6 frames and
        // taps come 45 frames apart, so it is gone by the next tap.
        if (node->getName().rfind("insect", 0) == 0 && node->getNumberOfRunningActions() > 0) {
            const ve::Vec2 where = node->convertToWorldSpaceAR(ve::Vec2::ZERO);
            std::printf("%5.2f s  tap at (%.0f, %.0f)\n", gameTime(), where.x, where.y);
            auto* dispatcher = ve::Director::getInstance()->getEventDispatcher();
            // Began and ended carry the same id and point, which makes them one touch for the
            // listener that claimed it.
            dispatcher->dispatchTouchBegan(touchId, where);
            dispatcher->dispatchTouchEnded(touchId, where);
            // Leaves the loop at once, as the handlers have run and at most one insect is tapped
            // per call.
            return;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    float seconds = 3;
    for (int index = 1; index < argc; ++index) {
        // The option counts only when a value follows it; other arguments are ignored.
        if (std::strcmp(argv[index], "--seconds") == 0 && index + 1 < argc) {
            seconds = std::strtof(argv[++index], nullptr);
        }
    }
    // A fixed seed gives the insects the same starting columns on every run.
    ve::Random::seed(1);
    DemoApplication application;
    ve::HeadlessRunner runner(application);
    if (!runner.launch()) {
        std::fprintf(stderr, "the demo failed to launch\n");
        return 1;
    }
    const int totalFrames = static_cast<int>(seconds / kFrameTime);
    int touchId = 0;
    // Frames run in whole batches of 45, or 0.75 s, each followed by a tap. The default 3 seconds
    // start batches at 0, 45, 90 and 135: 180 frames and four taps for three insects, so a tap may
    // find none left.
    for (int frame = 0; frame < totalFrames; frame += 45) {
        runner.runFrames(45, kFrameTime);
        tapAnInsect(touchId++);
    }
    // Taken before entering the background, so the difference printed below shows how many of the
    // 30 requested frames the director really counted while its animation was stopped.
    const uint64_t framesBefore = ve::Director::getInstance()->getTotalFrames();
    runner.enterBackground();
    runner.runFrames(30, kFrameTime);
    runner.enterForeground();
    std::printf("%5.2f s  back from the background: %llu frames ran while it was away\n",
                gameTime(),
                static_cast<unsigned long long>(ve::Director::getInstance()->getTotalFrames() -
                                                framesBefore));
    auto* results = ve::Scene::create();
    // The timer is set before the scene is running; the three frames after replaceScene give it
    // time to become current and fire.
    results->scheduleOnce(
        [](float) { std::printf("%5.2f s  the results scene runs its first timer\n", gameTime()); },
        0, "first");
    ve::Director::getInstance()->replaceScene(results);
    runner.runFrames(3, kFrameTime);
    std::printf("ran %llu frames (%.2f s of game time), the plant ate %d insects\n",
                static_cast<unsigned long long>(ve::Director::getInstance()->getTotalFrames()),
                gameTime(), application.eaten());
    // Comes after the last reads of the frame count and while the application captured by the
    // event listener still exists.
    ve::Director::resetInstance();
    return 0;
}
