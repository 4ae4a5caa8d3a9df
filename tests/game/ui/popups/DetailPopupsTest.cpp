// The detail cards on the pop-up scene over the real content: the insect card for each kind of
// insect, and the achievement card's window of goals and its stars.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "game/data/Cache.h"
#include "game/data/Textures.h"
#include "game/player/achievements/Achievement.h"
#include "game/ui/popups/SplashAchievementLayer.h"
#include "game/ui/popups/SplashInsectLayer.h"
#include "game/ui_base/RText.h"
#include "tests/game/support/PopupPlay.h"
#include "tests/game/support/PopupScene.h"

namespace {

using namespace popup_test;

// Checks the insect and achievement cards against the records in Cache and the state of the
// player. A card is created empty of current values, filled by updateData and then pushed, and it
// can go through the last two steps again after being removed. Labels are compared as whole
// numbers and pictures by the sprite frame they display; a frame the cache does not know counts as
// not shown, so a missing picture fails the check instead of slipping through.
bool showsFrame(const ve::Sprite* sprite, const char* frame) {
    ve::SpriteFrame* picture = ve::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    return sprite != nullptr && picture != nullptr && sprite->isFrameDisplayed(picture);
}

// The cast drops the fraction instead of rounding, so 12.9 gives "12"; the card's labels are
// expected to do the same.
std::string whole(float value) {
    return std::to_string(static_cast<long long>(value));
}

class DetailPopups : public ::testing::Test {
protected:
    // The card as its icon shows it: filled, then pushed.
    static SplashInsectLayer* openCard(const std::string& name, bool withoutAmount) {
        // The second argument leaves out the row with the number owned, which only bonus insects
        // need.
        SplashInsectLayer* card = SplashInsectLayer::create(name, withoutAmount);
        EXPECT_NE(card, nullptr) << name;
        card->updateData();
        PopupScene::stack().pushLayer(card);
        return card;
    }

