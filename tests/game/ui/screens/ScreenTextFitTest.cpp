// Every text a screen shows lies inside the screen, apart from the other texts and, when it is set
// on a picture, on that picture: measured headless on the real content pack with the real font,
// for the vertical offsets of a 10:16 and of a tall window. The screen is walked in draw order:
// a text under a pop-up's blackout is not compared with those above it, and one wholly covered by
// a picture drawn later (a card fanned over another) is hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/DrawOrder.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/PageView.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/Settings.h"
#include "game/data/Textures.h"
#include "game/data/records/CasesSettings.h"
#include "game/data/records/PopupsData.h"
#include "game/gameplay/session/GameSessionStatistics.h"
#include "game/player/achievements/Achievement.h"
#include "game/player/achievements/AchievementsManager.h"
#include "game/ui/popups/SplashAchievementLayer.h"
#include "game/ui/popups/SplashBuyBonuses.h"
#include "game/ui/popups/SplashBuyEnergyLayer.h"
#include "game/ui/popups/SplashBuyHandful.h"
#include "game/ui/popups/SplashBuyNectar.h"
#include "game/ui/popups/SplashConfirmBuyInsectsLayer.h"
#include "game/ui/popups/SplashConfirmChangeAccount.h"
#include "game/ui/popups/SplashConfirmExitLayer.h"
#include "game/ui/popups/SplashInsectLayer.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/popups/SplashReviveLayer.h"
#include "game/ui/popups/SplashTooltipLayer.h"
#include "game/ui/popups/WaterOfferNode.h"
#include "game/ui/screens/CollectionLayer.h"
#include "game/ui/screens/GameOverLayer.h"
#include "game/ui/screens/LevelUpLayer.h"
#include "game/ui/screens/SettingsLayer.h"
#include "game/ui/screens/ShopLayer.h"
#include "game/ui/screens/UIAchievementsLayer.h"
#include "game/ui/screens/UIPauseLayer.h"
#include "game/ui/widgets/AdsButton.h"
#include "game/ui/widgets/CaseWidget.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"
#include "tests/game/support/ScreenWorld.h"

