// The desktop back end in a real window (skipped without a display; CI runs it under xvfb-run):
// the window the game asks for, mouse presses as touches in design units, minimise and restore
// as background and foreground, and closing the window ending the loop.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/Touch.h"
#include "engine/platform/Application.h"
#include "engine/platform/desktop/DesktopGLView.h"
#include "engine/platform/desktop/DesktopRunner.h"
#include "engine/render/Renderer.h"

namespace {

// Used both to ask for the context and to check the one received, so the two can't drift apart.
constexpr ve::GLContextAttributes kAskedContext{
    .red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8};

// Stands in for a game and writes each touch and each background or foreground change to a log as
// text, so that a test can compare the whole sequence at once.
class RecordingApplication : public ve::Application {
public:
    // Stores the wanted attributes ahead of the launch code that creates the view, since a GL
    // context's bit depths are fixed when it is created.
    void initGLContextAttributes() override { ve::GLView::setGLContextAttributes(kAskedContext); }
    bool applicationDidFinishLaunching() override {
        ve::Director* director = ve::Director::getInstance();
        ve::GLView* view = ve::GLView::createWithRect("Game", ve::Rect(0, 0, 400, 640));
        director->setOpenGLView(view);
        // Half the pixels: one design unit is two window pixels.
        director->setDesignResolutionSize(200, 320);
        ve::Scene* scene = ve::Scene::create();
        director->runWithScene(scene);
        // The three lambdas keep a pointer to this application, so it must live as long as the
        // dispatcher can still call the listener.
        auto* listener = ve::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](ve::Touch* touch, ve::Event*) {
            log.push_back("began " + point(touch));
            return true;
        };
        listener->onTouchMoved = [this](ve::Touch* touch, ve::Event*) {
            log.push_back("moved " + point(touch));
        };
        listener->onTouchEnded = [this](ve::Touch* touch, ve::Event*) {
            log.push_back("ended " + point(touch));
        };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        return true;
    }
    void applicationDidEnterBackground() override { log.push_back("background"); }
    void applicationWillEnterForeground() override { log.push_back("foreground"); }

    // The cast drops fractions, so the log holds whole design units.
    static std::string point(const ve::Touch* touch) {
        return std::to_string(static_cast<int>(touch->getLocation().x)) + "," +
               std::to_string(static_cast<int>(touch->getLocation().y));
    }
    std::vector<std::string> log;
};

class DesktopRunnerTest : public ve::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The view factory must be installed before launch, because the application creates its
        // view during launch.
        ve::DesktopGLView::install();
        ASSERT_TRUE(runner.launch());
        window = dynamic_cast<ve::DesktopGLView*>(director()->getOpenGLView());
        // Without a display there is no desktop view and the cast gives null. Skipping here keeps
        // the test bodies, which use the pointer unchecked, from running.
        if (window == nullptr) {
            GTEST_SKIP() << "no display (run under xvfb-run)";
        }
    }
    // This also runs after a skip, so it doesn't touch the window pointer. The renderer goes
    // before the base class takes down the rest, and the factory and context attributes are
    // cleared because they are static and would carry over into other tests.
    void TearDown() override {
        director()->setRenderer(nullptr);
        ve::GLView::setFactory(nullptr);
        ve::GLView::setGLContextAttributes({});
        EngineTest::TearDown();
    }
    void push(SDL_Event event) {
        // SDL_Event is a union whose mouse button and mouse motion members keep the window id in
        // the same place, so this one assignment serves both kinds.
        event.button.windowID = SDL_GetWindowID(window->getWindow()->getSDLWindow());
        SDL_PushEvent(&event);
    }
    // Coordinates are window pixels from the top left. The button state fields stay zero, even in
    // a motion event during a press, so the runner has to know from the earlier press that a touch
    // is under way.
    void mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        push(event);
    }
    // Only queues the notification; the real window is not minimised or closed. The runner reacts
    // when the next runFrame reads the queue.
    void windowEvent(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = id;
        event.window.windowID = SDL_GetWindowID(window->getWindow()->getSDLWindow());
        SDL_PushEvent(&event);
    }

    RecordingApplication application;
    // Declared after the application it refers to, so it is built later and destroyed earlier.
    ve::DesktopRunner runner{application};
    ve::DesktopGLView* window = nullptr;
};

TEST_F(DesktopRunnerTest, OpensTheWindowTheGameAsksFor) {
    EXPECT_EQ(window->getWindow()->getTitle(), "Game");
    EXPECT_EQ(window->getFrameSize(), ve::Size(400, 640));
    EXPECT_TRUE(runner.runFrame(1.0f / 60));
    EXPECT_NE(director()->getRunningScene(), nullptr);
    // The context asked for before the view existed: at least the bits asked for.
    const ve::GLContextAttributes got = window->getWindow()->getContextAttributes();
    EXPECT_GE(got.red, kAskedContext.red);
    EXPECT_GE(got.green, kAskedContext.green);
    EXPECT_GE(got.blue, kAskedContext.blue);
    EXPECT_GE(got.alpha, kAskedContext.alpha);
    EXPECT_GE(got.depth, kAskedContext.depth);
    EXPECT_GE(got.stencil, kAskedContext.stencil);
}

TEST_F(DesktopRunnerTest, MousePressesAreSingleTouchesInDesignUnits) {
    // An empty frame first, so that events from opening the window are dealt with before the mouse
    // events are queued.
    runner.runFrame(0);
    mouse(SDL_MOUSEMOTION, 10, 10);  // no button held: no touch
    mouse(SDL_MOUSEBUTTONDOWN, 100, 600);
    mouse(SDL_MOUSEMOTION, 120, 560);
    mouse(SDL_MOUSEBUTTONUP, 140, 540);
    // One frame handles all the queued events in order. Pixels are halved and y is turned to count
    // from the bottom: (100, 600) becomes 100 / 2 = 50 and (640 - 600) / 2 = 20.
    runner.runFrame(1.0f / 60);
    EXPECT_EQ(application.log,
              (std::vector<std::string>{"began 50,20", "moved 60,40", "ended 70,50"}));
}

TEST_F(DesktopRunnerTest, MinimisingIsTheBackgroundAndRestoringTheForeground) {
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    runner.runFrame(1.0f / 60);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    runner.runFrame(1.0f / 60);
    // Comparing the whole log also shows that each change was reported once.
    EXPECT_EQ(application.log, (std::vector<std::string>{"background", "foreground"}));
}

TEST_F(DesktopRunnerTest, ClosingTheWindowEndsTheLoop) {
    // The first frame shows that the loop would go on by itself, so the false below comes from the
    // close event, in the same frame that reads it.
    EXPECT_TRUE(runner.runFrame(1.0f / 60));
    windowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(runner.runFrame(1.0f / 60));
}

}  // namespace
