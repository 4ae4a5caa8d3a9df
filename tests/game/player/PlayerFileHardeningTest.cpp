// Odd player files and broken settings files never cost the player progress: what can be read is
// kept, a file that had to lose a member is kept as read beside itself, and members that broken
// settings cannot interpret are left as they are.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "tests/game/PlayerTestSupport.h"

namespace {

using player_test::PlayerWorld;

std::string fileText(const std::string& path) {
    return ve::FileUtils::getInstance()->getStringFromFile(path);
}

// A valid file of a player with 777 nectar, 3 energy, level 1 won and level 2 current, whose
// members are replaced by (or joined by) the given ones.
std::string playerFileWith(const std::string& odd) {
    rapidjson::Document file;
    file.Parse(R"({"NumberGameCurrency": 777, "Energy": 3, "EnergyRefillStartTime": 5,
        "AvailablePaidBonuses": {"Beetle": 2}, "InsectsGrades": {"Fly": 4, "Wasp": 2},
        "Options": {"OfferBuyingBonuses": false}, "ProductsPrices": {"nectar_small": 1},
        "LevelsProgress": [{"Level": 1, "State": 2, "BestScore": 500, "RecievedStars": 2},
                           {"Level": 2, "State": 3}]})");
    rapidjson::Document changes;
    // The argument is the inside of a JSON object, so it may list several members separated by
    // commas. rapidjson keeps duplicate names and does not check the encoding by default, which
    // lets a caller pass a name twice or a string that is not UTF-8.
    changes.Parse(("{" + odd + "}").c_str());
    for (auto& member : changes.GetObject()) {
        // RemoveMember() does nothing for a name that is absent, which is how a new member joins
        // the file. For a present one it has to come first, since AddMember() does not look for
        // duplicates and would leave two. Of a name given twice in the changes the last value
        // therefore stays: en is added, then removed again when the odd Language arrives.
        file.RemoveMember(member.name.GetString());
        // AddMember() takes over the values it is given, so deep copies made with file's allocator
        // are passed; changes stays whole while the loop walks over it.
        file.AddMember(rapidjson::Value(member.name, file.GetAllocator()),
                       rapidjson::Value(member.value, file.GetAllocator()), file.GetAllocator());
    }
    return *JsonParser::serialise(file);
}

// There is no boot in a SetUp(): a test first puts its player file or settings in place and then
// calls boot() or restart(), which reads them.
class PlayerFileHardeningTest : public ::testing::Test {
protected:
    PlayerWorld world_;
};

TEST_F(PlayerFileHardeningTest, AMemberOfTheWrongTypeIsDroppedAloneAndTheFileIsKeptAsRead) {
    // Each row breaks one thing and names it as the log does. The path tells how much is lost:
    // InsectsGrades.Fly costs one grade, LevelsProgress (level 1) one record, plain LevelsProgress
    // the whole list.
    const struct {
        const char* odd;
        const char* member;  // as logged
    } cases[] = {
        {R"("NumberGameCurrency": "500")", "NumberGameCurrency"},
        {R"("Energy": true)", "Energy"},
        {R"("LevelsProgress": {"Level": 1})", "LevelsProgress"},
        {R"("InsectsGrades": {"Fly": "4", "Wasp": 2})", "InsectsGrades.Fly"},
        {R"("AvailablePaidBonuses": {"Beetle": [2]})", "AvailablePaidBonuses.Beetle"},
        {R"("LevelsProgress": [{"Level": 1, "State": 2, "BestScore": "500"}, {"Level": 2,
            "State": 3}])",
         "LevelsProgress (level 1)"},
        {R"("LevelsProgress": [{"Level": "1", "State": 2}, {"Level": 2, "State": 3}])",
         "LevelsProgress (a record without a level)"},
        {R"("Language": 7)", "Language"},
        {R"("Options": {"OfferBuyingBonuses": "no"})", "Options.OfferBuyingBonuses"},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.odd);
        world_.putPlayerFile(playerFileWith(example.odd));
        // Taken before the restart, because loading can write the file again and the text to
        // compare with would be gone.
        const std::string asRead = fileText(world_.playerFile());
        // A copy left by the previous row would still be there, and the new one would then get
        // another name (.kept2), so the comparison would read the wrong file.
        std::filesystem::remove(world_.playerFile() + ".kept");
        ve::ScopedLogCapture log;
        PlayerDataManager* player = world_.restart();

        EXPECT_TRUE(
            log.contains(std::string("The player file's ") + example.member + " cannot be read"));
        EXPECT_TRUE(log.contains("it is kept as " + world_.playerFile() + ".kept"));
        EXPECT_EQ(fileText(world_.playerFile() + ".kept"), asRead);

        // What could be read survives the next save.
        player->addGameCurrency(1);
        // 777 from the file plus the 1 added gives 778. The member that the row broke is left out
        // of the comparison, since its stored value is what was dropped.
        const rapidjson::Document saved = world_.playerDocument();
        if (std::string(example.member) != "NumberGameCurrency") {
            EXPECT_EQ(saved["NumberGameCurrency"].GetInt(), 778);
        }
        if (std::string(example.member) != "Energy") {
            EXPECT_EQ(saved["Energy"].GetInt(), 3);
        }
        if (std::string(example.member) != "InsectsGrades.Fly") {
            EXPECT_EQ(player->getInsectGrade("Fly"), 4);
        }
        EXPECT_EQ(player->getInsectGrade("Wasp"), 2);
        if (std::string(example.member) != "LevelsProgress") {
            EXPECT_EQ(player->getLevelState(2), LevelProgressData::Current);
        }
    }
}

