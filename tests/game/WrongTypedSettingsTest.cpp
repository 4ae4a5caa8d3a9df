// Settings leaves of the wrong type in the shipped content: the game names each as it loads,
// `velmora-data check` names the same leaf, and the player's progress comes through untouched.
#include <gtest/gtest.h>
#include <rapidjson/pointer.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/app/GameDriver.h"
#include "game/data/Envelope.h"
#include "game/data/JsonParser.h"
#include "game/data/JsonReader.h"
#include "game/data/Settings.h"
#include "tests/game/support/LaunchWorld.h"
#include "tests/tools/support/VelmoraDataRun.h"

namespace {

using launch_test::LaunchWorld;

// One replacement in a settings file. The pointer is a JSON Pointer from the document's root, so
// /0/Goals/0/Reward is the Reward of the first goal of the first element; leaf repeats its last
// part, the name expected in the messages.
struct WrongLeaf {
    const char* file;
    const char* pointer;  // where in the file
    const char* json;     // what is put there
    const char* leaf;     // as both name it
};

// One leaf in each of several files, each of a type its reader does not take.
constexpr WrongLeaf kWrongLeaves[] = {
    {"Insects.data", "/0/Speed", R"("fast")", "Speed"},
    {"Levels.data", "/0/MaxSatiety", "[1]", "MaxSatiety"},
    {"Plants.data", "/0/Size", "true", "Size"},
    {"OtherSettings.data", "/GameOverDelay", R"("soon")", "GameOverDelay"},
    {"Achievements.data", "/0/Goals/0/Reward", R"("5")", "Reward"},
    {"Cases.data", "/GCCases/0/Cost", "{}", "Cost"},
    {"Descriptions.data", "/0/OpenLevel", R"("3")", "OpenLevel"},
    {"InsectsGrades.data", "/0/Insect", "12", "Insect"},
    {"BuffsRespawnSettings.data", "/0/Name", "null", "Name"},
    {"PatternZigzag.data", "/Name", "[]", "Name"},
};

// Reads in binary so that the sealed bytes arrive unchanged. A file that cannot be opened gives an
// empty string.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A copy of the built content pack with every wrong leaf put in place.
std::filesystem::path contentWithWrongLeaves() {
    const std::filesystem::path content = std::filesystem::temp_directory_path() /
                                          ("velmora-wrong-leaves-" + std::to_string(::getpid())) /
                                          "content";
    // Leftovers under the same process id go first, because the copy below fails on files that
    // already exist.
    std::filesystem::remove_all(content.parent_path());
    std::filesystem::create_directories(content.parent_path());
    std::filesystem::copy(launch_test::builtContent(), content,
                          std::filesystem::copy_options::recursive);
    for (const WrongLeaf& wrong : kWrongLeaves) {
        const std::filesystem::path path = content / "Settings" / wrong.file;
        const auto json = envelope::open(fileText(path));
        // Not an ASSERT, because gtest's fatal assertions need a function returning void; value_or
        // below lets the loop go on after a failure.
        EXPECT_TRUE(json) << wrong.file;
        rapidjson::Document document;
        document.Parse(json.value_or("").c_str());
        // The value is built with the document's allocator because Set moves it into the document,
        // which must own the memory behind it.
        rapidjson::Document value(&document.GetAllocator());
        value.Parse(wrong.json);
        // Set would silently create a missing path, so this check catches a row whose pointer no
        // longer matches the content.
        EXPECT_NE(rapidjson::Pointer(wrong.pointer).Get(document), nullptr)
            << wrong.file << wrong.pointer;
        rapidjson::Pointer(wrong.pointer).Set(document, value);
        std::ofstream(path, std::ios::binary) << envelope::seal(*JsonParser::serialise(document));
    }
    return content;
}

TEST(WrongTypedSettingsTest, EveryWrongLeafIsNamedByTheGameAndByCheckAndNoProgressIsLost) {
    // Checked before the copy, which would throw on an empty source path.
    if (launch_test::builtContent().empty()) {
        GTEST_SKIP() << "the content pack is not built";
    }
    const std::filesystem::path content = contentWithWrongLeaves();
    // The tool runs on the same altered folder that the game loads below, so both meet identical
    // wrong leaves.
    const test_support::ToolRun check = test_support::runVelmoraData("check " + content.string());
    EXPECT_EQ(check.status, 1);

    LaunchWorld world;
    world.setContentFolder(content.string());
    ve::FileUtils::getInstance()->setWritablePath(world.writable(""));
    // The progress carries the current version and is sealed like the game's own files. It has to
    // be in the writable folder before the launch, and its unusual values, such as 4321, show
    // later that it was kept and not replaced by defaults.
    const std::string progress = R"({"NumberGameCurrency": 4321, "Version": ")" +
                                 Settings::version + R"(", "LevelsProgress": [{"Level": 1,
        "State": 2, "BestScore": 900, "RecievedStars": 3}, {"Level": 2, "State": 3}]})";
    std::ofstream(world.writable("PlayerData.data"), std::ios::binary) << envelope::seal(progress);
    // Capturing starts before the launch because the leaves are reported while the settings load.
    ve::ScopedLogCapture log;
    if (!world.launch()) {
        GTEST_SKIP() << "the content pack is not built";
    }
    ASSERT_TRUE(world.driver().runToRootScene());
    world.driver().runFrames(30);
    EXPECT_EQ(GameDriver::screenName(), std::string("Home"));

    for (const WrongLeaf& wrong : kWrongLeaves) {
        SCOPED_TRACE(std::string(wrong.file) + " " + wrong.pointer);
        // For the first row this is: Insects.data: "Speed" is not, followed by a space. What comes
        // after is left open, so the wording of the expected type may change. The tool's output
        // must hold the same text with Settings/ in front.
        const std::string named = std::string(wrong.file) + ": \"" + wrong.leaf + "\" is not ";
        EXPECT_TRUE(log.contains(named));
        EXPECT_NE(check.output.find("Settings/" + named), std::string::npos);
    }
    const rapidjson::Document player = world.decode("PlayerData.data");
    EXPECT_EQ(json::getInt(player, "NumberGameCurrency"), 4321);
    const rapidjson::Value& levels = json::getArray(player, "LevelsProgress");
    // Fatal, because indexing past the end of a rapidjson array below is not allowed.
    ASSERT_GE(levels.Size(), 2u);
    EXPECT_EQ(json::getInt(levels[0], "BestScore"), 900);
    EXPECT_EQ(json::getInt(levels[0], "RecievedStars"), 3);
    EXPECT_EQ(json::getInt(levels[1], "State"), 3);
    // Neither side file may exist, so the launch left no second copy of the player's file under
    // these names.
    for (const char* aside : {"PlayerData.data.kept", "PlayerData.data.broken"}) {
        EXPECT_FALSE(std::filesystem::exists(world.writable(aside))) << aside;
    }
    // The parent is the folder named after the process, so removing it takes the whole copy away.
    std::filesystem::remove_all(content.parent_path());
}

}  // namespace
