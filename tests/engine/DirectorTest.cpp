/*
 * Drives the director one frame at a time through mainLoop and checks what a frame does and in
 * which order. In the ordering cases, scenes, scheduled callbacks and a renderer double append to
 * the fixture's one string log, so a single vector comparison covers the order across all of them.
 * The other cases check frame times, the autorelease pool, conversion between frame pixels and
 * design units, and creation of views. The last one runs a small application through the headless
 * runner, with launch, background and foreground in turn.
 */
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/render/Renderer.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/LayerColor.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using namespace ve;
using ve::testing::kTick;

// Records the frame's calls; nodes that draw add their names through it.
class RecordingRenderer : public Renderer {
public:
    // The log is held by reference, so it must outlive the renderer.
    explicit RecordingRenderer(std::vector<std::string>& log) : log_(log) {}
    void beginFrame(const Color4F&) override { log_.push_back("begin"); }
    void endFrame() override { log_.push_back("end"); }
    void note(const std::string& text) { log_.push_back(text); }

private:
    std::vector<std::string>& log_;
};

// Logs its name and the opacity it is drawn with, which makes both draw order and cascaded opacity
// visible in the log.
class DrawnNode : public Node {
public:
    VE_CREATE_FUNC(DrawnNode)
    void draw(Renderer& renderer, const DrawContext& context) override {
        // The cast is unchecked: a DrawnNode may only be drawn after useRecordingRenderer() has
        // installed the matching renderer.
        static_cast<RecordingRenderer&>(renderer).note(getName() + " " +
                                                       std::to_string(context.displayedOpacity));
    }
};

class NamedScene : public Scene {
public:
    // The name and the log are set only after init() has run, so nothing called from init() may
    // use them. The scene enters later, from a frame, when both are in place.
    static NamedScene* create(std::string name, std::vector<std::string>& log) {
        auto* scene = createAutoreleasedWith<NamedScene>([](NamedScene& s) { return s.init(); });
        scene->name_ = std::move(name);
        scene->log_ = &log;
        return scene;
    }
    void onEnter() override {
        Scene::onEnter();
        log_->push_back(name_ + " enter");
    }
    // Logs before the base class exits, the mirror image of onEnter, which logs after the base
    // class has entered.
    void onExit() override {
        log_->push_back(name_ + " exit");
        Scene::onExit();
    }

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

class DirectorTest : public ve::testing::EngineTest {
protected:
    void useRecordingRenderer() {
        director()->setRenderer(std::make_unique<RecordingRenderer>(log));
    }
};

// A scene change waits for the point between the scheduler's ticks and drawing. That holds for the
// first scene as well, so its entry follows the first tick in the log.
TEST_F(DirectorTest, ReplaceSceneTakesEffectAfterTheTicksBeforeDrawing) {
    useRecordingRenderer();
    director()->runWithScene(NamedScene::create("first", log));
    // The address of log only serves as the callback's target, the key under which the scheduler
    // files it.
    director()->getScheduler()->scheduleUpdate([&](float) { log.push_back("tick"); }, &log, 0,
                                               false);
    director()->mainLoop(kTick);
    EXPECT_EQ(log, (std::vector<std::string>{"tick", "first enter", "begin", "end"}));
    log.clear();
    // The request comes from inside the scheduler's own run. The old scene still exits only after
    // the ticks, and the new one enters before "begin", so it is already the scene drawn in this
    // same frame.
    director()->getScheduler()->schedule(
        [&](float) { director()->replaceScene(NamedScene::create("second", log)); }, &log, 0, 0, 0,
        false, "replace");
    director()->mainLoop(kTick);
    EXPECT_EQ(log,
              (std::vector<std::string>{"tick", "first exit", "second enter", "begin", "end"}));
}

// Nodes sort by global Z first; among equals the tree walk decides, with children of negative
// local Z before their parent and the others after it.
TEST_F(DirectorTest, DrawsVisibleNodesByGlobalZThenTreeWalk) {
    useRecordingRenderer();
    Scene* scene = runScene();
    // runScene() has already drawn one frame through the recording renderer, so its entries are
    // dropped first.
    log.clear();
    auto add = [](Node* parent, const std::string& name, int localZ) {
        auto* node = DrawnNode::create();
        node->setName(name);
        parent->addChild(node, localZ);
        return node;
    };
    Node* parent = add(scene, "parent", 0);
    add(parent, "below", -1);
    add(parent, "above", 1);
    // Global Z 1 puts this node behind every node of global Z 0 in the drawing order, so it is
    // logged last.
    add(scene, "overlay", 0)->setGlobalZOrder(1);
    add(scene, "hidden", 0)->setVisible(false);
    // With cascading on, the children's own 255 is scaled by the parent's 128 to 255 * 128 / 255 =
    // 128. The overlay hangs from the scene instead and keeps 255.
    parent->setOpacity(128);
    parent->setCascadeOpacityEnabled(true);
    director()->mainLoop(kTick);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "below 128", "parent 128", "above 128",
                                             "overlay 255", "end"}));
}

