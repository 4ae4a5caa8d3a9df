/*
 * Checks the player file together with the manager that reads and writes it: the defaults of a
 * first launch, missing or unusable members, a broken file, and how many writes an operation
 * causes. A test that needs a stored file puts it in place before boot(), because the file is read
 * there, and then compares the getters with the decoded file. PlayerWorld holds the file and the
 * write count for one test. After a restart the manager has to be fetched again from the returned
 * pointer.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Log.h"
#include "tests/game/PlayerTestSupport.h"

namespace {

using player_test::PlayerWorld;

class PlayerDataFileTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each test gets its own world.
    PlayerWorld world_;
};

TEST_F(PlayerDataFileTest, FirstLaunchCreatesTheFileWithItsDefaultsAndSavesItOnceMore) {
    // Has to exist before boot(), since the lines counted below are logged during it.
    ve::ScopedLogCapture log;
    PlayerDataManager* player = world_.boot();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(world_.playerWrites(), 2);  // created, then saved by the creation
    EXPECT_EQ(log.count("Create 0"), 3u);

    const rapidjson::Document file = world_.playerDocument();
    // The names are compared in order, so this pins the layout of a new file as well as its
    // members. Adding or moving a member means changing this list.
    EXPECT_EQ(
        world_.memberNames(file),
        (std::vector<std::string>{"NumberGameCurrency", "LastPlayedLevel", "Version", "Energy",
                                  "EnergyRefillStartTime", "AdsNumber", "AdsRefillStartTime",
                                  "Language", "AvailablePaidBonuses", "InsectsGrades", "CurrentID",
                                  "Options", "ProductsPrices", "LevelsProgress"}));
    EXPECT_EQ(file["NumberGameCurrency"].GetInt(), 100);
    EXPECT_EQ(file["LastPlayedLevel"].GetInt(), 1);
    EXPECT_STREQ(file["Version"].GetString(), Settings::version.c_str());
    EXPECT_EQ(file["Energy"].GetInt(), 5);
    EXPECT_EQ(file["EnergyRefillStartTime"].GetInt(), 0);
    EXPECT_EQ(file["AdsNumber"].GetInt(), 3);
    EXPECT_STREQ(file["Language"].GetString(), "ru");
    EXPECT_STREQ(file["CurrentID"].GetString(), "");
    EXPECT_EQ(world_.memberNames(file["AvailablePaidBonuses"]),
              (std::vector<std::string>{"Bee", "Beetle"}));
    for (const auto& bonus : file["AvailablePaidBonuses"].GetObject()) {
        EXPECT_EQ(bonus.value.GetInt(), 0);
    }
    const std::vector<std::string> grades = world_.memberNames(file["InsectsGrades"]);
    EXPECT_EQ(grades.back(), "SafeWasp");
    EXPECT_EQ(grades.size(), 6u);  // Fly, Mosquito, Wasp, Bee, Beetle, each once, then SafeWasp
    for (const auto& grade : file["InsectsGrades"].GetObject()) {
        EXPECT_EQ(grade.value.GetInt(), 1) << grade.name.GetString();
    }
    EXPECT_EQ(world_.memberNames(file["Options"]),
              (std::vector<std::string>{"GoOnUnlockedLevel", "NewMap", "OfferBuyingBonuses",
                                        "OfferUsingBonuses", "PlayBackgroundMusic", "ResetEnergy",
                                        "UnlockAllLevels"}));
    EXPECT_TRUE(file["Options"]["NewMap"].GetBool());
    EXPECT_FALSE(file["Options"]["ResetEnergy"].GetBool());
    EXPECT_DOUBLE_EQ(file["ProductsPrices"]["nectar_big"].GetDouble(), 5.0);

    const auto& levels = file["LevelsProgress"];
    // Stops the test on a wrong size, because the entries are read by index below.
    ASSERT_EQ(levels.Size(), 5u);
    EXPECT_EQ(world_.memberNames(levels[0]),
              (std::vector<std::string>{"Level", "CompletedNumber", "State", "BestScore",
                                        "ScoreOfBestTime", "FBRank", "BestTime", "RecievedStars",
                                        "EatenFreeBee", "Played"}));
    // Level numbers count from 1 and the array from 0: entry 0 is level 1, the only one open to a
    // new player, and entry 4 is level 5.
    for (unsigned i = 0; i < levels.Size(); ++i) {
        EXPECT_EQ(levels[i]["Level"].GetUint(), i + 1);
        EXPECT_EQ(levels[i]["State"].GetInt(),
                  i == 0 ? LevelProgressData::Current : LevelProgressData::Locked);
        // A level without a result holds -1 as score and time, which keeps it apart from a result
        // of 0.
        EXPECT_EQ(levels[i]["BestScore"].GetInt(), -1);
        EXPECT_EQ(levels[i]["BestTime"].GetInt(), -1);
    }
    EXPECT_EQ(player->getCurrentLevel(), 1u);
}

TEST_F(PlayerDataFileTest, AFileMissingMembersReadsDefaultsAndGainsThemAfterItsOwnMembers) {
    // The stored file lacks members such as Energy and Language, and holds names a new file does
    // not have: Mystery, OldBonus and Legacy. Its second level record has a state but no level
    // number.
    world_.putPlayerFile(R"({"NumberGameCurrency": 42, "Mystery": {"kept": [1, 2]},
        "AvailablePaidBonuses": {"Beetle": 2, "OldBonus": 1}, "InsectsGrades": {"Fly": 3},
        "Options": {"OfferBuyingBonuses": false, "Legacy": true},
        "LevelsProgress": [{"Level": 1, "CompletedNumber": 1, "State": 2, "BestScore": 500,
            "ScoreOfBestTime": 400, "FBRank": 0, "BestTime": 50, "RecievedStars": 2,
            "EatenFreeBee": 0, "Played": true}, {"State": 3}]})");
    PlayerDataManager* player = world_.boot();

    EXPECT_EQ(player->getGameCurrency(true), 42);
    // Members absent from the file read as they would after a first launch: 5 energy, 3 ad charges
    // and the language ru.
    EXPECT_EQ(player->getEnergy(), 5);
    EXPECT_EQ(player->getEnergyRefillStartTime(), 0u);
    EXPECT_EQ(player->getAdsNumber(), 3u);
    EXPECT_EQ(player->getLanguage(), "ru");
    EXPECT_EQ(player->getLastPlayedLevel(), 1u);
    EXPECT_EQ(player->getInsectGrade("Fly"), 3);
    // Bonuses and options under names that a new file lacks are loaded like the others, not
    // filtered out.
    EXPECT_EQ(player->getAmountBonus("OldBonus"), 1);
    EXPECT_FALSE(player->getOption("OfferBuyingBonuses"));
    EXPECT_TRUE(player->getOption("Legacy"));
    EXPECT_EQ(player->getLevelState(1), LevelProgressData::Completed);
    // No level was current: the one after the won one is; the rest the file lacked are locked.
    EXPECT_EQ(player->getLevelState(2), LevelProgressData::Current);
    EXPECT_EQ(player->getLevelState(3), LevelProgressData::Locked);
    EXPECT_EQ(player->getNumberCompletedLevels(), 1u);  // the record without a level is skipped

    const rapidjson::Document file = world_.playerDocument();
    // The six members the file came with keep their places, and the nine it lacked follow. The
    // order therefore differs from that of a new file, where LastPlayedLevel comes second.
    EXPECT_EQ(
        world_.memberNames(file),
        (std::vector<std::string>{"NumberGameCurrency", "Mystery", "AvailablePaidBonuses",
                                  "InsectsGrades", "Options", "LevelsProgress", "LastPlayedLevel",
                                  "CurrentID", "Energy", "EnergyRefillStartTime", "Language",
                                  "ProductsPrices", "AdsNumber", "AdsRefillStartTime", "Version"}));
    // A member the manager has no getter for here still passes through loading and saving with its
    // contents.
    EXPECT_EQ(file["Mystery"]["kept"].Size(), 2u);
    EXPECT_EQ(file["AvailablePaidBonuses"]["OldBonus"].GetInt(), 1);
    EXPECT_TRUE(file["Options"]["Legacy"].GetBool());
    // One usable record went in and five come out: levels 2 to 5 are filled in.
    EXPECT_EQ(file["LevelsProgress"].Size(), 5u);
}

TEST_F(PlayerDataFileTest, TheStoredEnergyIsCappedByTheSettingsAndAdChargesAreTakenAsStored) {
    world_.putPlayerFile(R"({"NumberGameCurrency": 1, "Energy": 99, "EnergyRefillStartTime": 7,
        "AdsNumber": 9, "AdsRefillStartTime": 8, "AvailablePaidBonuses": {},
        "InsectsGrades": {}, "Options": {}, "LevelsProgress": []})");
    PlayerDataManager* player = world_.boot();
    // The stored 99 comes down to 5, while the refill time beside it is kept as stored.
    EXPECT_EQ(player->getEnergy(), 5);
    EXPECT_EQ(player->getEnergyRefillStartTime(), 7u);
    // A new player starts with 3 charges, yet the stored 9 stays 9: no cap applies here.
    EXPECT_EQ(player->getAdsNumber(), 9u);
    // The capped value also reaches the file during the start, so 99 is not there to be read next
    // time.
    EXPECT_EQ(world_.playerDocument()["Energy"].GetInt(), 5);
}

TEST_F(PlayerDataFileTest, AnEmptyLevelTableStartsAtLevelOneAndIsSavedAtOnce) {
    world_.putPlayerFile(R"({"NumberGameCurrency": 1, "AvailablePaidBonuses": {},
        "InsectsGrades": {}, "Options": {}, "LevelsProgress": []})");
    PlayerDataManager* player = world_.boot();
    EXPECT_EQ(world_.playerWrites(), 2);  // the reset of the levels, then the creation's save
    EXPECT_EQ(player->getCurrentLevel(), 1u);
    // An empty array is valid input and is filled up to the full five levels.
    EXPECT_EQ(player->getLevelsProgress().size(), 5u);
}

TEST_F(PlayerDataFileTest, TwoSavesWithoutAChangeWriteTheSamePlaintextAndARestartReadsItBack) {
    PlayerDataManager* player = world_.boot();
    player->addGameCurrency(5);
    player->setOption("PlayBackgroundMusic", false);
    // Both changes above have saved already, so this text is the complete current state. The
    // comparison uses the decoded text and so does not depend on how the file is wrapped.
    const std::string first = world_.plaintext(world_.playerFile());
    // Nothing has changed since the last save, so a member that moved or a number printed
    // differently would show up here.
    player->writeDataToFile("");
    EXPECT_EQ(world_.plaintext(world_.playerFile()), first);

    player = world_.restart();
    // The 100 of a new player plus the 5 added before the restart.
    EXPECT_EQ(player->getGameCurrency(true), 105);
    EXPECT_FALSE(player->getOption("PlayBackgroundMusic"));
    // Saves what was just loaded: if reading lost, added or reordered anything, the text would
    // differ from the first.
    player->writeDataToFile("");
    EXPECT_EQ(world_.plaintext(world_.playerFile()), first);
}

TEST_F(PlayerDataFileTest, EveryStartResetsTheDeveloperOptionsAndTakesThePackPricesFromTheCases) {
    world_.putPlayerFile(R"({"NumberGameCurrency": 1, "AvailablePaidBonuses": {},
        "InsectsGrades": {}, "Options": {"GoOnUnlockedLevel": true, "UnlockAllLevels": true},
        "ProductsPrices": {"nectar_small": 9.5, "other_pack": 2.25}, "LevelsProgress": []})");
    PlayerDataManager* player = world_.boot();
    // Both options were stored as true, so false shows that the start overrides the file.
    EXPECT_FALSE(player->getOption("GoOnUnlockedLevel"));
    EXPECT_FALSE(player->getOption("UnlockAllLevels"));
    // The stored 9.5 gives way to 1.0, whereas other_pack, which is not among the packs priced at
    // the start, keeps its 2.25.
    EXPECT_FLOAT_EQ(player->getProductPrice("nectar_small"), 1.0f);
    EXPECT_FLOAT_EQ(player->getProductPrice("nectar_giant"), 10.0f);
    EXPECT_FLOAT_EQ(player->getProductPrice("other_pack"), 2.25f);
}

// A float cannot hold 1e39: kept, it would make every later save fail.
TEST_F(PlayerDataFileTest, AStoredPriceBeyondAFloatIsDroppedAndSavesStillWrite) {
    // The largest float is about 3.4e38, so 1e39 would turn into infinity. JSON has no number for
    // that, and rapidjson's writer by default refuses to write it.
    world_.putPlayerFile(R"({"NumberGameCurrency": 1, "AvailablePaidBonuses": {},
        "InsectsGrades": {}, "Options": {}, "ProductsPrices": {"odd_pack": 1e39, "other": 2.5},
        "LevelsProgress": []})");
    ve::ScopedLogCapture log;
    PlayerDataManager* player = world_.boot();
    EXPECT_TRUE(log.contains("The stored price of odd_pack is not usable"));
    EXPECT_EQ(player->getProductsPrices().count("odd_pack"), 0u);
    // Forces a save after the load: 1 + 4 = 5 in the file proves that it was written, and without
    // the dropped price.
    player->addGameCurrency(4);
    const rapidjson::Document file = world_.playerDocument();
    EXPECT_EQ(file["NumberGameCurrency"].GetInt(), 5);
    EXPECT_FALSE(file["ProductsPrices"].HasMember("odd_pack"));
    EXPECT_DOUBLE_EQ(file["ProductsPrices"]["other"].GetDouble(), 2.5);
}

TEST_F(PlayerDataFileTest, AnUnreadableFileIsKeptAsideAndTheGameStartsAfresh) {
    {
        // The inner block closes the stream, so the text is on disk before boot() reads the file.
        std::ofstream broken(world_.playerFile());
        broken << "not an envelope";
    }
    ve::ScopedLogCapture log;
    PlayerDataManager* player = world_.boot();
    EXPECT_TRUE(log.contains("wasn't uploaded"));
    // The old contents must be copied or moved away before the defaults are saved, since that save
    // goes to the same path and would overwrite them.
    EXPECT_EQ(ve::FileUtils::getInstance()->getStringFromFile(world_.playerFile() + ".broken"),
              "not an envelope");
    EXPECT_EQ(player->getGameCurrency(true), 100);
    EXPECT_EQ(world_.playerDocument()["NumberGameCurrency"].GetInt(), 100);
}

// Which operations write the player file, and how often: each of them once, or not at all.
TEST_F(PlayerDataFileTest, SavesHappenWhereTheyMustAndOnlyThere) {
    PlayerDataManager* player = world_.boot();
    player->addGameCurrency(50);
    // Leaves exactly one Beetle in stock, so the first spendPaidBonus row succeeds and the second
    // is refused.
    player->addPaidBonus("Beetle", 1);
    // The rows run in order on one player, and later ones rely on earlier ones. The currency is
    // set to 200 and 10 is spent, so a price of 100000 is refused; the language must still be ru
    // for the row that sets the same one; the second session of level 3 writes nothing because the
    // first has already been noted. Insert or move rows with that in mind.
    const struct {
        const char* operation;
        std::function<void()> run;
        // The writes expected from this row alone. A 0 does not mean that nothing changed:
        // addPaidBonus changes the stock in memory without saving it, so a caller that must not
        // lose the change needs a save afterwards.
        int writes;
    } table[] = {
        {"addGameCurrency", [&] { player->addGameCurrency(1); }, 1},
        {"setGameCurrency", [&] { player->setGameCurrency(200); }, 1},
        {"spendGameCurrency", [&] { player->spendGameCurrency(10, false); }, 1},
        {"spendGameCurrency refused", [&] { player->spendGameCurrency(100000, false); }, 0},
        {"addBlockedGameCurrency", [&] { player->addBlockedGameCurrency(3); }, 1},
        {"unblockGameCurrency", [&] { player->unblockGameCurrency(1.0f); }, 0},
        {"spendEnergy", [&] { player->spendEnergy(); }, 1},
        {"addEnergy", [&] { player->addEnergy(1); }, 1},
        {"spendAds", [&] { player->spendAds(); }, 1},
        {"setAdsRewardType", [&] { player->setAdsRewardType(true); }, 0},
        {"update", [&] { player->update(1.0f / 60); }, 0},
        {"addPaidBonus", [&] { player->addPaidBonus("Bee", 2); }, 0},
        {"spendPaidBonus", [&] { player->spendPaidBonus("Beetle"); }, 1},
        {"spendPaidBonus refused", [&] { player->spendPaidBonus("Beetle"); }, 0},
        {"setInsectGrade", [&] { player->setInsectGrade("Fly", 2); }, 0},
        {"upInsectGrade", [&] { player->upInsectGrade("Fly", 1); }, 0},
        {"setInsectsGrades", [&] { player->setInsectsGrades(2u); }, 1},
        {"setOption", [&] { player->setOption("NewMap", false); }, 1},
        {"setLanguage same", [&] { player->setLanguage("ru"); }, 0},
        {"setLanguage", [&] { player->setLanguage("en"); }, 1},
        {"enableBonuses", [&] { player->enableBonuses(); }, 0},
        {"disableBonuses", [&] { player->disableBonuses(); }, 0},
        {"setFBRank", [&] { player->setFBRank(1, 4); }, 0},
        {"setLastPlayedLevel", [&] { player->setLastPlayedLevel(2); }, 0},
        {"openLevels unsaved", [&] { player->openLevels(2, false); }, 0},
        {"openLevels saved", [&] { player->openLevels(2, true); }, 1},
        {"setLevelProgressData", [&] { player->setLevelProgressData(LevelProgressData(4)); }, 1},
        {"resetLevelsProgress unsaved", [&] { player->resetLevelsProgress(false); }, 0},
        {"resetLevelsProgress saved", [&] { player->resetLevelsProgress(true); }, 1},
        {"resetEnergy", [&] { player->resetEnergy(); }, 1},
        {"noteLevelUp", [&] { world_.levelUp(1, 30, 100); }, 1},
        {"product price",
         [&] {
             // The event data is a local passed by address, so it is valid only until dispatch()
             // returns. The write is counted right after that, which means the listener has to do
             // its work inside the call.
             Events::IAPProductInfoData data("nectar_small", 0.99f);
             world_.dispatch(Events::IAP_PRODUCT_INFO, &data);
         },
         1},
        {"a bought nectar pack",
         [&] {
             // Crediting the pack is saved within the same dispatch, so a bought item does not
             // wait for some later save.
             Events::IAPBoughtItemData data("nectar_small", "t1");
             world_.dispatch(Events::IAP_BOUGHT_ITEM, &data);
         },
         1},
        {"an unknown product bought",
         [&] {
             // An id that matches no product leaves the file untouched.
             Events::IAPBoughtItemData data("no_such_pack", "t2");
             world_.dispatch(Events::IAP_BOUGHT_ITEM, &data);
         },
         0},
        {"a watched ad", [&] { world_.dispatch(Events::ADS_WATCHED); }, 1},
        {"a free bee eaten",
         [&] {
             player_test::FakeInsect bee{{"Bee", InsectType::FreeBonus, true, 5}};
             Events::InsectBeganDyingData data(player_test::asInsect(bee));
             world_.dispatch(Events::INSECT_BEGAN_DYING, &data);
         },
         1},
        {"a first session of a level", [&] { world_.startSession(3); }, 1},
        {"another session of that level", [&] { world_.startSession(3); }, 0},
    };
    // The current level is shared state in Cache, not part of the player, so it is set here to
    // give the rows a known starting point.
    Cache::setCurrentLevel(1);
    for (const auto& row : table) {
        // Clears the count of the boot, the setup and the row before, so that the check sees only
        // this row's writes.
        world_.forgetWrites();
        row.run();
        // A mismatch is reported under the row's name and the loop goes on, so one run shows all
        // rows that differ.
        EXPECT_EQ(world_.playerWrites(), row.writes) << row.operation;
    }
}

}  // namespace

namespace {

TEST(PlayerDataLanguageTest, ANewFileTakesTheLanguageTheLaunchRead) {
    for (const bool english : {false, true}) {
        // Made anew on each pass so that both languages go through a first launch; a file left by
        // the first pass would already hold ru.
        player_test::PlayerWorld world;
        // Must be set before boot(), because the new file takes its language there: false gives
        // ru, true gives en.
        Settings::en = english;
        world.boot();
        EXPECT_STREQ(world.playerDocument()["Language"].GetString(), english ? "en" : "ru");
    }
}

}  // namespace