// Records the game reads otherwise than they are written: each is logged, the file as read is kept
// beside itself, and the next save writes what the game took.
TEST_F(PlayerFileHardeningTest, RecordsReadOtherwiseAreLoggedAndTheFileKeptAsRead) {
    // Writes no BestScore, and a record without one reads as -1, hence the -1 expected in the rows
    // built with it.
    const auto won = [](unsigned level) {
        return R"({"Level": )" + std::to_string(level) + R"(, "State": 2})";
    };
    const struct {
        const char* label;
        std::string odd;
        const char* logged;
        unsigned current;  // 0: none (every level won)
        int bestScoreOfLevel1;
        const char* language;
    } cases[] = {
        {"a language that is not UTF-8", "\"Language\": \"e\xff\xc0\"",
         "Language (not UTF-8) cannot be read", 2, 500, "ru"},
        {"a level given twice: the later record wins",
         R"("LevelsProgress": [{"Level": 1, "State": 2, "BestScore": 500}, {"Level": 2,
            "State": 3}, {"Level": 1, "State": 2, "BestScore": 90}])",
         "LevelsProgress (level 1) is given twice: the later record is taken", 2, 90, "en"},
        {"a best score beyond 32 bits clamps",
         R"("LevelsProgress": [{"Level": 1, "State": 2, "BestScore": 5000000000}, {"Level": 2,
            "State": 3}])",
         "Level 1: BestScore is beyond its range and reads as 2147483647", 2, INT32_MAX, "en"},
        {"a negative best score beyond 32 bits clamps",
         R"("LevelsProgress": [{"Level": 1, "State": 2, "BestScore": -1e20}, {"Level": 2,
            "State": 3}])",
         "Level 1: BestScore is beyond its range and reads as -2147483648", 2, INT32_MIN, "en"},
        {"no current level: the one after the newest won",
         R"("LevelsProgress": [)" + won(1) + "," + won(2) + R"(, {"Level": 3, "State": 1}])",
         "LevelsProgress (level 3) becomes the current level", 3, -1, "en"},
        {"no current level and none won: the first",
         R"("LevelsProgress": [{"Level": 1, "State": 1}, {"Level": 2, "State": 0}])",
         "LevelsProgress (level 1) becomes the current level", 1, -1, "en"},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.label);
        // en is put first so that a language lost in loading shows up: the row with the bad bytes
        // overrides it and must read ru, the others must still read en.
        world_.putPlayerFile(playerFileWith(R"("Language": "en", )" + example.odd));
        const std::string asRead = fileText(world_.playerFile());
        std::filesystem::remove(world_.playerFile() + ".kept");
        ve::ScopedLogCapture log;
        PlayerDataManager* player = world_.restart();

        EXPECT_TRUE(log.contains(example.logged));
        EXPECT_TRUE(log.contains("it is kept as " + world_.playerFile() + ".kept"));
        EXPECT_EQ(fileText(world_.playerFile() + ".kept"), asRead);
        EXPECT_EQ(player->getCurrentLevel(), example.current);
        EXPECT_EQ(player->getLevelProgressData(1).bestScore, example.bestScoreOfLevel1);
        EXPECT_EQ(player->getLanguage(), example.language);
        // Nothing above changes the player, yet the file already holds the language the game took:
        // the restart itself has written it, so the copy had to be made before that write.
        const rapidjson::Document saved = world_.playerDocument();
        EXPECT_EQ(json::getString(saved, "Language"), example.language);
        EXPECT_EQ(saved["NumberGameCurrency"].GetInt(), 777);
    }

    // Once the last level is won no level is current, and that is no loss.
    std::string allWon;
    // With levels 1 to 5 won the loader must find no successor to promote, so the current level is
    // 0, and neither the log line nor a copy may appear.
    for (unsigned level = 1; level <= 5; ++level) {
        allWon += (level > 1 ? "," : "") + won(level);
    }
    world_.putPlayerFile(playerFileWith(R"("LevelsProgress": [)" + allWon + "]"));
    std::filesystem::remove(world_.playerFile() + ".kept");
    ve::ScopedLogCapture log;
    PlayerDataManager* player = world_.restart();
    EXPECT_EQ(player->getCurrentLevel(), 0u);
    EXPECT_EQ(player->getNumberCompletedLevels(), 5u);
    EXPECT_FALSE(log.contains("becomes the current level"));
    EXPECT_FALSE(std::filesystem::exists(world_.playerFile() + ".kept"));
}