TEST_F(DirectorTest, AutoreleasePoolIsDrainedAfterDrawing) {
    // Nobody retains the node, so the pool alone keeps it until the end of the frame. The count of
    // exactly 1 also relies on the pool being empty at the start, which the fixture's TearDown
    // provides for the next case.
    Node::create();
    EXPECT_EQ(AutoreleasePool::getInstance()->getObjectCount(), 1u);
    director()->mainLoop(kTick);
    EXPECT_EQ(AutoreleasePool::getInstance()->getObjectCount(), 0u);
}

// Of the four loops, the stopped one neither ticks nor counts as a frame, which leaves three. The
// first loop after the restart passes 0 instead of its 5 seconds, so a long pause does not reach
// the callbacks as one huge step.
TEST_F(DirectorTest, StoppedLoopDoesNothingAndRestartsWithAZeroFrameTime) {
    std::vector<float> seen;
    director()->getScheduler()->scheduleUpdate([&](float dt) { seen.push_back(dt); }, &seen, 0,
                                               false);
    director()->mainLoop(0.02f);
    director()->stopAnimation();
    director()->mainLoop(0.02f);
    director()->startAnimation();
    director()->mainLoop(5.0f);  // the time spent in the background
    director()->mainLoop(0.02f);
    EXPECT_EQ(seen, (std::vector<float>{0.02f, 0, 0.02f}));
    EXPECT_EQ(director()->getTotalFrames(), 3u);
}

TEST_F(DirectorTest, FrameStepperReplacesTheDefaultStep) {
    int ticks = 0;
    director()->getScheduler()->scheduleUpdate([&](float) { ++ticks; }, &ticks, 0, false);
    // Three ticks of a third of the frame time each keep the total time the same while the
    // callback runs three times.
    director()->setFrameStepper([this](float dt) {
        for (int step = 0; step < 3; ++step) {
            director()->getScheduler()->tick(dt / 3);
        }
    });
    director()->mainLoop(0.05f);
    EXPECT_EQ(ticks, 3);
    // A null stepper brings back the default of one tick per frame, so the count goes from 3 to 4.
    director()->setFrameStepper(nullptr);
    director()->mainLoop(0.05f);
    EXPECT_EQ(ticks, 4);
}

// A window size and the visible design size expected for it. The height is 200 * frame height /
// frame width, for example 200 * 1920 / 1080 = 355.5556.
struct ResolutionCase {
    const char* name;
    Size frame;
    Size visible;
};

// DirectorTest already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class DesignResolutionTest : public DirectorTest,
                             public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(DesignResolutionTest, FixedWidthVisibleHeightFollowsTheAspectRatio) {
    const ResolutionCase& resolution = GetParam();
    director()->setOpenGLView(GLView::createWithRect("Game", {Vec2::ZERO, resolution.frame}));
    // The width of 200 is kept for each frame. The 320 comes out as the visible height only where
    // the frame has the same 5:8 shape.
    director()->setDesignResolutionSize(200, 320);
    EXPECT_EQ(director()->getVisibleSize().width, resolution.visible.width);
    EXPECT_NEAR(director()->getVisibleSize().height, resolution.visible.height, 1e-3f);
    EXPECT_EQ(director()->getWinSize(), director()->getVisibleSize());
    EXPECT_EQ(director()->getVisibleOrigin(), Vec2::ZERO);
}

// The lambda turns each case's name into the test's suffix, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Frames, DesignResolutionTest,
    ::testing::Values(ResolutionCase{"Desktop400x640", {400, 640}, {200, 320}},
                      ResolutionCase{"Phone1080x1920", {1080, 1920}, {200, 355.5556f}},
                      ResolutionCase{"Tablet768x1024", {768, 1024}, {200, 266.6667f}}),
    [](const auto& info) { return std::string(info.param.name); });