namespace {

using screens_test::ScreenWorld;

struct PlacedText {
    const ve::Node* node = nullptr;
    std::string text;
    ve::Rect box;  // world units
    // The room above the capitals inside the box: the font's ascender stands about a fifth of the
    // size above them.
    float roomAbove = 0;
    size_t drawn = 0;  // its place in the draw order
    int layer = 0;     // how many blackouts lie under it
};

// The box of a node's content in world units (rotations and scales of every ancestor included).
ve::Rect worldBox(const ve::Node& node) {
    const ve::Size size = node.getContentSize();
    const ve::Vec2 corners[] = {node.convertToWorldSpace({0, 0}),
                                node.convertToWorldSpace({size.width, 0}),
                                node.convertToWorldSpace({0, size.height}),
                                node.convertToWorldSpace({size.width, size.height})};
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const ve::Vec2& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    return ve::Rect(left, bottom, right - left, top - bottom);
}

// The pages of page views that are scrolled away.
void collectOtherPages(const ve::Node& node, std::set<const ve::Node*>& pages) {
    if (const auto* view = dynamic_cast<const ve::ui::PageView*>(&node)) {
        for (size_t index = 0; index < view->getPages().size(); ++index) {
            if (index != view->getCurrentPageIndex()) {
                pages.insert(view->getPages()[index].get());
            }
        }
    }
    for (const ve::Node* child : node.getChildren()) {
        collectOtherPages(*child, pages);
    }
}

bool isWithin(const ve::Node& node, const ve::Node& ancestor);

struct PlacedPicture {
    const ve::Node* node = nullptr;
    ve::Rect box;
    size_t drawn = 0;  // its place in the draw order
    int layer = 0;
};

// What a player sees of a tree, in the order it is drawn: the texts and the pictures they may lie
// on or under (buttons and cards). Each blackout (the dimming sprite) opens a new layer: what lies
// under it is not compared with what lies above.
struct Scene {
    std::vector<PlacedText> texts;
    std::vector<PlacedPicture> pictures;
};

bool showsFrame(const ve::Node& node, const char* frameName) {
    const auto* sprite = dynamic_cast<const ve::Sprite*>(&node);
    ve::SpriteFrame* frame = ve::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    return sprite != nullptr && frame != nullptr && sprite->isFrameDisplayed(frame);
}

Scene walkInDrawOrder(ve::Node& root, const std::set<const ve::Node*>& otherPages) {
    Scene scene;
    int layer = 0;
    size_t drawn = 0;
    for (const ve::DrawItem& item : ve::collectDrawOrder(&root)) {
        const ve::Node& node = *item.node;
        ++drawn;
        if (item.context.displayedOpacity == 0 ||
            std::any_of(otherPages.begin(), otherPages.end(),
                        [&node](const ve::Node* page) { return isWithin(node, *page); })) {
            continue;
        }
        if (showsFrame(node, "blackout_new.png")) {
            ++layer;
        } else if (const auto* text = dynamic_cast<const RText*>(&node)) {
            const std::string& content = text->getString();
            if (content.find_first_not_of(" \n") != std::string::npos) {
                const ve::Rect box = worldBox(node);
                const float worldPerUnit =
                    box.size.height / std::max(node.getContentSize().height, 1.0f);
                scene.texts.push_back(
                    {&node, content, box, 0.2f * text->getFontSize() * worldPerUnit, drawn, layer});
            }
        } else if ((dynamic_cast<const VelmoraButton*>(&node) != nullptr &&
                    node.getContentSize().width > 0) ||
                   showsFrame(node, Textures::ACHIEVEMENT_POPUP)) {
            scene.pictures.push_back({&node, worldBox(node), drawn, layer});
        }
    }
    // A text covered by a picture drawn later (a card fanned over another), all but a unit at its
    // edges, is hidden.
    std::erase_if(scene.texts, [&scene](const PlacedText& text) {
        constexpr float kEdge = 1;
        return std::any_of(
            scene.pictures.begin(), scene.pictures.end(), [&text](const PlacedPicture& picture) {
                return picture.drawn > text.drawn && !isWithin(*text.node, *picture.node) &&
                       picture.box.getMinX() <= text.box.getMinX() + kEdge &&
                       picture.box.getMaxX() >= text.box.getMaxX() - kEdge &&
                       picture.box.getMinY() <= text.box.getMinY() + kEdge &&
                       picture.box.getMaxY() >= text.box.getMaxY() - kEdge;
            });
    });
    return scene;
}

bool isWithin(const ve::Node& node, const ve::Node& ancestor) {
    for (const ve::Node* up = &node; up != nullptr; up = up->getParent()) {
        if (up == &ancestor) {
            return true;
        }
    }
    return false;
}

float overlap(float lowA, float highA, float lowB, float highB) {
    return std::min(highA, highB) - std::max(lowA, lowB);
}

std::string describe(const PlacedText& text) {
    std::ostringstream out;
    out << '"' << text.text << "\" at x " << text.box.getMinX() << ".." << text.box.getMaxX()
        << ", y " << text.box.getMinY() << ".." << text.box.getMaxY();
    return out.str();
}

bool isAdButtonsPlusAndLabel(const PlacedText& first, const PlacedText& second) {
    const ve::Node* button = first.node->getParent();
    return dynamic_cast<const AdsButton*>(button) != nullptr &&
           button == second.node->getParent() && (first.text == "+" || second.text == "+");
}

struct ScreenCase {
    const char* name;
    int offsetY;
    // Shows the screen (or opens the pop-up) and returns the node whose texts are checked.
    std::function<ve::Node*(ScreenWorld&)> show;
};

class ScreenTextFit : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override {
        // Before the boot: the pop-up stack places its widgets when it is made.
        offsetY_ = static_cast<float>(GetParam().offsetY);
        Settings::offsetY = offsetY_;
        world_.boot();
        Cache::setCurrentLevel(8);
        ScreenWorld::completeLevelsUpTo(12);
        ScreenWorld::player().addGameCurrency(500);
        world_.connectBackend("player-1");
    }

