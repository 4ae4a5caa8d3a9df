// Every text a screen shows lies inside the screen and apart from the other texts, measured
// headless on the real content pack with the real font, for the vertical offsets of a 10:16 and of
// a tall window.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/PageView.h"
#include "game/data/Cache.h"
#include "game/data/Settings.h"
#include "game/ui/screens/SettingsLayer.h"
#include "game/ui_base/RText.h"
#include "tests/game/support/ScreenWorld.h"

namespace {

using screens_test::ScreenWorld;

struct PlacedText {
    std::string text;
    ve::Rect box;  // world units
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
            texts.push_back({content, worldBox(node)});
        }
    }
    for (const ve::Node* child : node.getChildren()) {
        collectTexts(*child, otherPages, texts);
    }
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

struct ScreenCase {
    const char* name;
    std::function<ve::Node*(ScreenWorld&)> show;
};

class ScreenTextFit : public ::testing::TestWithParam<std::tuple<ScreenCase, int>> {
protected:
    void SetUp() override {
        world_.boot();
        offsetY_ = static_cast<float>(std::get<1>(GetParam()));
        Settings::offsetY = offsetY_;
        Cache::setCurrentLevel(8);
        ScreenWorld::completeLevelsUpTo(12);
        ScreenWorld::player().addGameCurrency(500);
        world_.connectBackend("player-1");
    }

    ScreenWorld world_{"HD", 2};
    float offsetY_ = 0;
};

TEST_P(ScreenTextFit, EveryTextLiesInsideTheScreenAndApartFromTheOthers) {
    const ScreenCase& screenCase = std::get<0>(GetParam());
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
                    text.box.getMinY() >= -kSlack && text.box.getMaxY() <= height + kSlack)
            << describe(text) << " leaves the screen 200 x " << height;
    }
    // Two lines may share their line gaps, not their letters.
    for (size_t a = 0; a < texts.size(); ++a) {
        for (size_t b = a + 1; b < texts.size(); ++b) {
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

const ScreenCase kScreens[] = {
    {"Settings", [](ScreenWorld& world) { return shown(world, SettingsLayer::create()); }},
};

INSTANTIATE_TEST_SUITE_P(Screens, ScreenTextFit,
                         ::testing::Combine(::testing::ValuesIn(kScreens),
                                            ::testing::Values(0, 18)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_offset" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