    PopupScene scene;
};

TEST_F(DetailPopups, AUsualInsectShowsWhatItIsWorthAtThePlayersGrade) {
    PopupScene::player().setInsectGrade("Fly", 3);
    SplashInsectLayer* card = openCard("Fly", true);
    const InsectBasicGradeData* grade = Cache::getInsectGradeData("Fly", 3);
    EXPECT_EQ(card->getBigGradeLabel()->getString(), "3");
    EXPECT_EQ(card->getSmallGradeLabel()->getString(), "3");
    EXPECT_EQ(card->getCaloriesValue()->getString(), whole(grade->calories));
    EXPECT_EQ(card->getScoreValue()->getString(), whole(grade->score));
    // Rows that do not apply are never built, so their getters return null; code that uses them
    // has to check first.
    EXPECT_EQ(card->getNectarValue(), nullptr);
    EXPECT_EQ(card->getAmountValue(), nullptr);
    // The card is meant to be shown again after its removal, so it must not be cleaned up when it
    // leaves the stack.
    EXPECT_FALSE(card->isRemoveWithCleanup());
}

TEST_F(DetailPopups, TheWaspShowsItsScoreAndNoCalories) {
    SplashInsectLayer* card = openCard("Wasp", true);
    // The grade is read from the player rather than set, so the expected score follows whatever
    // grade the player starts with.
    const long grade = PopupScene::player().getInsectGrade("Wasp");
    EXPECT_EQ(card->getScoreValue()->getString(),
              whole(Cache::getInsectGradeData("Wasp", static_cast<unsigned>(grade))->score));
    EXPECT_EQ(card->getCaloriesValue()->getString(), "0");
}

TEST_F(DetailPopups, TheSafeWaspReadsTheSafeWaspsGrade) {
    // The two grades differ on purpose: if the card read the ordinary wasp's record, it would show
    // 1 instead of 2. The name given to the card, "safe_wasp", is also spelled differently from
    // the "SafeWasp" under which the grade is stored.
    PopupScene::player().setInsectGrade("SafeWasp", 2);
    PopupScene::player().setInsectGrade("Wasp", 1);
    SplashInsectLayer* card = openCard("safe_wasp", true);
    EXPECT_EQ(card->getBigGradeLabel()->getString(), "2");
    EXPECT_EQ(card->getScoreValue()->getString(),
              whole(Cache::getInsectGradeData("SafeWasp", 2)->score));
}

TEST_F(DetailPopups, ABonusShowsHowManyThePlayerOwnsInGreenOrRed) {
    struct Case {
        unsigned owned;
        const char* icon;
    };
    // Owning none is shown as a 0 with the red icon, not by hiding the row. The number and the
    // icon each appear in two places on the card, and both have to agree.
    for (const Case& c : {Case{3, Textures::BONUS_ICON}, Case{0, Textures::BONUS_RED_ICON}}) {
        SCOPED_TRACE(c.owned);
        PopupScene::player().setAvailablePaidBonuses({{"Ladybug", c.owned}});
        SplashInsectLayer* card = SplashInsectLayer::create("Ladybug", false);
        card->updateData();
        EXPECT_EQ(card->getAmountValue()->getString(), std::to_string(c.owned));
        EXPECT_EQ(card->getIconAmountLabel()->getString(), std::to_string(c.owned));
        EXPECT_TRUE(showsFrame(card->getIconBonusSprite(), c.icon));
        EXPECT_TRUE(showsFrame(card->getAmountBonusSprite(), c.icon));
    }
}

TEST_F(DetailPopups, OnlyTheBeeHasTheNectarRow) {
    SplashInsectLayer* bee = openCard("Bee", false);
    ASSERT_NE(bee->getNectarValue(), nullptr);
    EXPECT_EQ(bee->getNectarValue()->getString(), "5");  // its buff's "UpGameCurrencySize"
    // The ladybug is created with the same second argument as the bee, so the missing row is due
    // to the insect and not to the flag.
    EXPECT_EQ(SplashInsectLayer::create("Ladybug", false)->getNectarValue(), nullptr);
}

TEST_F(DetailPopups, AnInsectWithoutRecordsShowsZeroesAndIsLogged) {
    ve::ScopedLogCapture log;
    // An unknown name still gives a usable card: the values fall back to 0, the lack of a
    // description is logged, and the card can be pushed like any other.
    SplashInsectLayer* card = openCard("Nobody", true);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(log.contains("no description"));
    EXPECT_EQ(card->getScoreValue()->getString(), "0");
    EXPECT_EQ(stackSize(), 1u);
}

TEST_F(DetailPopups, TheCardIsPushedAgainAfterItsRemoval) {
    SplashInsectLayer* card = openCard("Fly", true);
    // The stack lets go of the card when it is popped. Without this extra reference the card could
    // be freed there, and the calls below would use a dead object.
    ve::RefPtr<SplashInsectLayer> kept(card);  // the icon keeps its card
    PopupScene::stack().popLastLayer();
    PopupScene::player().setInsectGrade("Fly", 4);
    // The grade changed while the card was off the stack; the card reads the player only in
    // updateData, so this has to run before each new showing.
    card->updateData();
    PopupScene::stack().pushLayer(card);
    EXPECT_EQ(topPopup(), card);
    EXPECT_EQ(card->getBigGradeLabel()->getString(), "4");
}

// An achievement of `goals` goals worth 10, 20, 30 ... whose current goal is `current`.
class TestAchievement : public Achievement {
public:
    static TestAchievement* make(int goals, int current) {
        std::string json = R"({"Goals": [)";
        for (int goal = 1; goal <= goals; ++goal) {
            // The comma goes before every goal but the first. The first entry comes out as
            // {"TitleRU": "Goal 1", "Goal": 10, "Reward": 1}.
            json += (goal > 1 ? "," : "") + std::string(R"({"TitleRU": "Goal )") +
                    std::to_string(goal) + R"(", "Goal": )" + std::to_string(goal * 10) +
                    R"(, "Reward": )" + std::to_string(goal) + "}";
        }
        json += "]}";
        rapidjson::Document document;
        document.Parse(json.c_str());
        auto* achievement = new TestAchievement();
        achievement->init(AchievementType::PlayedGames, "PlayedGames", document);
        // The caller gets an object it does not own and has to retain it, as the cases below do by
        // putting it in a RefPtr at once.
        achievement->autorelease();
        // The progress exactly meets the goal before the wanted one: for current 3 it is 20, which
        // completes the goals of 10 and 20 and leaves 30 open. It has to be set before
        // determineCurrentGoal, which works from it.
        achievement->setProgress(static_cast<float>((current - 1) * 10), false);
        achievement->determineCurrentGoal();
        return achievement;
    }
};