    ScreenWorld world_{"HD", 2};
    float offsetY_ = 0;
};

TEST_P(ScreenTextFit, EveryTextLiesInsideTheScreenApartFromTheOthersAndOnItsPicture) {
    const ScreenCase& screenCase = GetParam();
    ve::Node* screen = screenCase.show(world_);
    ASSERT_NE(screen, nullptr);
    ScreenWorld::ticks(2);
    std::set<const ve::Node*> otherPages;
    collectOtherPages(*screen, otherPages);
    const Scene drawn = walkInDrawOrder(*screen, otherPages);
    const std::vector<PlacedText>& texts = drawn.texts;
    ASSERT_FALSE(texts.empty());

    const float height = 320 + 2 * offsetY_;
    // A text may reach half a unit past an edge: its box holds the font's line gap.
    constexpr float kSlack = 0.5f;
    for (const PlacedText& text : texts) {
        EXPECT_TRUE(text.box.getMinX() >= -kSlack && text.box.getMaxX() <= 200 + kSlack &&
                    text.box.getMinY() >= -kSlack &&
                    text.box.getMaxY() - text.roomAbove <= height + kSlack)
            << describe(text) << " leaves the screen 200 x " << height;
    }
    // A text placed on a picture of its own (a word on a switch, a title on a card) stays on it;
    // a button's own label may reach past its picture. Its picture is the last one drawn before
    // it that it is placed on: placed on the picture and centred on its middle half across (a
    // badge hung on a corner or a label above a button is left alone).
    for (const PlacedText& text : texts) {
        const ve::Vec2 placed =
            text.node->getParent()->convertToWorldSpace(text.node->getPosition());
        const PlacedPicture* under = nullptr;
        for (const PlacedPicture& picture : drawn.pictures) {
            const ve::Rect& box = picture.box;
            if (picture.drawn < text.drawn && picture.layer == text.layer &&
                box.containsPoint(placed) &&
                std::abs(text.box.getMidX() - box.getMidX()) < box.size.width / 4 &&
                std::abs(text.box.getMidY() - box.getMidY()) < box.size.height / 2) {
                under = &picture;
            }
        }
        if (under == nullptr || isWithin(*text.node, *under->node)) {
            continue;
        }
        const ve::Rect& picture = under->box;
        EXPECT_TRUE(text.box.getMinX() >= picture.getMinX() - kSlack &&
                    text.box.getMaxX() <= picture.getMaxX() + kSlack &&
                    text.box.getMinY() >= picture.getMinY() - kSlack &&
                    text.box.getMaxY() - text.roomAbove <= picture.getMaxY() + kSlack)
            << describe(text) << " spills over the picture under it, x " << picture.getMinX()
            << ".." << picture.getMaxX() << ", y " << picture.getMinY() << ".."
            << picture.getMaxY();
    }
    // Two lines may share their line gaps, not their letters. Left alone: the ad button's "+"
    // under the charges label and its timer, which hang from the label, not from the button.
    for (size_t a = 0; a < texts.size(); ++a) {
        for (size_t b = a + 1; b < texts.size(); ++b) {
            if (texts[a].layer != texts[b].layer || isAdButtonsPlusAndLabel(texts[a], texts[b])) {
                continue;
            }
            const ve::Rect& first = texts[a].box;
            const ve::Rect& second = texts[b].box;
            const float across =
                overlap(first.getMinX(), first.getMaxX(), second.getMinX(), second.getMaxX());
            const float upDown =
                overlap(first.getMinY(), first.getMaxY(), second.getMinY(), second.getMaxY());
            const float shorter = std::min(first.size.height, second.size.height);
            EXPECT_FALSE(across > 1 && upDown > 0.3f * shorter)
                << describe(texts[a]) << " and " << describe(texts[b]) << " overlap";
        }
    }
}

template <typename Screen>
Screen* shown(ScreenWorld& world, Screen* screen) {
    world.show(screen);
    screen->setVisible(true);
    return screen;
}