TEST_F(PlayerFileHardeningTest, AnUnknownEnergyCapLowersNoEnergy) {
    // EnergyMax is a string, not a number, so no cap can be read. Taking a missing cap as 0 would
    // wipe the stored 9; here 9 + 2 gives 11 instead.
    world_.putSettings("OtherSettings.data", R"({"DefaultNectar": 100, "EnergyMax": "5",
        "EnergyRefillTime": 600, "AmountRefilledEnergy": 1, "AdsMax": 3})");
    world_.putPlayerFile(playerFileWith(R"("Energy": 9)"));
    ve::ScopedLogCapture log;
    PlayerDataManager* player = world_.boot();
    EXPECT_TRUE(log.contains("The energy cap is unknown"));
    EXPECT_EQ(player->getEnergy(), 9);
    EXPECT_EQ(world_.playerDocument()["Energy"].GetInt(), 9);
    player->addEnergy(2);
    EXPECT_EQ(player->getEnergy(), 11);
    EXPECT_EQ(world_.playerDocument()["Energy"].GetInt(), 11);

    // With the cap known again the stored energy meets it.
    world_.putSettings("OtherSettings.data", player_test::kOtherSettings);
    // The 11 written without a cap is cut to 5 on loading, and adding 2 then changes nothing.
    player = world_.restart();
    EXPECT_EQ(player->getEnergy(), 5);
    player->addEnergy(2);
    EXPECT_EQ(player->getEnergy(), 5);
}

TEST_F(PlayerFileHardeningTest, AReadableFileIsNotCopiedAndEveryLaterCopyGetsItsOwnName) {
    world_.putPlayerFile(playerFileWith(R"("Mystery": [1])"));
    world_.boot();
    EXPECT_FALSE(std::filesystem::exists(world_.playerFile() + ".kept"));

    world_.putPlayerFile(playerFileWith(R"("Energy": "x")"));
    world_.restart();
    // Different bad values make the two files differ, so the last checks can tell that the second
    // copy went to its own name and did not replace the first.
    world_.putPlayerFile(playerFileWith(R"("Energy": "y")"));
    const std::string second = fileText(world_.playerFile());
    world_.restart();
    EXPECT_EQ(fileText(world_.playerFile() + ".kept2"), second);
    EXPECT_NE(fileText(world_.playerFile() + ".kept"), second);
}

TEST_F(PlayerFileHardeningTest, NumbersTooBigForTheirFieldClamp) {
    // Each value is outside its field: the currency stops at the largest 32-bit integer, the ads
    // at 65535, the largest 16-bit unsigned one, and a negative start time at 0. Converting such a
    // double straight to an integer would be undefined in C++.
    world_.putPlayerFile(playerFileWith(
        R"("NumberGameCurrency": 1e30, "AdsNumber": 1e300, "EnergyRefillStartTime": -1e30)"));
    PlayerDataManager* player = world_.boot();
    EXPECT_EQ(player->getGameCurrency(true), INT32_MAX);
    EXPECT_EQ(player->getAdsNumber(), 65535u);
    EXPECT_EQ(player->getEnergyRefillStartTime(), 0u);
    EXPECT_EQ(world_.playerDocument()["NumberGameCurrency"].GetInt(), INT32_MAX);
}

