// Every text a screen shows lies inside the screen, apart from the other texts and, when it is set
// on a picture, on that picture: measured headless on the real content pack with the real font,
// for the vertical offsets of a 10:16 and of a tall window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/PageView.h"
#include "game/data/Cache.h"
#include "game/data/Settings.h"
#include "game/data/records/PopupsData.h"
#include "game/player/achievements/Achievement.h"
#include "game/player/achievements/AchievementsManager.h"
#include "game/ui/popups/SplashAchievementLayer.h"
#include "game/ui/popups/SplashBuyBonuses.h"
#include "game/ui/popups/SplashBuyEnergyLayer.h"
#include "game/ui/popups/SplashBuyHandful.h"
#include "game/ui/popups/SplashBuyNectar.h"
#include "game/ui/popups/SplashConfirmChangeAccount.h"
#include "game/ui/popups/SplashConfirmExitLayer.h"
#include "game/ui/popups/SplashInsectLayer.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/popups/SplashReviveLayer.h"
#include "game/ui/popups/SplashTooltipLayer.h"
#include "game/ui/screens/CollectionLayer.h"
#include "game/ui/screens/SettingsLayer.h"
#include "game/ui/screens/ShopLayer.h"
#include "game/ui/screens/UIAchievementsLayer.h"
#include "game/ui/screens/UIPauseLayer.h"
#include "game/ui/widgets/AdsButton.h"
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

// The texts a player can see: visible all the way up, with something to show, not on a page
// scrolled away.
void collectTexts(const ve::Node& node, const std::set<const ve::Node*>& otherPages,
                  std::vector<PlacedText>& texts) {
    if (!node.isVisible() || node.getOpacity() == 0 || otherPages.count(&node) != 0) {
        return;
    }
    if (const auto* text = dynamic_cast<const RText*>(&node)) {
        const std::string& content = text->getString();
        if (content.find_first_not_of(" \n") != std::string::npos) {
            const ve::Rect box = worldBox(node);
            const float worldPerUnit =
                box.size.height / std::max(node.getContentSize().height, 1.0f);
            texts.push_back({&node, content, box, 0.2f * text->getFontSize() * worldPerUnit});
        }
    }
    for (const ve::Node* child : node.getChildren()) {
        collectTexts(*child, otherPages, texts);
    }
}

struct PlacedPicture {
    const ve::Node* node = nullptr;
    ve::Rect box;
};

// The pictures a player can see: visible buttons with a picture.
void collectPictures(const ve::Node& node, const std::set<const ve::Node*>& otherPages,
                     std::vector<PlacedPicture>& pictures) {
    if (!node.isVisible() || otherPages.count(&node) != 0) {
        return;
    }
    if (dynamic_cast<const VelmoraButton*>(&node) != nullptr && node.getContentSize().width > 0) {
        pictures.push_back({&node, worldBox(node)});
    }
    for (const ve::Node* child : node.getChildren()) {
        collectPictures(*child, otherPages, pictures);
    }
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
    std::vector<PlacedText> texts;
    collectTexts(*screen, otherPages, texts);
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
    // A text placed on a picture of its own (a word on a switch, a title on a tile) stays on it;
    // a button's own label may reach past its picture.
    std::vector<PlacedPicture> pictures;
    collectPictures(*screen, otherPages, pictures);
    for (const PlacedText& text : texts) {
        const ve::Vec2 placed =
            text.node->getParent()->convertToWorldSpace(text.node->getPosition());
        for (const auto& [pictureNode, picture] : pictures) {
            // Placed on the picture and centred on its middle half across; a badge hung on a
            // corner or a label above a button is left alone.
            const bool onIt =
                picture.containsPoint(placed) &&
                std::abs(text.box.getMidX() - picture.getMidX()) < picture.size.width / 4 &&
                std::abs(text.box.getMidY() - picture.getMidY()) < picture.size.height / 2;
            if (!onIt || isWithin(*text.node, *pictureNode)) {
                continue;
            }
            EXPECT_TRUE(text.box.getMinX() >= picture.getMinX() - kSlack &&
                        text.box.getMaxX() <= picture.getMaxX() + kSlack &&
                        text.box.getMinY() >= picture.getMinY() - kSlack &&
                        text.box.getMaxY() - text.roomAbove <= picture.getMaxY() + kSlack)
                << describe(text) << " spills over the picture under it, x " << picture.getMinX()
                << ".." << picture.getMaxX() << ", y " << picture.getMinY() << ".."
                << picture.getMaxY();
        }
    }
    // Two lines may share their line gaps, not their letters. Left alone: the ad button's "+"
    // under the charges label and its timer, which hang from the label, not from the button.
    for (size_t a = 0; a < texts.size(); ++a) {
        for (size_t b = a + 1; b < texts.size(); ++b) {
            if (isAdButtonsPlusAndLabel(texts[a], texts[b])) {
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
};

INSTANTIATE_TEST_SUITE_P(Screens, ScreenTextFit, ::testing::ValuesIn(kScreens),
                         [](const auto& info) {
                             return std::string(info.param.name) + "_offset" +
                                    std::to_string(info.param.offsetY);
                         });

}  // namespace
