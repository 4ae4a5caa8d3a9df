// The balance tool run as a program on the built content pack and on variants of it: a copy of
// the pack whose settings files are replaced one by one.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/Envelope.h"
#include "tests/support/TestFolder.h"
#include "tests/tools/support/VelmoraDataRun.h"

namespace {

using test_support::ToolRun;

// The tool and the content pack are both looked for under VELMORA_BIN_DIR, which the build
// defines.
const std::string kTool = std::string(VELMORA_BIN_DIR) + "/velmora-balance";
const std::filesystem::path kContent = std::filesystem::path(VELMORA_BIN_DIR) / "content";

// A file that cannot be opened gives an empty string, so callers see a missing file as empty text.
std::string readText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Blank lines inside the text are kept, but a final line break adds none: "a\n\nb\n" gives "a", ""
// and "b".
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Empty words are dropped, so a row padded with several spaces splits into its figures alone. With
// a comma as separator, positions match the columns as long as no field is empty.
std::vector<std::string> wordsOf(const std::string& line, char separator = ' ') {
    std::vector<std::string> words;
    std::istringstream stream(line);
    for (std::string word; std::getline(stream, word, separator);) {
        if (!word.empty()) {
            words.push_back(word);
        }
    }
    return words;
}

// A settings source of the repository, to edit.
rapidjson::Document settingsSource(const std::string& name) {
    rapidjson::Document document;
    document.Parse(
        readText(std::string(VELMORA_SOURCE_DIR) + "/content/settings/" + name + ".json").c_str());
    return document;
}

// Runs the tool through the shell with its output kept in the test's own folder, and builds
// changed content packs there. The built pack is only read and linked to.
class BalanceToolTest : public test_support::FolderTest {
protected:
    // Standard output only (the timing line goes to standard error).
    ToolRun run(const std::string& arguments) const {
        // The redirection stands inside the parentheses, so it covers just the tool's own command.
        return test_support::runShell("( " + kTool + " " + arguments + " 2>/dev/null )");
    }
    // Leaves standard error alone, because the bad input test looks for the tool's messages in the
    // output.
    ToolRun runWithErrors(const std::string& arguments) const {
        return test_support::runShell(kTool + " " + arguments);
    }
    std::string out(const std::string& name) const { return path(name); }
    std::string file(const std::string& folder, const std::string& name) const {
        return readText(folder_ / folder / name);
    }

