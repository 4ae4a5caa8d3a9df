/*
 * Plays sessions and single events against a small set of achievements and checks their progress,
 * the goals granted, the rewards and the saved file. The settings go in before the boot, events
 * travel through the world's dispatcher, and a won session commits what it gathered. A listener
 * records each completed goal in completed_, while rewards show up as blocked nectar.
 * ScoreTotalTest reuses the fixture for the score total that is corrected at the start.
 */
#include "game/player/achievements/Achievement.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Log.h"

#include "game/player/achievements/AchievementKinds.h"
#include "tests/game/PlayerTestSupport.h"

namespace {

using player_test::FakeInsect;
using player_test::PlayerWorld;

// Goals are numbered from 1 in their order here. "Missed" has two goals of the same value on
// purpose, and the single goals of 100 are far enough away that the counting test completes none
// of them.
constexpr const char* kAchievements = R"([
    {"Name": "Pounced", "Goals": [{"Goal": 10, "Reward": 5, "TitleRU": "Ru", "TitleEN": "En"},
                                  {"Goal": 50, "Reward": 7}, {"Goal": 100, "Reward": 11}]},
    {"Name": "MultiAteForSession", "Goals": [{"Goal": 20, "Reward": 1}, {"Goal": 40, "Reward": 2}]},
    {"Name": "PlayedGames", "Goals": [{"Goal": 1, "Reward": 3}, {"Goal": 5, "Reward": 3}]},
    {"Name": "Missed", "Goals": [{"Goal": 3, "Reward": 1}, {"Goal": 3, "Reward": 2},
                                 {"Goal": 6, "Reward": 4}]},
    {"Name": "EatenBee", "Goals": [{"Goal": 100, "Reward": 1}]},
    {"Name": "EatenBeePerSession", "Goals": [{"Goal": 100, "Reward": 1}]},
    {"Name": "EatenWasp", "Goals": [{"Goal": 100, "Reward": 1}]},
    {"Name": "EatenFlies", "Goals": [{"Goal": 100, "Reward": 1}]},
    {"Name": "EatenInsectsPerSession", "Goals": [{"Goal": 100, "Reward": 1}]},
    {"Name": "MultiAte", "Goals": [{"Goal": 100, "Reward": 1}]},
    {"Name": "GotScore", "Goals": [{"Goal": 1000, "Reward": 9}, {"Goal": 5000, "Reward": 9}]},
    {"Name": "AirFly", "Goals": [{"Goal": 10, "Reward": 1}]}])";

class AchievementTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the boot, which builds the achievements from these settings.
        world_.putSettings("Achievements.data", kAchievements);
        world_.dispatcher().addCustomEventListener(
            Events::ACHIEVEMENT_COMPLETED, [this](ve::EventCustom* event) {
                const auto* data =
                    static_cast<const Events::AchievementCompletedData*>(event->getUserData());
                // Read during the event, the current goal is still the one just completed, so the
                // first "Pounced" goal is recorded as "Pounced 1".
                completed_.push_back(data->achievement->getName() + " " +
                                     std::to_string(data->achievement->getCurrentGoal().index));
            });
    }

    void boot(const std::string& playerAchievements = "") {
        // Without an argument the achievements file stays as it is.
        if (!playerAchievements.empty()) {
            world_.putAchievementsFile(playerAchievements);
        }
        // The first call boots and later ones restart the process, so a test can call this once
        // for each table row. Achievements found before a restart must be looked up again.
        player_ = player_ == nullptr ? world_.boot() : world_.restart();
        // Leaves only completions that happen after the start.
        completed_.clear();
    }

    Achievement* find(const std::string& name) const {
        for (const auto& achievement : AchievementsManager::getInstance()->getAchievementsConst()) {
            if (achievement->getName() == name) {
                return achievement.get();
            }
        }
        // ADD_FAILURE records the wrong name without ending the test, so null is returned after
        // it.
        ADD_FAILURE() << "no achievement " << name;
        return nullptr;
    }

    // One session on the level with `count` times the event, won or lost.
    void session(unsigned level, const char* eventName, int count, bool won) const {
        world_.startSession(level);
        for (int i = 0; i < count; ++i) {
            world_.dispatch(eventName);
        }
        world_.stopSession(level, won);
    }

    template <typename Data>
    void insectEvent(const char* eventName, InsectFacts facts) const {
        // The insect and the event data live only for this call, so listeners must be done with
        // them when dispatch returns.
        FakeInsect insect{std::move(facts)};
        Data data(player_test::asInsect(insect));
        world_.dispatch(eventName, &data);
    }

    float savedProgress(const std::string& name) const {
        // Decodes the file as written instead of asking the achievement, to show that the progress
        // was really saved.
        const rapidjson::Document file = world_.decode(world_.achievementsFile());
        for (const auto& element : file.GetArray()) {
            if (element["Name"].GetString() == name) {
                return static_cast<float>(element["Progress"].GetDouble());
            }
        }
        // Marks an achievement the file does not contain; real progress is not negative.
        return -1.0f;
    }

    PlayerWorld world_;
    PlayerDataManager* player_ = nullptr;
    std::vector<std::string> completed_;
};

