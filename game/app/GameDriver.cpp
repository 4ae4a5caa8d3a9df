/*
 * Drives a whole game through one replaceable frame function. launch has to come first: it notes
 * the time that loading is measured from and schedules the counter of game seconds. runToRootScene
 * then runs frames until the game's scene is found, and runFrames can play on from there.
 */
#include "game/app/GameDriver.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "game/data/Settings.h"
#include "game/gameplay/GameScene.h"

namespace {
constexpr int kTapTouchId = 0;
}

GameDriver::GameDriver(AppDelegate::Options options) : delegate_(std::move(options)) {
    frame_ = [this] { return headless_.runFrames(1, kFrameTime) == 1; };
}

GameDriver::~GameDriver() {
    // counting_ is set only by a successful launch, and peekInstance is asked first so that the
    // teardown does not bring up a new director.
    if (counting_ && ve::Director::peekInstance() != nullptr) {
        ve::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    }
}

bool GameDriver::launch() {
    launchedAt_ = std::chrono::steady_clock::now();
    if (!headless_.launch()) {
        return false;
    }
    ve::Director::getInstance()->getScheduler()->scheduleUpdate(
        [this](float dt) {
            // Ticks of the loading screen are left out, so scripted times do not depend on how
            // long loading takes.
            if (rootScene() != nullptr) {
                gameSeconds_ += dt;
            }
        },
        this, 0, false);
    counting_ = true;
    return true;
}

bool GameDriver::runToRootScene() {
    while (rootScene() == nullptr) {
        // The limit is tested before the frame, so at most 600 frames run, and a frame that
        // reports a stop is not counted.
        if (loadingFrames_ >= kMaxLoadingFrames || !runFrame()) {
            return false;
        }
        ++loadingFrames_;
    }
    loadingMilliseconds_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launchedAt_)
            .count();
    return true;
}

bool GameDriver::runFrame() {
    return frame_();
}

void GameDriver::runFrames(int frames) {
    for (int frame = 0; frame < frames && runFrame(); ++frame) {
    }
}

void GameDriver::tap(float x, float y) {
    ve::EventDispatcher* dispatcher = ve::Director::getInstance()->getEventDispatcher();
    const ve::Vec2 point{x, y + Settings::offsetY};
    dispatcher->dispatchTouchBegan(kTapTouchId, point);
    dispatcher->dispatchTouchEnded(kTapTouchId, point);
}

GameScene* GameDriver::rootScene() {
    return GameScene::findInRunningScene();
}

const char* GameDriver::screenName() {
    const GameScene* scene = rootScene();
    return scene != nullptr ? GameScene::stateName(scene->getCurrentState()) : "Loading";
}
