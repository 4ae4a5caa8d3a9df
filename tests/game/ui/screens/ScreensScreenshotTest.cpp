// The screens drawn through OpenGL in a 400 x 640 window, as a player sees them, written to
// build/.../screens/ with a contact sheet of them all. Needs a display: CTest runs it under
// xvfb-run (the entry screens_under_xvfb); without a display it is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/platform/desktop/DesktopGLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawOrder.h"
#include "engine/textures/Image.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/records/CasesSettings.h"
#include "game/gameplay/session/GameSessionStatistics.h"
#include "game/player/achievements/Achievement.h"
#include "game/ui/popups/SplashBuyEnergyLayer.h"
#include "game/ui/popups/SplashBuyNectar.h"
#include "game/ui/popups/SplashConfirmBuyInsectsLayer.h"
#include "game/ui/popups/SplashInfoBonusesLayer.h"
#include "game/ui/popups/SplashReviveLayer.h"
#include "game/ui/popups/WaterOfferNode.h"
#include "game/ui/screens/GameOverLayer.h"
#include "game/ui/screens/LevelLayer.h"
#include "game/ui/screens/LevelUpLayer.h"
#include "game/ui/screens/UIHomeLayer.h"
#include "game/ui/screens/UIMapLayer.h"
#include "game/ui/widgets/CaseWidget.h"
#include "game/ui_base/RText.h"
#include "tests/game/support/ScreenWorld.h"

namespace {

using screens_test::ScreenWorld;

// The window is exactly twice the 200 x 320 design resolution set in SetUp(), so a design unit is
// two pixels wide and high and the picture keeps its proportions.
constexpr int kWidth = 400;
constexpr int kHeight = 640;

std::filesystem::path shotsFolder() {
    return std::filesystem::path(VELMORA_BINARY_DIR) / "screens";
}

// The leaderboard of `count` friends, the player at `ownRank`.
std::string board(unsigned count, unsigned ownRank) {
    std::string entries;
    // Ranks count from 1, and the values differ from row to row: rank 1 has a time of 41 and a
    // score of 1990, rank 40 has 80 and 1600. The row at ownRank carries the same user id that the
    // test passes to connectBackend(), which marks it as the player's own.
    for (unsigned rank = 1; rank <= count; ++rank) {
        const std::string user = rank == ownRank ? "player-1" : "friend-" + std::to_string(rank);
        // The comma goes before every entry but the first, so the list stays valid JSON; a count
        // of 0 gives an empty array.
        entries += (rank > 1 ? "," : "") + std::string(R"({"rank": )") + std::to_string(rank) +
                   R"(, "userId": ")" + user + R"(", "userName": "Friend number )" +
                   std::to_string(rank) + R"(", "TIME": )" + std::to_string(40 + rank) +
                   R"(, "SCORE": )" + std::to_string(2000 - 10 * rank) +
                   R"(, "externalIds": {"FB": ")" + std::to_string(1000 + rank) + R"("}})";
    }
    return R"({"@class": ".LeaderboardDataResponse", "data": [)" + entries + "]}";
}

// The world box of a node's content.
ve::Rect worldBox(const ve::Node& node) {
    const ve::Size size = node.getContentSize();
    const ve::Vec2 low = node.convertToWorldSpace({0, 0});
    const ve::Vec2 high = node.convertToWorldSpace({size.width, size.height});
    // Taking the smaller corner and the absolute difference keeps the size from going negative
    // when a node is mirrored by a negative scale.
    return ve::Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                    std::abs(high.y - low.y));
}