// "EatenInsectsPerSession" has a kind of its own although it ends like the per-session insect
// names. A name that matches nothing else counts as a single insect's.
TEST_F(AchievementTest, NamesMapToKinds) {
    const struct {
        const char* name;
        AchievementType type;
    } table[] = {{"PlayedGames", AchievementType::PlayedGames},
                 {"AirFly", AchievementType::AirFly},
                 {"MultiAteForSession", AchievementType::MultiAteForSession},
                 {"EatenInsectsPerSession", AchievementType::EatenInsectsPerSession},
                 {"EatenBee", AchievementType::EatenSomeInsect},
                 {"EatenBeePerSession", AchievementType::EatenSomeInsectPerSession},
                 {"Anything", AchievementType::EatenSomeInsect}};
    for (const auto& row : table) {
        EXPECT_EQ(Achievement::toType(row.name), row.type) << row.name;
    }
}

TEST_F(AchievementTest, AWonSessionGrantsEveryGoalItReachesInOrderAsBlockedNectar) {
    const struct {
        int pounces;
        std::vector<std::string> completed;
        unsigned reward;
        int currentGoal;
        float progress;
    } table[] = {
        {50, {"Pounced 1", "Pounced 2"}, 5 + 7, 3, 59},
        {95, {"Pounced 1", "Pounced 2", "Pounced 3"}, 5 + 7 + 11, 3, 100},
    };
    for (const auto& row : table) {
        boot(R"([{"Name": "Pounced", "Progress": 9}])");
        // The reward is measured as a difference, so nectar blocked before this session does not
        // count.
        const unsigned before = player_->getBlockedGameCurrency();
        session(1, Events::PLANT_BEGAN_ATTACK, row.pounces, true);
        Achievement* pounced = find("Pounced");
        EXPECT_EQ(completed_, row.completed);
        EXPECT_EQ(player_->getBlockedGameCurrency() - before, row.reward);
        EXPECT_EQ(pounced->getCurrentGoal().index, row.currentGoal);
        EXPECT_FLOAT_EQ(pounced->getProgress(), row.progress);
        EXPECT_FLOAT_EQ(savedProgress("Pounced"), row.progress);
        EXPECT_EQ(AchievementsManager::getInstance()->getSessionAchievements().size(),
                  row.completed.size());
        // With the same goal index in both rows, this is what tells a finished achievement from
        // one on its last goal.
        EXPECT_EQ(pounced->isAllAchieved(), row.progress == 100);
    }
}

TEST_F(AchievementTest, ALostSessionCommitsNothing) {
    boot(R"([{"Name": "Pounced", "Progress": 9}])");
    session(1, Events::PLANT_BEGAN_ATTACK, 50, false);
    Achievement* pounced = find("Pounced");
    EXPECT_TRUE(completed_.empty());
    EXPECT_FLOAT_EQ(pounced->getProgress(), 9);
    // The progress gathered during the session falls back to the committed 9 as well, so the next
    // session does not start from 59.
    EXPECT_FLOAT_EQ(pounced->getTempProgress(), 9);
}