// A pop-up on the stack; the stack's layer holds it and its shared widgets.
template <typename Popup>
ve::Node* opened(Popup* popup) {
    ScreenWorld::stack().pushLayer(popup);
    return ScreenWorld::stack().getMainLayer();
}

ve::Node* settings(ScreenWorld& world) {
    return shown(world, SettingsLayer::create());
}

ve::Node* collection(ScreenWorld& world) {
    return shown(world, CollectionLayer::create());
}

ve::Node* achievementsPage(ScreenWorld& world, size_t page) {
    UIAchievementsLayer* screen = shown(world, UIAchievementsLayer::create());
    screen->getPageView()->setCurrentPageIndex(page);
    return screen;
}

// The card of the achievement with the longest title, on the pop-up stack.
ve::Node* achievementCard(ScreenWorld&) {
    Achievement* longest = nullptr;
    size_t longestTitle = 0;
    for (const auto& achievement : AchievementsManager::getInstance()->getAchievementsConst()) {
        const size_t length = achievement->getCurrentGoal().title.size();
        if (length > longestTitle) {
            longest = achievement.get();
            longestTitle = length;
        }
    }
    SplashAchievementLayer* card = SplashAchievementLayer::create(longest);
    card->updateData();
    return opened(card);
}

// The water pop-up with its two offers, each with its label and its price.
ve::Node* waterOffers(ScreenWorld&) {
    for (int unit = 0; unit < 3; ++unit) {
        ScreenWorld::player().spendEnergy();
    }
    return opened(SplashBuyEnergyLayer::create(false));
}

ve::Node* insectCard(ScreenWorld&) {
    ScreenWorld::player().addPaidBonus("Bee", 4);
    SplashInsectLayer* card = SplashInsectLayer::create("Bee", false);
    card->updateData();
    return opened(card);
}

ve::Node* pause(ScreenWorld& world) {
    UIPauseLayer* pause = world.show(UIPauseLayer::create());
    pause->setVisible(true, 240, 37, 1250);
    return pause;
}

// A session of level 20 ended: its statistics, the session's first `goals` goals completed.
GameSessionStatistics& endedSession(size_t goals) {
    static GameSessionStatistics statistics;
    statistics = GameSessionStatistics();
    statistics.setLevel(20);
    statistics.setTime(50);
    statistics.setScores(1450);
    statistics.nectarByBonus = 6;
    Events::StartedGameSessionData started(Cache::getLevelData(20));
    ScreenWorld::dispatcher().dispatchCustomEvent(Events::STARTED_GAME_SESSION, &started);
    for (size_t goal = 0; goal < goals; ++goal) {
        Events::AchievementCompletedData data(
            AchievementsManager::getInstance()->getAchievementsConst().at(goal).get());
        ScreenWorld::dispatcher().dispatchCustomEvent(Events::ACHIEVEMENT_COMPLETED, &data);
    }
    return statistics;
}

// The results once their report is over: the goal cards, the bonus card and, the player's rank
// on the level being better than the one kept, the rank card.
ve::Node* results(ScreenWorld& world, size_t goals) {
    LevelUpLayer* screen = world.show(LevelUpLayer::create());
    GameSessionStatistics& statistics = endedSession(goals);
    screen->Appear(&statistics);
    Events::LevelUpData won(statistics, false);
    ScreenWorld::dispatcher().dispatchCustomEvent(Events::LEVEL_UP, &won);
    ScreenWorld::updateBackend();
    world.server().answer(
        world.server().requestCount() - 1,
        R"({"@class": ".LeaderboardDataResponse", "data": [{"rank": 1, "userId": "player-1",)"
        R"( "userName": "Ann", "TIME": 41, "SCORE": 1990, "externalIds": {"FB": "1001"}}]})");
    ScreenWorld::updateBackend();
    ScreenWorld::seconds(10);
    return screen;
}