// The brightest channel, as a share of white, of the pixels of the lower pop-up's texts that
// nothing of the upper pop-up covers: what shows of them through the upper one's blackout.
double brightestBeneath(const ve::Image& frame, ve::Node& lower, ve::Node& upper) {
    std::vector<ve::Rect> covers;
    for (const ve::DrawItem& item : ve::collectDrawOrder(&upper)) {
        const ve::Rect box = worldBox(*item.node);
        // The blackout and the layers holding the pop-up span the screen.
        if (box.size.width < 190) {
            // Only boxes narrower than 190 of the 200 design units count as covers. If the
            // full-width blackout were among them, every pixel would be covered and nothing would
            // be measured.
            covers.push_back(box);
        }
    }
    // A frame 400 pixels wide gives 2 pixels per unit, so the loops below step by half a unit and
    // sample each pixel of a text box about once.
    const float pixelsPerUnit = static_cast<float>(frame.getWidth()) / 200;
    int brightest = 0;
    for (const ve::DrawItem& item : ve::collectDrawOrder(&lower)) {
        // Only text nodes are measured; the lower pop-up's panels and pictures may be brighter and
        // would spoil the figure.
        if (dynamic_cast<const RText*>(item.node) == nullptr) {
            continue;
        }
        const ve::Rect text = worldBox(*item.node);
        for (float y = text.getMinY(); y < text.getMaxY(); y += 1 / pixelsPerUnit) {
            for (float x = text.getMinX(); x < text.getMaxX(); x += 1 / pixelsPerUnit) {
                const bool covered =
                    std::any_of(covers.begin(), covers.end(), [&](const ve::Rect& r) {
                        return r.containsPoint({x, y});
                    });
                const int column = static_cast<int>(x * pixelsPerUnit);
                // World y grows upwards while the rows of the image run from the top down. In a
                // frame 640 pixels high, y = 0 lands on row 639 and y = 319.5 on row 0.
                const int row = frame.getHeight() - 1 - static_cast<int>(y * pixelsPerUnit);
                // Texts may reach past the edge of the screen, so samples outside the frame are
                // dropped before the pixel buffer is indexed.
                if (covered || column < 0 || row < 0 || column >= frame.getWidth() ||
                    row >= frame.getHeight()) {
                    continue;
                }
                // Four bytes to a pixel; the first three are compared and the alpha is left out.
                const uint8_t* pixel = frame.getData().data() +
                                       (static_cast<size_t>(row) * frame.getWidth() + column) * 4;
                brightest = std::max({brightest, int{pixel[0]}, int{pixel[1]}, int{pixel[2]}});
            }
        }
    }
    // The result runs from 0 to 1, and is 0 when no text pixel was left uncovered.
    return brightest / 255.0;
}

class ScreensScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The installation comes before the view is created, because the cast below relies on
        // getting a DesktopGLView back.
        ve::DesktopGLView::install();
        ve::GLView* view = ve::GLView::createWithRect("Game", ve::Rect(0, 0, kWidth, kHeight));
        // Skipping here returns from SetUp() before the world is booted, and GoogleTest then
        // leaves out the test body, so window_ is never used while null.
        if (view->isHeadless()) {
            GTEST_SKIP() << "no display (run under xvfb-run)";
        }
        window_ = static_cast<ve::DesktopGLView*>(view);
        ve::Director* director = ve::Director::getInstance();
        // The director gets its view and design size before the world boots, so what boot() sets
        // up already finds both in place.
        director->setOpenGLView(view);
        director->setDesignResolutionSize(200, 320);
        world_.boot();
        std::filesystem::create_directories(shotsFolder());
    }

    // Draws a frame and writes it under the name; kept for the contact sheet.
    ve::RefPtr<ve::Image> shoot(const std::string& name) {
        window_->updateViewport();
        ScreenWorld::frame();
        // The picture is read before the buffers are swapped, since OpenGL leaves the contents of
        // the back buffer undefined after a swap.
        ve::Image* frame = window_->captureFrame();
        window_->swapBuffers();
        EXPECT_NE(frame, nullptr) << name;
        // The ASSERT macros can't be used in a function that returns a value, so a failed capture
        // is reported above and returned as null. Callers test the result before measuring it.
        if (frame == nullptr) {
            return nullptr;
        }
        EXPECT_TRUE(frame->saveToFile((shotsFolder() / (name + ".png")).string())) << name;
        // The pixels are copied, because the contact sheet is put together at the very end, when
        // the frames themselves may be gone.
        shots_.push_back(frame->getData());
        names_.push_back(name);
        // One size is kept for all shots. The contact sheet relies on every frame having the same
        // size, which holds while they all come from one window that isn't resized.
        width_ = frame->getWidth();
        height_ = frame->getHeight();
        return frame;
    }

    // Two pop-ups, the second over the first: the first's texts show through the second's
    // blackout at no more than 15 % of white.
    void shootStacked(const std::string& name, SplashLayer* lower, SplashLayer* upper) {
        // Held: the frames drain the autorelease pool before the upper one is opened.
        const ve::RefPtr<SplashLayer> keptLower(lower);
        const ve::RefPtr<SplashLayer> keptUpper(upper);
        // The order of the two pushes decides which pop-up is beneath. The upper one gets 30 ticks
        // before the shot, so that the blackout is measured once it has settled and not while it
        // is appearing.
        ScreenWorld::stack().pushLayer(lower);
        ScreenWorld::ticks(5);
        ScreenWorld::stack().pushLayer(upper);
        ScreenWorld::ticks(30);
        if (ve::RefPtr<ve::Image> frame = shoot(name)) {
            const double brightest = brightestBeneath(*frame, *lower, *upper);
            std::printf("%s: the lower texts' brightest pixel is %.1f %% of white\n", name.c_str(),
                        brightest * 100);
            // In channel values the limit lies between 38 and 39 of 255: 38 gives 0.149 and
            // passes, 39 gives 0.153 and fails.
            EXPECT_LE(brightest, 0.15) << name;
        }
        // The upper pop-up goes first, then the lower, so the next shot doesn't start with either
        // of them on the stack.
        ScreenWorld::stack().popLastLayer();
        ScreenWorld::stack().popLastLayer();
        ScreenWorld::ticks(5);
    }

    // Every shot at half size, four to a row.
    void writeContactSheet() const {
        const int columns = 4;
        const int cellW = width_ / 2;
        const int cellH = height_ / 2;
        // Rounded up, so that a last row that isn't full still gets its space: 20 shots give (20 +
        // 3) / 4 = 5 rows, 21 give 6.
        const int rows = static_cast<int>((shots_.size() + columns - 1) / columns);
        // Every byte starts at 40, so cells without a shot stay dark.
        std::vector<uint8_t> sheet(static_cast<size_t>(columns * cellW * rows * cellH * 4), 40);
        for (size_t i = 0; i < shots_.size(); ++i) {
            // With cells of 200 x 320, shot 5 goes to column 1 of row 1, at left 200 and top 320.
            const int left = static_cast<int>(i % columns) * cellW;
            const int top = static_cast<int>(i / columns) * cellH;
            for (int y = 0; y < cellH; ++y) {
                for (int x = 0; x < cellW; ++x) {
                    // The picture is halved by taking every second pixel of every second row,
                    // without averaging: pixel (10, 20) of a cell comes from (20, 40) of the shot.
                    const size_t from = (static_cast<size_t>(2 * y) * width_ + 2 * x) * 4;
                    const size_t to =
                        (static_cast<size_t>(top + y) * columns * cellW + left + x) * 4;
                    for (int c = 0; c < 4; ++c) {
                        sheet[to + c] = shots_[i][from + c];
                    }
                }
            }
        }
        ve::Image image;
        ASSERT_TRUE(image.initWithRawData(sheet.data(), columns * cellW, rows * cellH, true));
        ASSERT_TRUE(image.saveToFile((shotsFolder() / "contact-sheet.png").string()));
    }

    // Answers the newest request.
    void answerNewest(const std::string& json) {
        // At least one request must have been sent before this, or the index has nothing to point
        // at. Updating the backend afterwards lets the game handle the answer before the next
        // shot.
        world_.server().answer(world_.server().requestCount() - 1, json);
        ScreenWorld::updateBackend();
    }

    ScreenWorld world_{"HD", 2};
    ve::DesktopGLView* window_ = nullptr;
    std::vector<std::vector<uint8_t>> shots_;
    std::vector<std::string> names_;
    // Pixel size of the latest shot, 0 until the first one is taken.
    int width_ = 0;
    int height_ = 0;
};

