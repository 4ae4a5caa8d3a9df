// What the buffs draw, on the gameplay layer of a level-20 session. In a real window (under
// xvfb-run; skipped without a display) each buff that draws is captured mid-effect into
// build/.../screenshots/buffs-<name>.png, with a contact sheet of them all; headless, the draw
// order keeps what buffs draw on the gameplay layer under a node added after it (a pop-up).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/desktop/DesktopGLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/DrawOrder.h"
#include "engine/textures/Image.h"
#include "game/gameplay/buffs/BuffInsectsCouples.h"
#include "game/gameplay/buffs/BuffInsectsToPattern.h"
#include "game/gameplay/buffs/BuffsManager.h"
#include "game/gameplay/insects/InsectCannibal.h"
#include "game/gameplay/insects/InsectsManager.h"
#include "game/gameplay/plant/Plant.h"
#include "game/gameplay/session/HeadLayer.h"
#include "tests/game/support/WholeSession.h"

namespace {

using session_test::GameWorld;

// Size of the window and of each captured frame; the contact sheet also uses it as the row length
// when it looks up pixels.
constexpr int WIDTH = 400;
constexpr int HEIGHT = 640;

// A level-20 session that neither ends nor kills, with a few insects in play.
class BuffsOnTheGameplayLayer {
public:
    // Waits for the plant to pose, starts the session and waits for play to begin. Each wait has a
    // frame limit, so a stuck state cannot hang the test. The world is held by reference and must
    // outlive this object.
    explicit BuffsOnTheGameplayLayer(GameWorld& world) : world_(world) {
        LevelData* level = Cache::setCurrentLevel(20);
        level->satietySpeed = 0;
        level->stars[0].time = 0;
        level->maxSatiety = 60000;
        HeadLayer& layer = world.layer();
        for (int step = 0; step < 60 && !layer.getPlant()->isPosing(); ++step) {
            GameWorld::frame();
        }
        layer.startNewGameSession(20, false);
        for (int step = 0; step < 120 && layer.getState() != HeadLayerState::Playing; ++step) {
            GameWorld::frame();
        }
        // The huge flight time keeps these insects from leaving while the scenes run; the 90
        // frames give them time to fly in.
        for (const char* name : {"Fly", "Butterfly", "Mosquito", "Fly", "Wasp"}) {
            add(name)->setMaxFlyTime(1e6f);
        }
        frames(90);
    }

    Insect* add(const std::string& name) {
        return world_.layer().getInsectsManager()->addInsect(name, 1, true);
    }

    // Starts the first buff in the carrier's settings directly, without a bite, so the carrier
    // need not be in play. `with` is the insect handed to the buff, as the Moth and Lovebug scenes
    // do. The carrier's buff list must not be empty, because `front()` is read unchecked.
    void run(const std::string& carrier, Insect* with = nullptr) {
        const InsectSettings* settings =
            Cache::getCurrentLevelDataConst()->insectsSettings.getInsectSettings(carrier, 1);
        BuffsManager::getInstance()->executeBuff(settings->buffs.front(), with);
    }

    static void frames(int count) {
        for (int step = 0; step < count; ++step) {
            GameWorld::frame();
        }
    }