TEST_F(PlayerFileHardeningTest, ANumberJsonCannotHoldMakesTheFileUnreadableNotUnsaveable) {
    std::string text = playerFileWith(R"("Unknown": 1)");
    // 1e400 is beyond a double (about 1.8e308), and rapidjson refuses to parse it, so it cannot go
    // through playerFileWith(). The new member is added last, which makes its 1 the last one in
    // the text.
    text.replace(text.rfind('1'), 1, "1e400");
    world_.putPlayerFile(text);
    const std::string asRead = fileText(world_.playerFile());
    ve::ScopedLogCapture log;
    PlayerDataManager* player = world_.boot();
    EXPECT_TRUE(log.contains("wasn't uploaded"));
    EXPECT_EQ(fileText(world_.playerFile() + ".broken"), asRead);
    player->addGameCurrency(5);
    // A fresh player starts with 100, so 105 and not 782 shows that the new state was saved.
    EXPECT_EQ(world_.playerDocument()["NumberGameCurrency"].GetInt(), 105);
    EXPECT_FALSE(log.contains("not written"));
}

TEST_F(PlayerFileHardeningTest, ARecordOfALevelTheGameLacksIsKeptButNeverCurrent) {
    // Levels 1 and 2 are won and the one record marked current names a level the game does not
    // have; 2 must be the answer, not 1000000000.
    world_.putPlayerFile(R"({"NumberGameCurrency": 1, "AvailablePaidBonuses": {},
        "InsectsGrades": {}, "Options": {}, "LevelsProgress": [{"Level": 1, "State": 2},
        {"Level": 2, "State": 2}, {"Level": 1000000000, "State": 3}]})");
    PlayerDataManager* player = world_.boot();
    EXPECT_EQ(player->getCurrentLevel(), 2u);

    // With a known current level that one is current whatever the unknown record says.
    world_.putPlayerFile(R"({"NumberGameCurrency": 1, "AvailablePaidBonuses": {},
        "InsectsGrades": {}, "Options": {}, "LevelsProgress": [{"Level": 1, "State": 2},
        {"Level": 2, "State": 3}, {"Level": 1000000000, "State": 3}]})");
    player = world_.restart();
    EXPECT_EQ(player->getCurrentLevel(), 2u);
    player->addGameCurrency(1);
    const rapidjson::Document saved = world_.playerDocument();
    EXPECT_EQ(saved["LevelsProgress"][saved["LevelsProgress"].Size() - 1]["Level"].GetUint(),
              1000000000u);
}

TEST_F(PlayerFileHardeningTest, SettingsThatDidNotLoadLeaveWhatTheyInterpretAsStored) {
    world_.putPlayerFile(playerFileWith(R"("ProductsPrices": {"nectar_small": 0.99,
        "nectar_big": 4.99})"));
    // One file breaks off and cannot be parsed, the other parses but holds an array where an
    // object is expected. Neither failure may reach the stored energy or prices.
    world_.putSettings("OtherSettings.data", "{");
    world_.putSettings("Cases.data", "[]");  // of the wrong shape
    ve::ScopedLogCapture log;
    PlayerDataManager* player = world_.boot();
    EXPECT_TRUE(log.contains("File Cases.data wasn't uploaded: its top level is not an object"));
    EXPECT_EQ(player->getEnergy(), 3);
    player->addGameCurrency(1);
    const rapidjson::Document saved = world_.playerDocument();
    EXPECT_EQ(saved["Energy"].GetInt(), 3);
    // Prices pass through a float on their way: 0.99 in the file comes back as about 0.9900000095,
    // hence the f on the expected values.
    EXPECT_DOUBLE_EQ(saved["ProductsPrices"]["nectar_small"].GetDouble(), 0.99f);
    EXPECT_DOUBLE_EQ(saved["ProductsPrices"]["nectar_big"].GetDouble(), 4.99f);
}

TEST_F(PlayerFileHardeningTest, BrokenAchievementGoalsLeaveThePlayersAchievementsFileAsItIs) {
    world_.putSettings("Achievements.data", R"([{"Name": "Pounced", "Goals": [{"Goal": 10,
        "Reward": 5}, {"Goal": 50, "Reward": 7}]}])");
    world_.boot();
    AchievementsManager::getInstance()->getAchievementsConst().at(0)->setProgress(30, false);
    AchievementsManager::getInstance()->saveUserData("");
    const std::string progress = fileText(world_.achievementsFile());

    for (const char* broken : {"[", "null", R"({"Name": "Pounced"})"}) {
        SCOPED_TRACE(broken);
        world_.putSettings("Achievements.data", broken);
        ve::ScopedLogCapture log;
        world_.restart();
        EXPECT_TRUE(log.contains("The achievements settings did not load"));
        // Saving is the risky step: with no achievements loaded it could write an empty list over
        // the stored progress.
        AchievementsManager::getInstance()->saveUserData("");
        EXPECT_EQ(fileText(world_.achievementsFile()), progress);
    }
    world_.putSettings("Achievements.data", R"([{"Name": "Pounced", "Goals": [{"Goal": 10,
        "Reward": 5}, {"Goal": 50, "Reward": 7}]}])");
    world_.restart();
    EXPECT_FLOAT_EQ(AchievementsManager::getInstance()->getAchievementsConst().at(0)->getProgress(),
                    30);
}

