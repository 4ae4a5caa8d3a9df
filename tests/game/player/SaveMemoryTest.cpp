// Saves over a long run: each file's document stays at its size and the bytes written stay the
// same, unknown members of the file as read kept in their place.
#include <gtest/gtest.h>

#include <map>

#include "tests/game/PlayerTestSupport.h"

namespace {

using player_test::PlayerWorld;

// What is compared between an early and a late point of the run: the size of each kept document
// and the last text written to each path.
struct SavedState {
    size_t playerBytes = 0;
    size_t achievementsBytes = 0;
    std::map<std::string, std::string> written;  // path → plaintext
};

TEST(SaveMemoryTest, AThousandSavesKeepEachDocumentAtItsSizeAndWriteTheSameBytes) {
    PlayerWorld world;
    if (!world.useBuiltContent()) {
        GTEST_SKIP() << "the content pack is not built";
    }
    // The unknown members stand between and after known ones, so a save that moved them to the end
    // would show in the order checked below.
    world.putPlayerFile(R"({"NumberGameCurrency": 42, "Mystery": {"kept": [1, 2]},
        "LevelsProgress": [], "Later": "x"})");
    PlayerDataManager* player = world.boot();
    AchievementsManager* achievements = AchievementsManager::getInstance();
    ASSERT_NE(achievements, nullptr);
    ASSERT_FALSE(achievements->getAchievementsConst().empty());

    std::map<std::string, std::string> written;
    // Takes the place of the real write and reports success. A later save replaces the earlier
    // text for its path, so the map holds the newest one.
    PlayerFiles::setWriter([&written](const rapidjson::Value& document, const std::string& path) {
        written[path] = JsonParser::serialise(document).value_or("");
        return true;
    });
    const auto saveTimes = [&](int times) {
        for (int save = 0; save < times; ++save) {
            player->writeDataToFile("");
            achievements->saveUserData("");
        }
        // The map is copied here, so the early snapshot does not change with later saves.
        return SavedState{player->keptDocumentBytes(), achievements->keptDocumentBytes(), written};
    };
    // Ten saves let the documents settle before the size is taken as the baseline; 990 more make
    // the thousand.
    const SavedState early = saveTimes(10);
    const SavedState late = saveTimes(990);

    EXPECT_LE(late.playerBytes, early.playerBytes);
    EXPECT_LE(late.achievementsBytes, early.achievementsBytes);
    EXPECT_EQ(late.written, early.written);
    ASSERT_EQ(late.written.size(), 2u);
    const auto file = JsonParser::parseText(late.written.at(world.playerFile()), "", false);
    ASSERT_NE(file, nullptr);
    const std::vector<std::string> names = world.memberNames(*file);
    ASSERT_GE(names.size(), 4u);
    // Only the first four names are compared, since saving may add members after those read from
    // the file.
    EXPECT_EQ(
        std::vector<std::string>(names.begin(), names.begin() + 4),
        (std::vector<std::string>{"NumberGameCurrency", "Mystery", "LevelsProgress", "Later"}));
    EXPECT_EQ((*file)["Mystery"]["kept"].Size(), 2u);
}

}  // namespace