    // The frames after the forced stops give whatever is still winding down time to go before the
    // next scene.
    void clear() {
        BuffsManager::getInstance()->removeAllBuffs();
        frames(30);
    }

private:
    GameWorld& world_;
};

// One buff brought to the middle of its effect.
struct Scene {
    // Also becomes part of the screenshot's file name, so it has to be unique and valid in a path.
    const char* name;
    std::function<void(BuffsOnTheGameplayLayer&)> show;
};

// The scenes run in this order within one session. Only buffs are cleared between them, so insects
// added by one scene may still be around in the next. The frame counts pick the moment of the
// capture: the lamp, for example, is shown at 28 frames for its bolt and at 150 for its working
// state.
const std::vector<Scene>& scenes() {
    static const std::vector<Scene> all = {
        {"freeze", [](auto& game) { game.run("Icefly"), game.frames(25); }},
        {"armour", [](auto& game) { game.run("Beetle"), game.frames(14); }},
        {"plant-speed", [](auto& game) { game.run("Colibri"), game.frames(12); }},
        {"plant-speed-attack",
         [](auto& game) {
             game.run("Colibri");
             Plant* plant = BuffsManager::getInstance()->getPlant();
             // Lets the plant return to idling before the attack below, for at most 120 frames.
             for (int step = 0; step < 120 && !plant->isIdling(); ++step) {
                 game.frames(1);
             }
             game.frames(60);  // the flames burn out: the smoke of the attack alone
             plant->attack();
             game.frames(8);
         }},
        {"lamp-bolt",
         [](auto& game) {
             // The moth is added while the arguments are evaluated, so it is in play before its
             // buff starts.
             game.run("Moth", game.add("Moth"));
             game.frames(28);
         }},
        {"lamp-working",
         [](auto& game) {
             game.run("Moth", game.add("Moth"));
             game.frames(150);
         }},
        {"couples",
         [](auto& game) {
             game.run("Lovebug", game.add("Lovebug"));
             game.frames(100);
         }},
        {"eat-insects", [](auto& game) { game.run("Firefly"), game.frames(12); }},
        {"calories", [](auto& game) { game.run("Ladybug"), game.frames(2); }},
        {"cannibal",
         [](auto& game) {
             // A copy, so that the changed parameter stays out of the cached level data.
             InsectSettings settings =
                 *Cache::getCurrentLevelDataConst()->insectsSettings.getInsectSettings("Mantis", 1);
             settings.buffs.front().floatParameters["CannibalNormalFlights"] = 0;
             // The cast relies on "Mantis" being built as an InsectCannibal. Without a plant the
             // result is null, and the loop below then does not run.
             auto* mantis = static_cast<InsectCannibal*>(
                 BuffsManager::getInstance()->getPlant() != nullptr
                     ? InsectsManager::getInstance()->addInsect(settings, true)
                     : nullptr);
             // Waits up to 1200 frames for the mantis to leave its normal state; the 40 frames
             // after that bring the change well into view.
             for (int step = 0; step < 1200 && mantis != nullptr && mantis->isNormal(); ++step) {
                 game.frames(1);
             }
             game.frames(40);
         }},
    };
    return all;
}

// Every second pixel of every second row: the screens at half size, four to a row.
void writeContactSheet(const std::vector<ve::RefPtr<ve::Image>>& shots, const std::string& path) {
    constexpr int columns = 4;
    const int cellWidth = WIDTH / 2;
    const int cellHeight = HEIGHT / 2;
    // Rounds up so that a partly filled last row gets its space: ten shots give (10 + 3) / 4 = 3
    // rows.
    const int rows = static_cast<int>((shots.size() + columns - 1) / columns);
    // The fill value stays visible in unused cells and in the gaps between shots.
    std::vector<uint8_t> sheet(static_cast<size_t>(columns * cellWidth * rows * cellHeight) * 4,
                               40);
    for (size_t index = 0; index < shots.size(); ++index) {
        const int left = static_cast<int>(index % columns) * cellWidth;
        const int top = static_cast<int>(index / columns) * cellHeight;
        const std::vector<uint8_t>& pixels = shots[index]->getData();
        // Leaving out the last two rows and columns of a cell makes the gap to its neighbours.
        for (int y = 0; y < cellHeight - 2; ++y) {
            for (int x = 0; x < cellWidth - 2; ++x) {
                // Offsets count pixels, then times 4 for bytes. For x = 3, y = 1 the source is (2
                // * 400 + 6) * 4 = 3224.
                const size_t from = (static_cast<size_t>(y * 2) * WIDTH + x * 2) * 4;
                const size_t to =
                    (static_cast<size_t>(top + y) * columns * cellWidth + left + x) * 4;
                std::copy_n(pixels.begin() + static_cast<long>(from), 4,
                            sheet.begin() + static_cast<long>(to));
            }
        }
    }
    ve::RefPtr<ve::Image> image(new ve::Image());
    // The RefPtr holds its own reference, so the one from `new` is given back and the image goes
    // when the pointer does.
    image->release();
    // A failed ASSERT leaves only this function; the calling test carries on with its cleanup.
    ASSERT_TRUE(image->initWithRawData(sheet.data(), columns * cellWidth, rows * cellHeight, true));
    EXPECT_TRUE(image->saveToFile(path));
}

// Compares red, green and blue and ignores alpha. A pixel counts when its three differences add up
// to more than 60: 20 + 20 + 20 does not count, 21 + 20 + 20 does. The second image must be at
// least as large as the first, since only the first one's size bounds the loop.
size_t differingPixels(const ve::Image& one, const ve::Image& other) {
    size_t count = 0;
    for (size_t index = 0; index + 3 < one.getData().size(); index += 4) {
        int difference = 0;
        for (size_t channel = 0; channel < 3; ++channel) {
            difference +=
                std::abs(one.getData()[index + channel] - other.getData()[index + channel]);
        }
        count += difference > 60 ? 1 : 0;
    }
    return count;
}

TEST(BuffsScreenshotTest, EveryBuffThatDrawsIsCapturedMidEffect) {
    GameWorld world;
    // Has to come before createWithRect, which builds the view through the installed factory. Both
    // ways out, the skip and the normal end, reset that factory.
    ve::DesktopGLView::install();
    ve::GLView* view = ve::GLView::createWithRect("Game", ve::Rect(0, 0, WIDTH, HEIGHT));
    if (view->isHeadless()) {
        ve::GLView::setFactory(nullptr);
        GTEST_SKIP() << "no display (run under xvfb-run)";
    }
    auto* window = static_cast<ve::DesktopGLView*>(view);
    ve::Director::getInstance()->setOpenGLView(view);
    world.boot();
    ve::Director::getInstance()->setDesignResolutionSize(Settings::VirtualScreenWidth,
                                                         Settings::VirtualScreenHeight);
    // A fixed seed makes the random choices repeat from run to run.
    ve::Random::seed(16);
    BuffsOnTheGameplayLayer game(world);
    const std::string folder = std::string(VELMORA_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(folder);
    // The frame is read before the buffers are swapped, because the back buffer's content is
    // undefined after a swap. Each capture also moves the session on by one frame.
    const auto capture = [window] {
        window->updateViewport();
        GameWorld::frame();
        ve::RefPtr<ve::Image> frame = window->captureFrame();
        window->swapBuffers();
        return frame;
    };
    // Taken once, before the first buff, and used as the reference for each scene.
    const ve::RefPtr<ve::Image> plain = capture();
    ASSERT_TRUE(plain);
    std::vector<ve::RefPtr<ve::Image>> shots;
    for (const Scene& scene : scenes()) {
        SCOPED_TRACE(scene.name);
        scene.show(game);
        ve::RefPtr<ve::Image> shot = capture();
        ASSERT_TRUE(shot);
        EXPECT_TRUE(shot->saveToFile(folder + "/buffs-" + scene.name + ".png"));
        // The limit is 400 * 640 / 200 = 1280 pixels, half a percent of the screen.
        EXPECT_GT(differingPixels(*shot, *plain), static_cast<size_t>(WIDTH * HEIGHT / 200))
            << "the buff shows";
        shots.push_back(shot);
        game.clear();
    }
    writeContactSheet(shots, folder + "/buffs-contact-sheet.png");
    BuffsManager::getInstance()->removeAllBuffs();
    // The director and the view factory are global, so the window's setup is taken back for the
    // tests that follow in this process.
    ve::Director::getInstance()->setRenderer(nullptr);
    ve::GLView::setFactory(nullptr);
}

// Headless: the lamp's overlay, flash and mask and the couples' glow are drawn under a node added
// to the scene after the gameplay layer, as a pop-up is.
TEST(BuffsDrawOrderTest, WhatBuffsDrawOnTheGameplayLayerStaysUnderLaterNodes) {
    GameWorld world;
    world.boot();
    ve::Random::seed(16);
    BuffsOnTheGameplayLayer game(world);
    ve::Node* layer = &world.layer();
    // A sibling added after the gameplay layer, so it is drawn later and anything on that layer
    // must come before it.
    ve::RefPtr<ve::Layer> popup = ve::Layer::create();
    layer->getParent()->addChild(popup.get());
    game.run("Lovebug", game.add("Lovebug"));
    game.run("Moth", game.add("Moth"));
    // Holding references keeps a node readable after its buff has dropped it, and keeps its
    // address from being reused by a new node, which the search for duplicates would mistake for
    // the old one.
    std::vector<ve::RefPtr<ve::Node>> drawn;
    for (int step = 0; step < 200; ++step) {
        // The value when no lamp buff is registered; it differs from Working, so the loop goes on.
        BuffInsectsToPattern::Phase phase = BuffInsectsToPattern::Phase::Done;
        for (Buff* buff :
             BuffsManager::getInstance()->getBuffs(BuffType::InsectsToPattern, nullptr)) {
            auto* lamp = static_cast<BuffInsectsToPattern*>(buff);
            phase = lamp->getPhase();
            for (ve::Node* node :
                 {static_cast<ve::Node*>(lamp->getOverlay()),
                  static_cast<ve::Node*>(lamp->getFlash()), static_cast<ve::Node*>(lamp->getMask()),
                  static_cast<ve::Node*>(lamp->getLamp())}) {
                // The parts appear at different times, so a missing one is skipped and picked up
                // in a later step; each node is stored once.
                if (node != nullptr && std::find(drawn.begin(), drawn.end(), node) == drawn.end()) {
                    drawn.push_back(node);
                }
            }
        }
        for (Buff* buff :
             BuffsManager::getInstance()->getBuffs(BuffType::InsectsCouples, nullptr)) {
            ve::Node* glow = static_cast<BuffInsectsCouples*>(buff)->getGlow();
            if (glow != nullptr && std::find(drawn.begin(), drawn.end(), glow) == drawn.end()) {
                drawn.push_back(glow);
            }
        }
        // Each node, while it is there, comes before the pop-up.
        const std::vector<ve::DrawItem> order = ve::collectDrawOrder(layer->getParent());
        const auto position = [&order](const ve::Node* node) {
            return std::find_if(order.begin(), order.end(),
                                [node](const ve::DrawItem& item) { return item.node == node; });
        };
        for (const ve::RefPtr<ve::Node>& held : drawn) {
            ve::Node* node = held.get();
            // A detached or hidden node is not expected in the draw order, so it is left out of
            // the check.
            if (node->getParent() != nullptr && node->isVisible()) {
                // Rules out the end iterator first; the comparison after it means something only
                // for a node that was found.
                ASSERT_NE(position(node), order.end());
                EXPECT_LT(position(node), position(popup.get())) << node->getName();
                EXPECT_EQ(node->getParent(), layer);
            }
        }
        // Tested after the checks, so the step in which the lamp starts working is covered as
        // well.
        if (phase == BuffInsectsToPattern::Phase::Working) {
            break;
        }
        BuffsOnTheGameplayLayer::frames(1);
    }
    // Duplicates were kept out, so five entries are five different nodes: four from the lamp buff
    // and the couples' glow.
    EXPECT_GE(drawn.size(), 5u) << "overlay, flash, mask, lamp and glow were all seen";
}

}  // namespace