TEST_F(DetailPopups, TheAchievementCardShowsAWindowOfGoals) {
    struct Case {
        int goals, current;
        int first, last;
    };
    // The window holds at most six goals and starts two before the current one, shifted to stay
    // within the list. Of 10 goals, current 5 gives 3 to 8; current 2 would start at 0 and is
    // moved to 1 to 6; current 9 would run to 12 and is moved back to 5 to 10. With only 4 goals
    // all of them show.
    for (const Case& c :
         {Case{10, 5, 3, 8}, Case{10, 2, 1, 6}, Case{10, 9, 5, 10}, Case{4, 3, 1, 4}}) {
        SCOPED_TRACE(std::to_string(c.goals) + " goals, current " + std::to_string(c.current));
        ve::RefPtr<Achievement> achievement(TestAchievement::make(c.goals, c.current));
        SplashAchievementLayer* card = SplashAchievementLayer::create(achievement.get());
        ASSERT_NE(card, nullptr);
        card->updateData();
        EXPECT_EQ(card->getTitleLabel()->getString(), "Goal " + std::to_string(c.current));
        // Starts above any real position, so the first visible row passes; after that each row
        // must lie below the one before it.
        float previousY = 1e9f;
        for (const auto& [number, row] : card->getGoalRows()) {
            const bool inWindow = number >= c.first && number <= c.last;
            EXPECT_EQ(row.level->isVisible(), inWindow) << number;
            // Inside the window a star must exist and be visible; outside it the row may have no
            // star or a hidden one.
            EXPECT_EQ(row.star != nullptr && row.star->isVisible(), inWindow) << number;
            if (inWindow) {
                EXPECT_LT(row.level->getPositionY(), previousY);
                previousY = row.level->getPositionY();
                // Goals before the current one are done and green, the current one is blue, and
                // later ones are grey.
                const char* star = number < c.current    ? Textures::STAR_GREEN
                                   : number == c.current ? Textures::STAR_BLUE
                                                         : Textures::STAR_GREY;
                EXPECT_TRUE(showsFrame(row.star, star)) << number;
            }
        }
    }
}

TEST_F(DetailPopups, OpeningTheAchievementCardTwiceKeepsOneStarARow) {
    ve::RefPtr<Achievement> achievement(TestAchievement::make(4, 2));
    ve::RefPtr<SplashAchievementLayer> card(SplashAchievementLayer::create(achievement.get()));
    // Both openings use the same card, so updateData runs over rows that already have stars. If it
    // added new ones each time, the body would hold 8 instead of 4.
    for (int opening = 0; opening < 2; ++opening) {
        card->updateData();
        PopupScene::stack().pushLayer(card.get());
        PopupScene::stack().popLastLayer();
    }
    size_t stars = 0;
    for (ve::Node* child : card->getBody()->getChildren()) {
        if (auto* sprite = dynamic_cast<ve::Sprite*>(child)) {
            // Stars are recognised by their frame, since other sprites on the body must not be
            // counted.
            for (const char* star :
                 {Textures::STAR_GREEN, Textures::STAR_BLUE, Textures::STAR_GREY}) {
                stars += showsFrame(sprite, star) ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(stars, 4u);
}

TEST_F(DetailPopups, ACompletedAchievementKeepsItsLastGoalCurrent) {
    ve::RefPtr<Achievement> achievement(TestAchievement::make(3, 1));
    // 1000 is far beyond the last goal of 30, so no open goal is left. The current goal then stays
    // at 3 instead of moving on to a fourth that does not exist, and its star stays blue rather
    // than turning green.
    achievement->setProgress(1000, false);
    achievement->determineCurrentGoal();
    SplashAchievementLayer* card = SplashAchievementLayer::create(achievement.get());
    card->updateData();
    EXPECT_EQ(card->getTitleLabel()->getString(), "Goal 3");
    EXPECT_TRUE(showsFrame(card->getGoalRows().at(3).star, Textures::STAR_BLUE));
}

}  // namespace
