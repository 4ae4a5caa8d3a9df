/*
 * Covers the start-up settings, the developer mode readers and some small helpers: the logger,
 * animation settings and time formatting. Much of the state is static, so the fixture points the
 * writable path at its own folder before a test and puts switches and settings back afterwards. A
 * typical test writes a player file or parses JSON, runs Create or a reader, and then looks at the
 * static members.
 */
#include "game/data/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/FileUtils.h"
#include "game/data/JsonParser.h"
#include "game/data/Logger.h"
#include "game/data/TimeManager.h"
#include "game/data/records/AnimationSett.h"
#include "tests/support/TestFolder.h"

namespace {

// Tests that touch files or static settings use this fixture; the two plain tests at the end need
// neither.
class SettingsTest : public test_support::FolderTest {
protected:
    void SetUp() override {
        ve::FileUtils::resetInstance();
        // The path ends in a slash because the folder's own string has none.
        ve::FileUtils::getInstance()->setWritablePath(folder_.string() + "/");
    }
    // The file utilities are reset before Create, so the defaults are not rebuilt from the player
    // file of the test folder. Without this the static switches would carry over into the next
    // test.
    void TearDown() override {
        ve::FileUtils::resetInstance();
        DebugLevelModeSettings::resetSwitches();
        DebugSprintModeSettings::resetSwitches();
        Settings::Create();
    }

    void writePlayerFile(const char* json) const {
        rapidjson::Document document;
        document.Parse(json);
        ASSERT_TRUE(
            JsonParser::writeDocument(document, (folder_ / "PlayerData.data").string(), true));
    }
};

// English needs exactly the string "en". Another case, another type, a missing member or a missing
// file all leave the flag false.
TEST_F(SettingsTest, TheLanguageComesFromThePlayerFile) {
    const struct {
        const char* playerFile;  // null: no file
        bool english;
    } cases[] = {
        {nullptr, false},
        {R"({"Language": "en"})", true},
        {R"({"Language": "EN"})", false},
        {R"({"Language": "ru"})", false},
        {R"({"Language": 1})", false},
        {R"({"Nectar": 10})", false},
    };
    for (const auto& languageCase : cases) {
        SCOPED_TRACE(languageCase.playerFile ? languageCase.playerFile : "no file");
        // Removes the file of the previous row, so that the row without a file really runs without
        // one.
        std::filesystem::remove(folder_ / "PlayerData.data");
        if (languageCase.playerFile) {
            writePlayerFile(languageCase.playerFile);
        }
        // Starts from the opposite value, so the check passes only if Create assigns the flag
        // itself.
        Settings::en = !languageCase.english;
        Settings::Create();
        EXPECT_EQ(Settings::en, languageCase.english);
    }
}

TEST_F(SettingsTest, CreateSetsTheConstantsAndLevelMode) {
    // Wrong values are put in first to show that Create overwrites them and does not rely on the
    // initial ones.
    Settings::VirtualScreenWidth = 1;
    Settings::version = "";
    Settings::debugMode = 0;
    Settings::Create();
    EXPECT_EQ(Settings::VirtualScreenWidth, 200);
    EXPECT_EQ(Settings::version, "0.9.3.9");
    EXPECT_TRUE(Settings::isLevelMode());
    EXPECT_FALSE(Settings::isSprintMode());
    ASSERT_NE(Settings::useBetaData, nullptr);
    EXPECT_FALSE(*Settings::useBetaData);
}

// Several members are not copied as written: 5 completed levels become 4, the grades 4 and 2 both
// become 1, and the bonus count 3 becomes 0. PlayAgain and NoteInsectsGrades are true in the JSON,
// yet their switches stay false.
TEST_F(SettingsTest, TheDeveloperLevelModeReaderFollowsItsRules) {
    rapidjson::Document document;
    document.Parse(R"({"DrawFPSInfo": true, "DrawInsectsGrades": 1, "NumberCompletedLevels": 5,
        "PlayAgain": true, "NoteInsectsGrades": true, "AvailableInsects": {"Bee": 4, "Fly": 2},
        "NotePaidBonuses": false, "AvailablePaidBonuses": {"Freeze": 3}})");
    const DebugLevelModeSettings settings(document);
    EXPECT_TRUE(DebugLevelModeSettings::drawFPSInfo);
    EXPECT_FALSE(DebugSprintModeSettings::drawFPSInfo);       // each mode keeps its own switches
    EXPECT_FALSE(DebugLevelModeSettings::drawInsectsGrades);  // only the literal true counts
    EXPECT_EQ(DebugLevelModeSettings::numberCompletedLevels, 4);
    EXPECT_FALSE(DebugLevelModeSettings::resumePlaying);
    EXPECT_FALSE(DebugLevelModeSettings::noteInsectsGrades);
    // A vector of pairs is compared in order, so Bee has to come before Fly, as in the JSON.
    const std::vector<std::pair<std::string, int>> grades{{"Bee", 1}, {"Fly", 1}};
    EXPECT_EQ(DebugLevelModeSettings::insectsGrades, grades);
    EXPECT_EQ(settings.paidBonuses, (std::map<std::string, int>{{"Freeze", 0}}));
}