    // A copy of the built pack, linked file by file, whose settings `edits` replace.
    std::string variant(
        const std::map<std::string, std::function<void(rapidjson::Document&)>>& edits) const {
        // The name is fixed, so a test can make one variant: a second call would throw when it
        // tried to create links that already exist.
        const std::filesystem::path pack = folder_ / "pack";
        std::filesystem::create_directories(pack / "Settings");
        for (const auto& entry : std::filesystem::directory_iterator(kContent)) {
            // "Settings" has to be a real folder of the variant. Through a link to it, the edited
            // files would be written into the built pack.
            if (entry.path().filename() != "Settings") {
                std::filesystem::create_symlink(entry.path(), pack / entry.path().filename());
            }
        }
        for (const auto& entry : std::filesystem::directory_iterator(kContent / "Settings")) {
            const std::string stem = entry.path().stem().string();
            // An edited file gets no link, since opening the link for writing would follow it and
            // overwrite the built file.
            if (edits.count(stem) == 0) {
                std::filesystem::create_symlink(entry.path(),
                                                pack / "Settings" / entry.path().filename());
            }
        }
        for (const auto& [stem, edit] : edits) {
            // The edit starts from the repository's JSON source, not from the pack's sealed file,
            // so each key must be the name of both a ".json" source and a ".data" file.
            rapidjson::Document document = settingsSource(stem);
            edit(document);
            rapidjson::StringBuffer buffer;
            rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
            document.Accept(writer);
            // The settings go in sealed, the form in which a pack holds them. The temporary stream
            // closes at the end of the statement, so the file is complete before the tool starts.
            std::ofstream(pack / "Settings" / (stem + ".data"), std::ios::binary)
                << envelope::seal(buffer.GetString());
        }
        return pack.string();
    }
};

// A level of "Levels.json" by its number.
rapidjson::Value& levelOf(rapidjson::Document& levels, int number) {
    // The returned reference points into the document, so it is valid only while the document
    // lives and its array of levels is not rearranged.
    for (auto& level : levels.GetArray()) {
        if (level["Level"].GetInt() == number) {
            return level;
        }
    }
    // The exception ends the test as failed, which keeps an edit from silently changing nothing.
    throw std::runtime_error("no level " + std::to_string(number));
}

void setStarTimes(rapidjson::Value& level, int star1, int star2, int star3) {
    const int times[] = {star1, star2, star3};
    for (auto& star : level["Stars"].GetArray()) {
        // The time is chosen by the star's "Number", counted from 1, and not by its place in the
        // array: star 2 takes times[1].
        star["Time"].SetInt(times[star["Number"].GetInt() - 1]);
    }
}

std::function<void(rapidjson::Document&)> defaultNectar(int nectar) {
    // The amount is captured by value because the returned function is called after this one has
    // ended.
    return [nectar](rapidjson::Document& other) { other["DefaultNectar"].SetInt(nectar); };
}

// The rows of sessions.csv as fields, keyed by grades, level and seed.
std::map<std::string, std::vector<std::string>> sessionRows(const std::string& csv) {
    std::map<std::string, std::vector<std::string>> rows;
    const std::vector<std::string> lines = linesOf(csv);
    // Starts at 1 to pass over the header; an empty file has no lines and gives an empty map.
    for (size_t index = 1; index < lines.size(); ++index) {
        const std::vector<std::string> fields = wordsOf(lines[index], ',');
        // The first three columns make the key, so the new player's level 3 with seed 1 is found
        // under "new 3 1".
        rows[fields[0] + " " + fields[1] + " " + fields[2]] = fields;
    }
    return rows;
}

// Returns an empty list unless there is exactly one row, so a run that wrote none or too many
// cannot pass for a single session.
std::vector<std::string> onlySession(const std::string& csv) {
    const auto rows = sessionRows(csv);
    return rows.size() == 1 ? rows.begin()->second : std::vector<std::string>{};
}

// Fields of sessions.csv.
enum Field {
    // A plain enum, so its names serve directly as indexes into a row. Columns 0 to 2 are the key
    // built in sessionRows.
    Outcome = 3,
    Time = 4,
    Bought = 8,
    Declined = 9,
    Nectar = 10,
    Bonuses = 11,
    Errors = 12
};

TEST_F(BalanceToolTest, ASessionIsTheSameAloneInItsProcessAfterOthersAndWithAnyWorkers) {
    ASSERT_TRUE(std::filesystem::is_directory(kContent)) << "the content build writes " << kContent;
    const ToolRun serial = run("--levels 2-3 --seeds 2 --jobs 1 --out " + out("serial"));
    ASSERT_EQ(serial.status, 0) << serial.output;
    const ToolRun parallel = run("--levels 2-3 --seeds 2 --jobs 4 --out " + out("parallel"));
    EXPECT_EQ(parallel.output, serial.output) << "--jobs 1 and --jobs 4 print the same";
    EXPECT_EQ(file("parallel", "sessions.csv"), file("serial", "sessions.csv"));

    // Each of these sessions is the first of its worker; in the serial run it came after others.
    const ToolRun alone = run("--levels 3 --seeds 2 --jobs 2 --out " + out("alone"));
    ASSERT_EQ(alone.status, 0) << alone.output;
    const auto all = sessionRows(file("serial", "sessions.csv"));
    // Goes through the shorter run's rows only, because the serial run also holds the sessions of
    // level 2.
    for (const auto& [key, fields] : sessionRows(file("alone", "sessions.csv"))) {
        // Stops here when the key is missing, as the call to at() below would throw.
        ASSERT_EQ(all.count(key), 1u) << key;
        EXPECT_EQ(all.at(key), fields) << key;
    }
}

TEST_F(BalanceToolTest, TheTableTheCurveFileAndTheChartShowTheSameFigures) {
    const ToolRun result = run("--levels 7-9 --seeds 2 --jobs 4 --out " + out("curve"));
    ASSERT_EQ(result.status, 0) << result.output;
    // The table's rows: the pass named above them, then a level's figures.
    std::vector<std::string> tableRows;
    std::string pass;
    // A heading sets the pass for the rows that follow, and a line starting with a digit is a
    // level's row. Its words are joined with commas behind the pass, so a row for level 7 under
    // the new player becomes "new,7," and its figures, the same text as in curve.csv.
    for (const std::string& line : linesOf(result.output)) {
        if (line.rfind("New player", 0) == 0) {
            pass = "new";
        } else if (line.rfind("Recommended", 0) == 0) {
            pass = "recommended";
        } else if (!line.empty() && std::isdigit(static_cast<unsigned char>(wordsOf(line)[0][0]))) {
            std::string row = pass;
            for (const std::string& word : wordsOf(line)) {
                row += "," + word;
            }
            tableRows.push_back(row);
        }
    }
    std::vector<std::string> csvRows = linesOf(file("curve", "curve.csv"));
    ASSERT_FALSE(csvRows.empty());
    // Drops the header, which has no counterpart among the collected table rows.
    csvRows.erase(csvRows.begin());
    EXPECT_EQ(tableRows, csvRows);
    ASSERT_EQ(csvRows.size(), 6u) << "three levels, two passes";

    std::map<std::string, std::string> charted;
    const std::string svg = file("curve", "curve.svg");
    // Captures the pass, the level and the win figure from each charted point, relying on the
    // attributes standing in exactly this order.
    const std::regex point(
        "<circle class=\"win\" data-grades=\"(\\w+)\" data-level=\"(\\d+)\" "
        "data-win=\"([0-9.]+)\"");
    for (auto match = std::sregex_iterator(svg.begin(), svg.end(), point);
         match != std::sregex_iterator(); ++match) {
        charted[(*match)[1].str() + " " + (*match)[2].str()] = (*match)[3].str();
    }
    std::map<std::string, std::string> inTheFile;
    for (const std::string& row : csvRows) {
        const std::vector<std::string> fields = wordsOf(row, ',');
        // Column 5 is the win figure. Both maps hold text, so the chart has to print the same
        // digits as the file and not just an equal number.
        inTheFile[fields[0] + " " + fields[1]] = fields[5];
    }
    EXPECT_EQ(charted, inTheFile);
}

// The first-case offer comes on the level after the one recommending the shop; here that level
// times out after five seconds of play.
struct OfferRow {
    const char* what;
    int nectar;
    const char* outcome;
    bool bought;
};

// Uses WithParamInterface because the fixture already derives from ::testing::Test; TestWithParam
// would bring in a second copy of that base.
class OfferTest : public BalanceToolTest, public ::testing::WithParamInterface<OfferRow> {};

TEST_P(OfferTest, TheOfferIsBoughtWithItsCostAndLeftWithout) {
    const OfferRow row = GetParam();
    const rapidjson::Document other = settingsSource("OtherSettings");
    const int offerLevel = other["LevelWithRecommendGoToShop"].GetInt() + 1;
    // The cost is read from the settings, so the expected spending follows a change of price. The
    // document is a temporary, but GetInt copies the number out before it is destroyed.
    const int cost = settingsSource("Cases")["InsectsCases"][0]["Cost"].GetInt();
    const std::string pack = variant({
        {"Levels",
         [offerLevel](rapidjson::Document& levels) {
             rapidjson::Value& level = levelOf(levels, offerLevel);
             // The first star's time is the longest of the three, and the level runs out with it
             // after 5 seconds.
             setStarTimes(level, 5, 4, 3);
             level["MaxFreeBee"].SetInt(0);
         }},
        {"OtherSettings", defaultNectar(row.nectar)},
    });
    const ToolRun result =
        run("--levels " + std::to_string(offerLevel) +
            " --seeds 1 --grades new --jobs 1 --content " + pack + " --out " + out("offer"));
    ASSERT_EQ(result.status, 0) << result.output;
    const std::vector<std::string> session = onlySession(file("offer", "sessions.csv"));
    // An empty list means there was not exactly one session, and the fields read below would not
    // exist.
    ASSERT_FALSE(session.empty());
    EXPECT_EQ(session[Outcome], row.outcome);
    EXPECT_EQ(session[Bought], row.bought ? "1" : "0");
    // The column holds the change over the session and not the balance left, so a purchase shows
    // as the negative cost whatever the player started with.
    EXPECT_EQ(std::stoi(session[Nectar]), row.bought ? -cost : 0) << "the case's cost is spent";
    if (row.bought) {
        EXPECT_GT(std::stoi(session[Bonuses]), 0);
        EXPECT_GE(std::stof(session[Time]), 5) << "the play resumed after the reveal";
    } else {
        EXPECT_EQ(std::stoi(session[Bonuses]), 0);
    }
}

// The two amounts have to stay on either side of the first case's cost: 30 pays for it and 10 does
// not. The first field of a row becomes part of the test's name, so it may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Nectar, OfferTest,
                         ::testing::Values(OfferRow{"bought", 30, "time", true},
                                           OfferRow{"left", 10, "left", false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(BalanceToolTest, ALevelThatNeverEndsIsStuckAndNamedWithItsStateAndPopup) {
    const std::string pack = variant({{"Levels", [](rapidjson::Document& levels) {
                                           rapidjson::Value& level = levelOf(levels, 2);
                                           // No time limit, no hunger, a stomach never full.
                                           setStarTimes(level, 0, 0, 0);
                                           level["SatietySpeed"].SetDouble(0);
                                           level["MaxSatiety"].SetInt(1000000);
                                       }}});
    const ToolRun result = run("--levels 2 --seeds 1 --grades new --jobs 1 --content " + pack +
                               " --out " + out("stuck"));
    // A stuck session makes the whole run fail, unlike a lost one, after which the tool still
    // exits with 0.
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.output.find("problem: level 2 seed 1 (new): stuck in state Gameplay"),
              std::string::npos)
        << result.output;
    // The row is written even though the run failed, so the file also tells which session was
    // stuck.
    EXPECT_EQ(onlySession(file("stuck", "sessions.csv"))[Outcome], "stuck");
}

// Wasps only, but for one fly: the scripted player never snaps at a wasp, so the fly draws its snap
// into the swarm. Any bite of a wasp kills (the stomach is nearly empty, and never hungrier).
TEST_F(BalanceToolTest, ABittenPlantDeclinesTheRevivalSpendsNothingAndLosesByWasp) {
    const std::string pack =
        variant({{"Levels", [](rapidjson::Document& levels) {
                      rapidjson::Value& level = levelOf(levels, 5);
                      // Values added to the document must take their memory from its own
                      // allocator, which keeps them alive as long as the document.
                      auto& allocator = levels.GetAllocator();
                      rapidjson::Value& available = level["AvailableInsects"];
                      for (auto insect = available.Begin(); insect != available.End();) {
                          const std::string name = (*insect)["Name"].GetString();
                          const bool kept =
                              (name == "Fly" || name == "Wasp") && !(*insect)["Paid"].GetBool();
                          // Erase returns the position after the removed entry, so the loop steps
                          // forward itself only when it keeps one. Stepping after an erase as well
                          // would skip an entry.
                          insect = kept ? insect + 1 : available.Erase(insect);
                      }
                      rapidjson::Value start(rapidjson::kArrayType);
                      for (const char* name : {"Fly", "Wasp", "Wasp"}) {
                          rapidjson::Value insect(rapidjson::kObjectType);
                          // The orders count from 1: the array is empty for the fly, which gets 1,
                          // and the wasps get 2 and 3.
                          insect.AddMember("Order", static_cast<int>(start.Size()) + 1, allocator);
                          insect.AddMember("Name", rapidjson::StringRef(name), allocator);
                          insect.AddMember("Paid", false, allocator);
                          insect.AddMember("Subtype", 1, allocator);
                          // PushBack moves the value and leaves insect null, so a new object is
                          // made for each name.
                          start.PushBack(insect, allocator);
                      }
                      level["StartInsects"] = start;
                      level["StartingSatiety"].SetInt(5);
                      level["SatietySpeed"].SetDouble(0);
                      level["MaxFreeBee"].SetInt(0);
                      rapidjson::Value& respawn = level["RespawnSettings"];
                      // These timers are strings in the settings, so the numbers are set as text.
                      respawn["Timers"]["AgressiveInsects"][0].SetString("1");
                      respawn["Timers"]["AgressiveInsects"][1].SetString("2");
                      rapidjson::Value& odds = respawn["ProbabilityRespawnNewInsect"];
                      // Replaces the whole list of one kind. The texts are referenced and not
                      // copied, which works because the callers pass literals, and the kind must
                      // already exist, as the lookup does not add it.
                      const auto setOdds = [&](const char* kind, std::vector<const char*> values) {
                          rapidjson::Value list(rapidjson::kArrayType);
                          for (const char* value : values) {
                              list.PushBack(rapidjson::StringRef(value), allocator);
                          }
                          odds[kind] = list;
                      };
                      setOdds("UsualInsects", {"100", "0"});
                      setOdds("AgressiveInsects", {"100", "100", "100", "100", "100", "100", "0"});
                      setOdds("FreeBonuses", {"0"});
                      setOdds("PaidBonuses", {"0"});
                  }}});
    const ToolRun result = run("--levels 5 --seeds 2 --grades new --jobs 1 --content " + pack +
                               " --out " + out("wasps"));
    ASSERT_EQ(result.status, 0) << result.output;
    const auto sessions = sessionRows(file("wasps", "sessions.csv"));
    // One level, two seeds and one pass make two sessions; without this check the loop below could
    // pass on no rows at all.
    ASSERT_EQ(sessions.size(), 2u);
    for (const auto& [key, session] : sessions) {
        EXPECT_EQ(session[Outcome], "wasp") << key;
        EXPECT_EQ(session[Declined], "1") << key;
        EXPECT_EQ(session[Nectar], "0") << key << ": nothing spent";
    }
}

// The arguments are a std::string because some rows build them from the test folder's path; the
// other fields are literals.
struct BadInputRow {
    const char* what;
    std::string arguments;
    const char* message;
};

TEST_F(BalanceToolTest, BadInputGetsOneClearLineAndExitStatusTwo) {
    std::filesystem::create_directories(folder_ / "garbled" / "Settings");
    // This pack has its folders, so the tool gets past the check for missing content and fails
    // only when the game reads the settings.
    std::ofstream(folder_ / "garbled" / "Settings" / "Levels.data") << "not a settings file";
    const std::vector<BadInputRow> rows{
        {"missing content", "--content " + path("nowhere"), "no content pack at"},
        {"garbled content", "--content " + path("garbled"),
         "the game does not boot on the content pack"},
        {"unknown level", "--levels 1-99", "unknown level 99"},
        {"no seeds", "--seeds 0", "bad value '0' for --seeds"},
        {"bad option", "--fast", "unknown option '--fast'"},
        {"bad grades", "--grades all", "bad value 'all' for --grades"},
        {"missing value", "--levels", "--levels needs a value"},
    };
    for (const BadInputRow& row : rows) {
        // The row's arguments come last, so that "--levels" can stand at the very end without a
        // value.
        const ToolRun result = runWithErrors("--out " + out("bad") + " " + row.arguments);
        EXPECT_EQ(result.status, 2) << row.what << ": " << result.output;
        // The tool's name in front shows that the line is its own message and not one from the
        // shell or the game.
        EXPECT_NE(result.output.find(std::string("velmora-balance: ") + row.message),
                  std::string::npos)
            << row.what << ": " << result.output;
    }
}

}  // namespace