// Sessions are compared, not added: 7 leaves the 12 in place, the lost 30 is ignored although it
// would reach the goal of 20, 15 becomes the new best, and 25 completes the first goal.
TEST_F(AchievementTest, APerSessionKindKeepsTheBestWonSession) {
    boot(R"([{"Name": "MultiAteForSession", "Progress": 12}])");
    Achievement* best = find("MultiAteForSession");
    session(1, Events::PLANT_ATE_MULTI_INSECTS, 7, true);
    EXPECT_FLOAT_EQ(best->getProgress(), 12);
    session(1, Events::PLANT_ATE_MULTI_INSECTS, 30, false);
    EXPECT_FLOAT_EQ(best->getProgress(), 12);
    session(1, Events::PLANT_ATE_MULTI_INSECTS, 15, true);
    EXPECT_FLOAT_EQ(best->getProgress(), 15);
    session(1, Events::PLANT_ATE_MULTI_INSECTS, 25, true);
    EXPECT_EQ(completed_, std::vector<std::string>{"MultiAteForSession 1"});
}

TEST_F(AchievementTest, TheLastGoalCapsTheProgressAndLaterEventsChangeNothing) {
    boot(R"([{"Name": "Pounced", "Progress": 99}])");
    // 99 + 5 would be 104 and is held at 100.
    session(1, Events::PLANT_BEGAN_ATTACK, 5, true);
    Achievement* pounced = find("Pounced");
    EXPECT_TRUE(pounced->isAllAchieved());
    EXPECT_FLOAT_EQ(pounced->getProgress(), 100);
    completed_.clear();
    session(1, Events::PLANT_BEGAN_ATTACK, 500, true);
    EXPECT_FLOAT_EQ(pounced->getProgress(), 100);
    EXPECT_TRUE(completed_.empty());
}

TEST_F(AchievementTest, EqualGoalValuesAreGrantedOneByOne) {
    boot();
    // Three misses reach both goals of 3. Each is granted by itself with its own event, and the
    // current goal moves on to the third.
    session(1, Events::PLANT_MISSED_ATTACK, 3, true);
    Achievement* missed = find("Missed");
    EXPECT_EQ(completed_, (std::vector<std::string>{"Missed 1", "Missed 2"}));
    EXPECT_EQ(missed->getCurrentGoal().index, 3);
    EXPECT_FALSE(missed->isAllAchieved());
    // 3 + 3 = 6 completes the last goal and makes the third completion in all.
    session(1, Events::PLANT_MISSED_ATTACK, 3, true);
    EXPECT_TRUE(missed->isAllAchieved());
    EXPECT_EQ(completed_.size(), 3u);
}

TEST_F(AchievementTest, ALevelThatDoesNotCountDisablesOnlyItsOwnSession) {
    boot();
    Achievement* pounced = find("Pounced");
    Achievement* played = find("PlayedGames");
    Achievement* best = find("MultiAteForSession");
    // Level 5 does not count for achievements, and its session disables them from the start.
    world_.startSession(5);
    EXPECT_TRUE(pounced->isDisabled());
    for (int i = 0; i < 30; ++i) {
        world_.dispatch(Events::PLANT_BEGAN_ATTACK);
        world_.dispatch(Events::PLANT_ATE_MULTI_INSECTS);
    }
    world_.stopSession(5, true);
    // The win is reported after the session has ended but still belongs to it, so PlayedGames
    // stays at 0. Only then are the achievements enabled again.
    world_.levelUp(5, 30, 100);
    EXPECT_FLOAT_EQ(pounced->getProgress(), 0);
    EXPECT_FLOAT_EQ(best->getProgress(), 0);
    EXPECT_FLOAT_EQ(played->getProgress(), 0);
    EXPECT_FALSE(pounced->isDisabled());

    world_.levelUp(1, 30, 100);  // a win reported without a session start counts again
    EXPECT_FLOAT_EQ(played->getProgress(), 1);
}