ve::Node* gameOver(ScreenWorld& world) {
    GameOverLayer* screen = world.show(GameOverLayer::create());
    screen->Appear(&endedSession(1));
    ScreenWorld::seconds(6);
    return screen;
}

// Two pop-ups, the second over the first: the first's texts lie under the second's blackout.
ve::Node* nectarOverCaseConfirmation(ScreenWorld&) {
    const InsectsCaseData& box = Cache::getCasesSettings()->getBox();
    ScreenWorld::stack().pushLayer(
        SplashConfirmBuyInsectsLayer::create(CaseWidget::create(box, false, true, false), box));
    return opened(SplashBuyNectar::create(false));
}

ve::Node* waterConfirmationOverOffers(ScreenWorld& world) {
    waterOffers(world);
    ScreenWorld::ticks(2);
    auto* water = dynamic_cast<SplashBuyEnergyLayer*>(ScreenWorld::stack().getLastLayer());
    EXPECT_NE(water, nullptr);
    ScreenWorld::tapOn(*water->getFillUpOffer()->getButton());
    return ScreenWorld::stack().getMainLayer();
}

const ScreenCase kScreens[] = {
    {"Settings", 0, settings},
    {"Settings", 18, settings},
    {"AchievementsFirstPage", 0, [](ScreenWorld& world) { return achievementsPage(world, 0); }},
    {"AchievementsSecondPage", 18, [](ScreenWorld& world) { return achievementsPage(world, 1); }},
    {"AchievementCard", 0, achievementCard},
    {"ExitConfirmation", 18, [](ScreenWorld&) { return opened(SplashConfirmExitLayer::create()); }},
    {"AccountChangeConfirmation", 18,
     [](ScreenWorld&) { return opened(SplashConfirmChangeAccount::create("Ann Example")); }},
    {"Tooltip", 18,
     [](ScreenWorld&) {
         return opened(
             SplashTooltipLayer::create(Cache::getPopupsData()->getPopups().begin()->first));
     }},
    {"WaterOffers", 0, waterOffers},
    {"NectarPacks", 0, [](ScreenWorld&) { return opened(SplashBuyNectar::create(false)); }},
    {"NectarPacks", 18, [](ScreenWorld&) { return opened(SplashBuyNectar::create(false)); }},
    {"CaseTiles", 18, [](ScreenWorld&) { return opened(SplashBuyBonuses::create(true)); }},
    {"HandfulOffer", 18, [](ScreenWorld&) { return opened(SplashBuyHandful::create()); }},
    {"Revival", 18, [](ScreenWorld&) { return opened(SplashReviveLayer::create(3)); }},
    {"InsectCard", 18, insectCard},
    {"Revival", 0, [](ScreenWorld&) { return opened(SplashReviveLayer::create(3)); }},
    {"Pause", 0, pause},
    {"Pause", 18, pause},
    {"Shop", 0, [](ScreenWorld& world) { return shown(world, ShopLayer::create()); }},
    {"Collection", 0, collection},
    {"Collection", 18, collection},
    {"Shop", 18, [](ScreenWorld& world) { return shown(world, ShopLayer::create()); }},
    {"ResultsWithOneGoal", 0, [](ScreenWorld& world) { return results(world, 1); }},
    {"ResultsWithTwoGoals", 0, [](ScreenWorld& world) { return results(world, 2); }},
    {"ResultsWithThreeGoals", 18, [](ScreenWorld& world) { return results(world, 3); }},
    {"ResultsWithFourGoals", 0, [](ScreenWorld& world) { return results(world, 4); }},
    {"GameOverWithAGoal", 0, gameOver},
    {"GameOverWithAGoal", 18, gameOver},
    {"NectarOverCaseConfirmation", 0, nectarOverCaseConfirmation},
    {"WaterConfirmationOverOffers", 0, waterConfirmationOverOffers},
};

INSTANTIATE_TEST_SUITE_P(Screens, ScreenTextFit, ::testing::ValuesIn(kScreens),
                         [](const auto& info) {
                             return std::string(info.param.name) + "_offset" +
                                    std::to_string(info.param.offsetY);
                         });

}  // namespace