TEST_F(PlayerFileHardeningTest, AchievementsWithoutANameOrANumericGoalAreSkippedNotZeroed) {
    world_.putAchievementsFile(R"([{"Name": "Pounced", "Progress": 30, "CurrentGoal": 50},
        {"Name": "Missed", "Progress": 4, "CurrentGoal": 10}])");
    // Three of the four elements are unusable: a name that is a number, a goal given as text, and
    // an element with no name. Missed is left.
    world_.putSettings("Achievements.data", R"([{"Name": 7, "Goals": [{"Goal": 10}]},
        {"Name": "Pounced", "Goals": [{"Goal": "10", "Reward": 5}]},
        {"Name": "Missed", "Goals": [{"Goal": 10, "Reward": 1}]}, {"Goals": [{"Goal": 3}]}])");
    ve::ScopedLogCapture log;
    world_.boot();
    EXPECT_EQ(log.count("has no name or no numeric goal and is skipped"), 3u);
    const auto& loaded = AchievementsManager::getInstance()->getAchievementsConst();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->getName(), "Missed");
    EXPECT_FLOAT_EQ(loaded[0]->getProgress(), 4);
    // The stored element of the achievement the settings lost is written back as it was.
    AchievementsManager::getInstance()->saveUserData("");
    const rapidjson::Document saved = world_.decode(world_.achievementsFile());
    ASSERT_TRUE(saved.IsArray());
    ASSERT_EQ(saved.Size(), 2u);
    // Pounced was first in the stored file and comes second now, with its 30 and 50 unchanged even
    // though no loaded achievement stands for it.
    EXPECT_EQ(json::getString(saved[1], "Name"), "Pounced");
    EXPECT_EQ(json::getInt(saved[1], "Progress"), 30);
    EXPECT_EQ(json::getInt(saved[1], "CurrentGoal"), 50);

    // With no usable element the settings count as not loaded: the stored file stays as it is.
    const std::string stored = fileText(world_.achievementsFile());
    world_.putSettings("Achievements.data", R"([{"Name": "", "Goals": [{"Goal": 1}]},
        {"Name": "Missed", "Goals": {"Goal": 10}}])");
    // The same capture goes on, so earlier lines are dropped; the messages checked next must come
    // from this restart.
    log.clear();
    world_.restart();
    EXPECT_TRUE(log.contains("Achievements.data has no usable achievement"));
    EXPECT_TRUE(log.contains("The achievements settings did not load"));
    EXPECT_TRUE(AchievementsManager::getInstance()->getAchievementsConst().empty());
    AchievementsManager::getInstance()->saveUserData("");
    EXPECT_EQ(fileText(world_.achievementsFile()), stored);
}

TEST_F(PlayerFileHardeningTest, AStoredProgressOrGoalBeyondAFloatNeverBlocksTheSaves) {
    // 1e39 exceeds the largest float, about 3.4e38, and would turn into infinity. rapidjson's
    // writer refuses infinity by default, so one such number could stop the whole file from being
    // saved.
    world_.putSettings("Achievements.data", R"([{"Name": "Pounced", "Goals": [{"Goal": 10,
        "Reward": 5}]}, {"Name": "Missed", "Goals": [{"Goal": 1e39, "Reward": 1}]}])");
    world_.putAchievementsFile(R"([{"Name": "Pounced", "Progress": -1e39},
        {"Name": "Missed", "Progress": 1e39}])");
    ve::ScopedLogCapture log;
    world_.boot();
    AchievementsManager::getInstance()->saveUserData("");
    EXPECT_FALSE(log.contains("not written"));
    const rapidjson::Document file = world_.decode(world_.achievementsFile());
    ASSERT_TRUE(file.IsArray());
    ASSERT_EQ(file.Size(), 2u);
    for (const auto& element : file.GetArray()) {
        // The stored elements had no CurrentGoal, so finding one shows the file was written anew
        // and not merely left alone.
        EXPECT_TRUE(std::isfinite(element["Progress"].GetDouble()));
        EXPECT_TRUE(std::isfinite(element["CurrentGoal"].GetDouble()));
    }
}

}  // namespace