// One long test instead of many small ones: the scenes share the player, the screens and the
// statistics, and each starts from what the one before left behind. Moving a scene can therefore
// change the pictures after it.
TEST_F(ScreensScreenshotTest, EveryScreenAsAPlayerSeesIt) {
    world_.connectBackend("");
    // The screens are made once and reused; from here on the test shows and hides them by hand, as
    // there is no GameScene to switch between them.
    UIHomeLayer* home = world_.show(UIHomeLayer::create());
    UIMapLayer* map = world_.show(UIMapLayer::create());
    LevelLayer* start = world_.show(LevelLayer::create());
    LevelUpLayer* results = world_.show(LevelUpLayer::create());
    map->setVisible(false);
    home->setVisible(true);
    ScreenWorld::ticks(10);
    shoot("home-signed-out");

    world_.connectBackend("player-1");
    home->setVisible(true);
    ScreenWorld::updateBackend();
    // Connecting as a player leads to a request for the account details, which has to be answered
    // before the signed-in home screen is drawn.
    answerNewest(R"({"@class": ".AccountDetailsResponse", "externalIds": {"FB": "4242"}})");
    ScreenWorld::ticks(10);
    shoot("home-signed-in");
    home->setVisible(false);

    // With 19 levels completed, level 20 is the newest one, and level 12 further down counts as a
    // replay.
    ScreenWorld::completeLevelsUpTo(19);
    // One level from each of three map blocks of eight: (3 - 1) / 8 + 1 = 1, (12 - 1) / 8 + 1 = 2
    // and (20 - 1) / 8 + 1 = 3.
    for (unsigned level : {3u, 12u, 20u}) {
        ScreenWorld::player().setLastPlayedLevel(level);
        // Hidden first, because the map is still visible from the pass before, and showing it must
        // be a real change for it to follow the new last played level.
        map->setVisible(false);
        map->setVisible(true);
        map->setTouchEnabled(true);
        ScreenWorld::ticks(5);
        shoot("map-block-" + std::to_string((level - 1) / 8 + 1));
    }

    world_.connectBackend("");
    map->setTouchEnabled(false);
    start->setVisible(true);
    start->setLevel(12, true);
    ScreenWorld::ticks(5);
    ASSERT_TRUE(start->getLoginInvitation()->isVisible()) << "signed out";
    shoot("level-start-signed-out");

    world_.connectBackend("player-1");
    for (unsigned friends : {3u, 40u}) {
        // Setting the level has to come before the answer, since answerNewest() replies to the
        // latest request, here the one for this level's leaderboard.
        start->setLevel(12, true);
        // A short board led by the player, then one of 40 rows with the player at rank 15, well
        // below the top.
        answerNewest(board(friends, friends == 3 ? 1 : 15));
        ScreenWorld::ticks(5);
        shoot("level-start-" + std::to_string(friends) + "-friends");
    }
    // Level 12 replayed with no paid bonus owned: the dialog form asks to buy and take them.
    ScreenWorld::player().setOption("OfferBuyingBonuses", true);
    ScreenWorld::player().setAvailablePaidBonuses({});
    start->askBonusesAndStart();
    ASSERT_NE(ScreenWorld::dialogs().getCurrentDialog(), nullptr);
    ScreenWorld::ticks(2);
    shoot("level-start-bonus-dialog");
    // Closed directly, without tapping either answer, so that the scenes below don't begin with a
    // started level or a visit to the shop.
    ScreenWorld::dialogs().closeDialog();
    start->setVisible(false);
    map->setVisible(false);

    // These statistics serve all the results and game over scenes below; a scene that changes a
    // field leaves it changed for the next.
    GameSessionStatistics statistics;
    statistics.setLevel(20);
    statistics.setTime(50);
    statistics.setScores(1450);
    statistics.calories = 310;
    statistics.nectarByBonus = 6;
    Events::StartedGameSessionData started(Cache::getLevelData(20));
    // The session start is sent first, then the achievements, then the results appear and the win
    // is announced. The cards depend on achievements completed within the session, so this order
    // is kept in the scenes below.
    ScreenWorld::dispatcher().dispatchCustomEvent(Events::STARTED_GAME_SESSION, &started);
    for (size_t goal : {0u, 1u}) {
        Events::AchievementCompletedData data(
            AchievementsManager::getInstance()->getAchievementsConst().at(goal).get());
        ScreenWorld::dispatcher().dispatchCustomEvent(Events::ACHIEVEMENT_COMPLETED, &data);
    }
    results->Appear(&statistics);
    Events::LevelUpData won(statistics, false);
    ScreenWorld::dispatcher().dispatchCustomEvent(Events::LEVEL_UP, &won);
    // Early enough to catch the report while it is still running; the second shot follows 5.6
    // seconds after the start.
    ScreenWorld::seconds(1.6f);
    shoot("results-mid-report");
    ScreenWorld::seconds(4);
    shoot("results-with-cards");

    const unsigned last = Cache::getMaxLevel();
    // Everything below the last level is completed, so the win reported here is that of the newest
    // level, with no further one to go on to.
    ScreenWorld::completeLevelsUpTo(last - 1);
    statistics.setLevel(last);
    statistics.nectarByBonus = 0;
    results->Appear(&statistics);
    Events::LevelUpData lastWin(statistics, false);
    ScreenWorld::dispatcher().dispatchCustomEvent(Events::LEVEL_UP, &lastWin);
    ScreenWorld::seconds(8);
    shoot("results-after-the-last-level");

    for (size_t goals : {1u, 4u}) {
        // The last-level scene changed the level and the nectar, so both are put back in each
        // pass.
        statistics.setLevel(20);
        statistics.nectarByBonus = 6;
        ScreenWorld::dispatcher().dispatchCustomEvent(Events::STARTED_GAME_SESSION, &started);
        // The achievements are taken from the front of the list: one pass completes index 0, the
        // other indexes 0 to 3.
        for (size_t goal = 0; goal < goals; ++goal) {
            Events::AchievementCompletedData data(
                AchievementsManager::getInstance()->getAchievementsConst().at(goal).get());
            ScreenWorld::dispatcher().dispatchCustomEvent(Events::ACHIEVEMENT_COMPLETED, &data);
        }
        results->Appear(&statistics);
        Events::LevelUpData again(statistics, false);
        ScreenWorld::dispatcher().dispatchCustomEvent(Events::LEVEL_UP, &again);
        ScreenWorld::seconds(10);
        shoot("results-" + std::to_string(goals) + (goals == 1 ? "-card" : "-cards"));
    }
    results->setVisible(false);

    GameOverLayer* over = world_.show(GameOverLayer::create());
    ScreenWorld::dispatcher().dispatchCustomEvent(Events::STARTED_GAME_SESSION, &started);
    Events::AchievementCompletedData goal(
        AchievementsManager::getInstance()->getAchievementsConst().at(2).get());
    ScreenWorld::dispatcher().dispatchCustomEvent(Events::ACHIEVEMENT_COMPLETED, &goal);
    over->Appear(&statistics);
    ScreenWorld::seconds(6);
    shoot("game-over-with-a-card");
    over->setVisible(false);

    home->setVisible(true);
    ScreenWorld::player().spendAds();
    ScreenWorld::ticks(10);
    shoot("home-ad-timer");
    ScreenWorld::player().spendEnergy();
    ScreenWorld::stack().pushLayer(SplashBuyEnergyLayer::create(false));
    ScreenWorld::ticks(30);
    shoot("water-at-4-of-5");
    ScreenWorld::stack().popLastLayer();

    const InsectsCaseData& box = Cache::getCasesSettings()->getBox();
    shootStacked(
        "stacked-nectar-over-case-confirmation",
        SplashConfirmBuyInsectsLayer::create(CaseWidget::create(box, false, true, false), box),
        SplashBuyNectar::create(false));
    // shootStacked() doesn't fit here, because the upper pop-up is opened by the game itself in
    // answer to the tap and is only known as the last layer on the stack.
    auto* water = SplashBuyEnergyLayer::create(false);
    ScreenWorld::stack().pushLayer(water);
    ScreenWorld::ticks(5);
    ScreenWorld::tapOn(*water->getFillUpOffer()->getButton());
    ScreenWorld::ticks(30);
    if (ve::RefPtr<ve::Image> frame = shoot("stacked-water-confirmation-over-offers")) {
        const double brightest =
            brightestBeneath(*frame, *water, *ScreenWorld::stack().getLastLayer());
        std::printf("water confirmation: the lower texts' brightest pixel is %.1f %% of white\n",
                    brightest * 100);
        EXPECT_LE(brightest, 0.15);
    }
    // Two pops again: the confirmation opened by the tap, then the offers beneath it.
    ScreenWorld::stack().popLastLayer();
    ScreenWorld::stack().popLastLayer();
    shootStacked("stacked-info-over-revival", SplashReviveLayer::create(1),
                 SplashInfoBonusesLayer::create());

    // This has to stay last, as the sheet holds only the shots taken before it.
    writeContactSheet();
    EXPECT_TRUE(std::filesystem::is_regular_file(shotsFolder() / "contact-sheet.png"));
}

}  // namespace