// Frame pixels count down from the top left, design units up from the bottom left. At two pixels
// per unit, pixel (0, 0) becomes (0, 320) and (400, 640) becomes (200, 0).
TEST_F(DirectorTest, FramePixelsConvertToDesignUnits) {
    director()->setOpenGLView(GLView::createWithRect("Game", {0, 0, 400, 640}));
    director()->setDesignResolutionSize(200, 320);
    EXPECT_EQ(director()->convertToDesign({0, 0}), (Vec2{0, 320}));
    EXPECT_EQ(director()->convertToDesign({400, 640}), (Vec2{200, 0}));
}

// Differs from its base only in isHeadless(), which is how the test tells the factory's view from
// the default one.
class WindowedView : public HeadlessGLView {
public:
    using HeadlessGLView::HeadlessGLView;
    bool isHeadless() const override { return false; }
};

TEST_F(DirectorTest, GLViewFactoryCanBeReplacedByABackEnd) {
    GLView::setFactory(
        [](const std::string& name, const Rect& rect, const GLContextAttributes&) -> GLView* {
            // Autoreleased, so the caller gets a pointer it doesn't have to release.
            auto* view = new WindowedView(name, rect.size);
            view->autorelease();
            return view;
        });
    GLView* windowed = GLView::createWithRect("Game", {0, 0, 400, 640});
    // Null restores the default factory. The factory is set through a static function, not on the
    // director, so it must not be left pointing at this test's view.
    GLView::setFactory(nullptr);
    GLView* headless = GLView::createWithRect("Game", {0, 0, 400, 640});
    EXPECT_FALSE(windowed->isHeadless());
    EXPECT_TRUE(headless->isHeadless());
    EXPECT_EQ(headless->getViewName(), "Game");
    EXPECT_EQ(headless->getFrameSize(), (Size{400, 640}));
}

// end() only asks for the end: the scene exits in the next mainLoop, after which no scene is
// running.
TEST_F(DirectorTest, EndExitsTheSceneAtTheNextFrame) {
    director()->runWithScene(NamedScene::create("only", log));
    director()->mainLoop(kTick);
    director()->end();
    director()->mainLoop(kTick);
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"only enter", "only exit"}));
}

// A minimal application that sets up view, resolution and scene at launch and stops or restarts
// the director's loop as it moves between background and foreground.
class DemoApplication : public Application {
public:
    explicit DemoApplication(std::vector<std::string>& log) : log_(log) {}
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        director->setOpenGLView(GLView::createWithRect("Game", {0, 0, 400, 640}));
        director->setDesignResolutionSize(200, 320);
        Scene* scene = Scene::create();
        // The callback logs through the application, so no frame may run once the application is
        // destroyed.
        scene->schedule([this](float) { log_.push_back("tick"); }, "tick");
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        Director::getInstance()->stopAnimation();
        log_.push_back("background");
    }
    void applicationWillEnterForeground() override {
        Director::getInstance()->startAnimation();
        log_.push_back("foreground");
    }

private:
    std::vector<std::string>& log_;
};

// Checks that constructing the application registers it, that a second launch is refused, and that
// background frames do nothing.
TEST_F(DirectorTest, HeadlessRunnerLaunchesTheApplicationAndRunsItsFrames) {
    DemoApplication application(log);
    EXPECT_EQ(Application::getInstance(), &application);
    HeadlessRunner runner(application);
    ASSERT_TRUE(runner.launch());
    EXPECT_FALSE(runner.launch());
    EXPECT_EQ(runner.runFor(0.05f, kTick), 3);  // the scene enters after the first frame's ticks
    EXPECT_EQ(log, (std::vector<std::string>{"tick", "tick"}));
    runner.enterBackground();
    runner.runFrames(5, kTick);
    runner.enterForeground();
    runner.runFrames(1, kTick);
    // Two ticks from before, then "background", nothing from the five stopped frames, "foreground"
    // and one more tick make five entries.
    EXPECT_EQ(log.size(), 5u);
    EXPECT_EQ(director()->getVisibleSize(), (Size{200, 320}));
}

}  // namespace