TEST_F(SettingsTest, TheDeveloperSprintModeReaderKeepsBonusesOfAvailableInsects) {
    rapidjson::Document document;
    document.Parse(R"({"DrawFPSInfo": true, "AvailableInsects": ["Bee", "Freeze"],
        "AvailablePaidBonuses": {"Freeze": 3, "Nitro": 2},
        "StartInsects": [{"Order": 2, "Name": "Bee"}, {"Order": 1, "Name": "Fly"}]})");
    DebugSprintModeSettings settings;
    settings.init(document);
    EXPECT_TRUE(DebugSprintModeSettings::drawFPSInfo);
    // Freeze is listed among the available insects and keeps its count of 3. Nitro is not listed
    // there and is dropped.
    EXPECT_EQ(settings.paidBonuses, (std::map<std::string, int>{{"Freeze", 3}}));
    ASSERT_EQ(DebugSprintModeSettings::startInsects.size(), 2u);
    // Start insects stay in the order of the file and are not sorted by Order: Bee with order 2
    // comes before Fly with order 1.
    EXPECT_EQ(*DebugSprintModeSettings::startInsects[0].name, "Bee");
    EXPECT_EQ(*DebugSprintModeSettings::startInsects[1].order, 1);
    // Constructing from the document leaves the bonuses empty; it is init that fills them.
    EXPECT_TRUE(DebugSprintModeSettings(document).paidBonuses.empty());
}

// The second text is shorter on purpose: if the file were overwritten without being cut, the tail
// of the first text would remain, and if it were appended to, both would be there.
TEST_F(SettingsTest, TheLoggerReplacesItsFile) {
    ASSERT_TRUE(Logger::logToFile("first trace, longer"));
    ASSERT_TRUE(Logger::logToFile("second"));
    EXPECT_EQ(ve::FileUtils::getInstance()->getStringFromFile((folder_ / "logger.txt").string()),
              "second");
}

TEST(AnimationSettTest, ReadsTheMixingTimesWhenPresent) {
    rapidjson::Document document;
    document.Parse(R"({"Name": "idle", "SkeletonName": "plant",
        "Mixing": [{"ToAnimation": "attack", "Time": 0.25}, {"ToAnimation": "die", "Time": 1}]})");
    const AnimationSett animation(document);
    EXPECT_EQ(animation.name, "idle");
    EXPECT_EQ(animation.skeletonName, "plant");
    // The map is compared exactly, which works because 0.25 and 1 have exact float values.
    EXPECT_EQ(animation.mixing, (std::map<std::string, float>{{"attack", 0.25f}, {"die", 1.0f}}));

    // Parsing again replaces the content of the document, so Mixing is now absent and the map must
    // be empty.
    document.Parse(R"({"Name": "idle"})");
    EXPECT_TRUE(AnimationSett(document).mixing.empty());
    EXPECT_TRUE(AnimationSett().name.empty());
}

// The fields are written as plain numbers, so 9:07:03 comes out as 9:7:3.
TEST(TimeManagerTest, WritesNumbersWithoutLeadingZeros) {
    std::tm time{};
    time.tm_mday = 5;
    time.tm_hour = 9;
    time.tm_min = 7;
    time.tm_sec = 3;
    EXPECT_EQ(TimeManager::formatDateAndTime(time), "Day 5: 9:7:3");
}

}  // namespace
