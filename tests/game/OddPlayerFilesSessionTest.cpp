// Odd player files through the real start and a played level: each is read as well as it can be,
// its losses are logged and the file as read is kept beside it, a current level exists, numbers
// clamp, and the readable files beside an unreadable one keep their progress.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/data/Cache.h"
#include "game/data/Envelope.h"
#include "game/data/Events.h"
#include "game/data/JsonReader.h"
#include "game/data/Settings.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/session/HeadLayer.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/screens/LevelLayer.h"
#include "game/ui/screens/MapBlock.h"
#include "game/ui/screens/UIHomeLayer.h"
#include "game/ui/screens/UIMapLayer.h"
#include "scripted/LevelTip.h"
#include "scripted/Taps.h"
#include "tests/game/support/LaunchWorld.h"
#include "tests/game/support/RootScenePlayer.h"

namespace {

using launch_test::LaunchWorld;
using launch_test::RootScenePlayer;
using State = GameScene::State;

// 12000 frames, which is 200 s at 60 frames a second.
constexpr int kSessionFrames = 60 * 200;  // past any level's hunger and time limit

// One odd player file and what the start must make of it. The test puts the file on disk, starts
// the game, loses the current level and compares the outcome with the other members.
struct OddFileRow {
    const char* name;
    std::string playerFile;  // sealed; starting with '!' written as it is
    const char* logged;
    const char* keptAs;  // the file as read, beside it
    unsigned current;    // the current level after the start
    // Compared with the BestScore of the level 1 record in the file the game has saved, not in the
    // file that was put.
    int bestScoreOfLevel1;
};
void PrintTo(const OddFileRow& row, std::ostream* out) {
    *out << row.name;
}

// Takes members without their outer braces and adds them after the running version and a nectar
// amount, so the rows differ only in the part they test.
std::string withVersion(const std::string& members) {
    return R"({"Version": ")" + Settings::version + R"(", "NumberGameCurrency": 250, )" + members +
           "}";
}

class OddPlayerFilesTest : public ::testing::TestWithParam<OddFileRow> {
protected:
    // Reads the bytes as they are, since sealed files are compared byte for byte. A file that does
    // not exist gives an empty string, which then fails against the text that was put.
    std::string contents(const std::string& name) const {
        std::ifstream file(world_.writable(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    void put(const std::string& name, const std::string& text) const {
        std::ofstream(world_.writable(name), std::ios::binary) << text;
    }

    LaunchWorld world_;
};

// Starts the current level as a player does (from home, through the map's flower when home offers
// the map) and lets it be lost without a tap.
void playTheCurrentLevel(RootScenePlayer& player, unsigned current) {
    // A failed ASSERT in this helper leaves only the helper; the calling test goes on with its own
    // checks.
    auto* home = RootScenePlayer::screen<UIHomeLayer>();
    ASSERT_TRUE(player.runUntilTappable(home->getPlayButton(), 120));
    scripted::tapOn(*home->getPlayButton());
    // Home either starts the level directly or opens the map. Both ways must meet in the Gameplay
    // state checked below.
    if (RootScenePlayer::state() == State::Map) {
        player.frames(60);
        VelmoraButton* flower = nullptr;
        for (MapBlock* block : RootScenePlayer::screen<UIMapLayer>()->getBlocks()) {
            // Keeps the first flower found: once it is set, later blocks are not asked. It stays
            // null when no block has a flower for the level, and the check after the loop stops
            // there.
            flower = flower != nullptr ? flower : block->getFlower(current);
        }
        ASSERT_NE(flower, nullptr);
        scripted::tapOn(*flower);
        auto* levelStart = RootScenePlayer::screen<LevelLayer>();
        ASSERT_TRUE(player.runUntilTappable(levelStart->getPlayButton(), 120));
        scripted::tapOn(*levelStart->getPlayButton());
    }
    ASSERT_EQ(RootScenePlayer::state(), State::Gameplay) << RootScenePlayer::stateName();
    EXPECT_EQ(Cache::getCurrentLevel(), current);
    scripted::closeLevelTip();
    ASSERT_TRUE(player.runUntil([] { return RootScenePlayer::state() == State::GameOver; },
                                kSessionFrames));
}

TEST_P(OddPlayerFilesTest, TheStartAndALevelLoseNothingAndKeepTheFileAsRead) {
    const OddFileRow row = GetParam();
    ve::FileUtils::getInstance()->setWritablePath(world_.writable(""));
    // The exact bytes on disk, held for the comparison with the kept copy. A leading '!' is
    // dropped, so "!garbled progress" is written as "garbled progress"; other texts are sealed.
    const std::string asRead =
        row.playerFile[0] == '!' ? row.playerFile.substr(1) : envelope::seal(row.playerFile);
    put("PlayerData.data", asRead);
    const std::string achievements = envelope::seal(
        R"([{"Name": "PlayedGames", "CurrentGoal": 10, "Progress": 7, "AllAchieved": false}])");
    put("PlayerAchievements.data", achievements);
    // A second player file beside the odd one. It is compared byte for byte at the end, so neither
    // the start nor the played level may rewrite it.
    const std::string copy = envelope::seal(withVersion(R"("LevelsProgress": [])"));
    put("PlayerData1234.data", copy);

    RootScenePlayer player(world_, {Events::STOPPED_GAME_SESSION});
    // The capture must begin before the launch, because the player file is read and its losses are
    // logged during the start.
    ve::ScopedLogCapture log;
    if (!player.launch()) {
        GTEST_SKIP() << "the content pack is not built";
    }
    PlayerDataManager& data = *PlayerDataManager::getInstance();
    EXPECT_EQ(data.getCurrentLevel(), row.current);
    playTheCurrentLevel(player, row.current);
    EXPECT_EQ(player.events(Events::STOPPED_GAME_SESSION), 1);

    EXPECT_TRUE(log.contains(row.logged)) << row.logged;
    // The kept copy, such as "PlayerData.data.broken", must still hold the old bytes after the
    // session has been played and PlayerData.data saved anew.
    EXPECT_EQ(contents(std::string("PlayerData.data") + row.keptAs), asRead);
    EXPECT_EQ(contents("PlayerData1234.data"), copy);
    const rapidjson::Document file = world_.decode("PlayerData.data");
    // State 3 marks the current level, as in the rows that give {"Level": 2, "State": 3}. The
    // saved file must have such a record for the level that was current, even if the file put
    // there had none.
    bool currentSaved = false;
    for (const rapidjson::Value& record : json::getArray(file, "LevelsProgress").GetArray()) {
        currentSaved = currentSaved || (json::getUnsigned(record, "Level") == row.current &&
                                        json::getInt(record, "State") == 3);
        if (json::getUnsigned(record, "Level") == 1) {
            EXPECT_EQ(json::getInt(record, "BestScore"), row.bestScoreOfLevel1);
        }
    }
    EXPECT_TRUE(currentSaved);
    // The achievements beside the player file keep their progress.
    const rapidjson::Document stored = world_.decode("PlayerAchievements.data");
    ASSERT_TRUE(stored.IsArray());
    for (const rapidjson::Value& element : stored.GetArray()) {
        if (json::getString(element, "Name") == "PlayedGames") {
            // At least 7 and not exactly 7, since the session just played may add to this count.
            EXPECT_GE(json::getInt(element, "Progress"), 7);
        }
    }
}

// The extra members go in before the closing brace and must bring their own leading comma: won(1,
// R"(, "BestScore": 300)") gives {"Level": 1, "State": 2, "BestScore": 300}.
std::string won(unsigned level, const std::string& extra = "") {
    return R"({"Level": )" + std::to_string(level) + R"(, "State": 2)" + extra + "}";
}

// How the expected numbers come about: with levels 1 and 2 won and none current, level 3 takes
// over. A score of 1000000000000 is beyond 32 bits and is clamped to INT32_MAX, 2147483647. Of two
// records for level 1 the later one counts, so 200 replaces 300. The byte 0xC3 opens a two-byte
// UTF-8 character but 0x28 cannot continue it, so only the language is lost and the score of 300
// stays.
INSTANTIATE_TEST_SUITE_P(
    Files, OddPlayerFilesTest,
    ::testing::Values(
        OddFileRow{"Unreadable", "!garbled progress", "was unreadable and is kept as", ".broken", 1,
                   -1},
        OddFileRow{"NoCurrentLevel",
                   withVersion(R"("LevelsProgress": [)" + won(1, R"(, "BestScore": 300)") + "," +
                               won(2) + R"(, {"Level": 3, "State": 1}])"),
                   "LevelsProgress (level 3) becomes the current level", ".kept", 3, 300},
        OddFileRow{
            "BestScoreBeyond32Bits",
            withVersion(R"("LevelsProgress": [)" + won(1, R"(, "BestScore": 1000000000000)") +
                        R"(, {"Level": 2, "State": 3}])"),
            "Level 1: BestScore is beyond its range", ".kept", 2, INT32_MAX},
        OddFileRow{
            "LevelGivenTwice",
            withVersion(R"("LevelsProgress": [)" + won(1, R"(, "BestScore": 300)") +
                        R"(, {"Level": 2, "State": 3}, )" + won(1, R"(, "BestScore": 200)") + "]"),
            "LevelsProgress (level 1) is given twice", ".kept", 2, 200},
        OddFileRow{"LanguageNotUtf8",
                   withVersion("\"Language\": \"\xc3\x28\", \"LevelsProgress\": [" +
                               won(1, R"(, "BestScore": 300)") + R"(, {"Level": 2, "State": 3}])"),
                   "Language (not UTF-8) cannot be read", ".kept", 2, 300}),
    [](const ::testing::TestParamInfo<OddFileRow>& info) { return std::string(info.param.name); });

}  // namespace