TEST_F(AchievementTest, PlayedGamesCountsEachWinAtOnceAndSaves) {
    boot();
    // Drops the writes made during the start, so the count below covers the two wins alone.
    world_.forgetWrites();
    world_.levelUp(1, 30, 100);
    world_.levelUp(1, 30, 100);
    EXPECT_FLOAT_EQ(find("PlayedGames")->getProgress(), 2);
    // The second win brings the progress to 2, short of the next goal of 5.
    EXPECT_EQ(completed_, std::vector<std::string>{"PlayedGames 1"});
    EXPECT_FLOAT_EQ(savedProgress("PlayedGames"), 2);
    EXPECT_GE(world_.writesTo(world_.achievementsFile()), 2);
}

TEST_F(AchievementTest, GotScoreSumsTheBestScoresWithTheWonSessionAndSubmitsThem) {
    boot();
    // Leaves a best score of 400 on level 1. The won session on level 2 adds its 700, and 1100
    // passes the goal of 1000.
    world_.levelUp(1, 30, 400);
    world_.startSession(2);
    world_.stopSession(2, true, 700);
    EXPECT_FLOAT_EQ(find("GotScore")->getProgress(), 1100);
    EXPECT_EQ(completed_, (std::vector<std::string>{"PlayedGames 1", "GotScore 1"}));
    std::vector<int64_t> submitted;
    for (const auto& call : world_.java().calls()) {
        if (call.methodName == "submitScore") {
            // The score is the second argument of the call.
            submitted.push_back(std::get<int64_t>(call.args.at(1)));
        }
    }
    // At creation, once both files are read, then the sum.
    EXPECT_EQ(submitted, (std::vector<int64_t>{0, 0, 1100}));
    world_.startSession(1);
    world_.stopSession(1, false, 9000);  // lost: not counted
    EXPECT_FLOAT_EQ(find("GotScore")->getProgress(), 1100);
}

TEST_F(AchievementTest, InsectCountingKinds) {
    boot();
    world_.startSession(1);
    // The same name comes with different types, since the kinds look at more than the name: the
    // free bee must not count as a bee.
    const InsectFacts bee{"Bee", InsectType::PaidBonus, true, 5};
    const InsectFacts freeBee{"Bee", InsectType::FreeBonus, true, 5};
    const InsectFacts fly{"Fly", InsectType::Usual, true, 3};
    // Differs from the other fly only in not having been eaten, so EatenFlies must leave it out.
    const InsectFacts flownFly{"Fly", InsectType::Usual, false, 3};
    const InsectFacts safeWasp{"SafeWasp", InsectType::Agressive, false, 0};
    // Carries the exact name "Wasp" but did harm, so EatenWasp counts the other one.
    const InsectFacts harmfulWasp{"Wasp", InsectType::Agressive, false, -20};
    for (const InsectFacts& insect : {bee, bee, freeBee, fly}) {
        insectEvent<Events::InsectEatenData>(Events::INSECT_EATEN, insect);
    }
    for (const InsectFacts& insect : {safeWasp, harmfulWasp, bee}) {
        insectEvent<Events::InsectBittenData>(Events::INSECT_BITTEN, insect);
    }
    for (const InsectFacts& insect : {bee, fly, flownFly}) {
        insectEvent<Events::InsectEndedDyingData>(Events::INSECT_ENDED_DYING, insect);
    }
    world_.dispatch(Events::PLANT_ATE_MULTI_INSECTS);
    // 90 seconds in the air become 1.5 minutes of progress.
    Events::PlantEndedAttackData inAir(90.0f);
    world_.dispatch(Events::PLANT_ENDED_ATTACK, &inAir);
    // The session has to be won before the progress is checked, as a lost one would commit
    // nothing.
    world_.stopSession(1, true);

    const struct {
        const char* name;
        float progress;
    } table[] = {
        {"EatenBee", 3},            // two eaten, one bite; the free bee is not counted
        {"EatenBeePerSession", 3},  // the same within one won session
        {"EatenWasp", 1},           // the wasp that did no harm
        {"EatenFlies", 1},          // usual insects that finished dying eaten
        {"EatenInsectsPerSession", 2},
        {"MultiAte", 1},
        {"AirFly", 1.5f},  // minutes
    };
    for (const auto& row : table) {
        EXPECT_FLOAT_EQ(find(row.name)->getProgress(), row.progress) << row.name;
    }
}

TEST_F(AchievementTest, TitlesComeInTheLanguageChosenAtStart) {
    // Set before the boot because the titles are chosen while the achievements are loaded.
    Settings::en = true;
    boot();
    EXPECT_EQ(find("Pounced")->getGoals().at(0).title, "En");
    EXPECT_EQ(find("Pounced")->getGoals().at(2).index, 3);
}

// The score total a kill between the two files' saves left apart from the player file's best
// scores takes their sum at the start, paying and announcing nothing.
struct ScoreTotalRow {
    const char* name;
    float stored;
    // One entry for each level, counted from level 1; -1 stands for a level not played.
    std::vector<int> bestScores;
    float total;
    int currentGoal;
    // Whether the start had to correct the stored total and said so in the log.
    bool logged;
};

// Takes the settings, the listener and the lookups from AchievementTest and adds the row as a
// parameter.
class ScoreTotalTest : public AchievementTest,
                       public ::testing::WithParamInterface<ScoreTotalRow> {};

TEST_P(ScoreTotalTest, TheStartTakesTheBestScoresSum) {
    const ScoreTotalRow& row = GetParam();
    std::string levels;
    // Builds the level list of the player file: {700, 500} becomes level 1 with best score 700 and
    // level 2 with 500, joined by a comma.
    for (size_t level = 0; level < row.bestScores.size(); ++level) {
        levels += (level == 0 ? "" : ",") + std::string(R"({"Level": )") +
                  std::to_string(level + 1) + R"(, "State": 2, "BestScore": )" +
                  std::to_string(row.bestScores[level]) + "}";
    }
    world_.putPlayerFile(R"({"NumberGameCurrency": 10, "LevelsProgress": [)" + levels + "]}");
    world_.putAchievementsFile(R"([{"Name": "GotScore", "Progress": )" +
                               std::to_string(row.stored) + "}]");
    ve::ScopedLogCapture log;
    // Boots the world directly, because the fixture's boot() clears completed_ and would hide a
    // goal announced during the start.
    PlayerDataManager* player = world_.boot();
    Achievement* total = find("GotScore");
    EXPECT_FLOAT_EQ(total->getProgress(), row.total);
    EXPECT_EQ(total->getCurrentGoal().index, row.currentGoal);
    // The corrected total must also reach the file, or the next start would find the same
    // difference again.
    EXPECT_FLOAT_EQ(savedProgress("GotScore"), row.total);
    EXPECT_TRUE(completed_.empty());
    EXPECT_EQ(player->getBlockedGameCurrency(), 0u);
    EXPECT_EQ(log.count("the best scores' sum"), row.logged ? 1u : 0u);
    const auto calls = world_.java().calls();
    ASSERT_FALSE(calls.empty());
    // Searches from the end, since an earlier submission can come before both files are read; the
    // last one must carry the corrected sum.
    const auto last = std::find_if(calls.rbegin(), calls.rend(), [](const auto& call) {
        return call.methodName == "submitScore";
    });
    ASSERT_NE(last, calls.rend());
    EXPECT_EQ(std::get<int64_t>(last->args.at(1)), static_cast<int64_t>(row.total));
}

INSTANTIATE_TEST_SUITE_P(
    Totals, ScoreTotalTest,
    ::testing::Values(ScoreTotalRow{"CreditKeptWinLost", 1500, {400}, 400, 1, true},
                      ScoreTotalRow{"WinsWithoutTheirCredit", 0, {700, 500}, 1200, 2, true},
                      ScoreTotalRow{"AlreadyTheSum", 400, {400}, 400, 1, false},
                      ScoreTotalRow{"UnplayedLevelsCountNothing", 0, {-1, -1}, 0, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
