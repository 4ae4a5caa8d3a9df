/*
 * Builds a small game content folder in a temporary place, runs the data tool's check command on
 * it, and compares the exit status and printed problems with what is expected. The fixture holds
 * the content in two maps, JSON text by settings file and frame names by sprite sheet, and nothing
 * in them reaches the disk until a test calls the write methods or run(). Most tests therefore
 * follow one pattern: break one entry in a map, run, and look for one exact message. The table
 * tests restore the map from a copy before each row so that breakages never add up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "game/data/Envelope.h"
#include "tests/support/TestFolder.h"
#include "tests/tools/support/VelmoraDataRun.h"

namespace {

using test_support::ToolRun;

// The folder is pasted after the subcommand, so an empty string gives a call with no folder
// argument at all, which the last test relies on. Callers read status 0 as no problems, 1 as
// problems found or a folder that does not exist, and 2 as wrong arguments.
ToolRun check(const std::string& folder) {
    return test_support::runVelmoraData("check " + folder);
}

// A small content folder whose names all meet.
class CheckCommandTest : public test_support::FolderTest {
protected:
    // Fills the maps and creates the animation and sound files, but leaves the settings and sheets
    // unwritten so that a test can still alter them. The files refer to each other by name, so a
    // name changed here usually has to change in several of the strings below and in the tables
    // that search them.
    void SetUp() override {
        for (const char* sub : {"Settings", "Animations", "Sounds"}) {
            std::filesystem::create_directories(folder_ / sub);
        }
        // Placeholder text is enough for the consistent folder to pass. The names matter: fly.gaf
        // is used by the insects, plant.gaf by the plant and die.gaf by OtherSettings.data.
        for (const char* gaf : {"fly.gaf", "plant.gaf", "die.gaf"}) {
            put("Animations/" + std::string(gaf), "timeline");
        }
        for (const char* sound : {"click.wav", "music.ogg", "buzz.wav"}) {
            put("Sounds/" + std::string(sound), "RIFF");
        }
        // Both %s marks are filled by text replacement, not by printf. The key order and spacing
        // are also searched for by the table below, for example "Name": "Wasp", "GAFFile":
        // "fly.gaf", so reformatting this string would make those searches fail.
        const std::string insect = R"({"Type": "%s", "Name": "%s", "GAFFile": "fly.gaf",
            "FlyPatterns": {"Zigzag": 1}, "Sounds": {"Die": "buzz.wav"}})";
        std::string insects = "[";
        // One list drives the insects, their grades, their descriptions and their pictures, which
        // keeps the four in step. Fly comes first, so a table row that edits text shared by all
        // insects hits Fly.
        const std::pair<const char*, const char*> kinds[] = {{"Usual", "Fly"},
                                                             {"Agressive", "Wasp"},
                                                             {"Bonus", "Bee"},
                                                             {"Bonus", "Beetle"},
                                                             {"Bonus", "Colibri"}};
        for (const auto& [type, name] : kinds) {
            std::string element = insect;
            // The order of the two replacements matters: each find returns the first mark left, so
            // the type must go in before the name.
            element.replace(element.find("%s"), 2, type);
            element.replace(element.find("%s"), 2, name);
            // The text starts as "[", so a size above 1 means an element is already there and a
            // comma is needed.
            insects += (insects.size() > 1 ? "," : "") + element;
        }
        settings["Insects.data"] = insects + "]";
        std::string grades = "[";
        for (const auto& [type, name] : kinds) {
            grades += (grades.size() > 1 ? "," : "") + std::string(R"({"Insect": ")") + name +
                      R"(", "Grades": [{"Grade": 1}, {"Grade": 2}]})";
        }
        // SafeWasp has a grade but no entry in Insects.data, and the consistent folder still
        // passes. The table shows that this name is special: renaming it to SafeHornet is reported
        // as an unknown insect.
        settings["InsectsGrades.data"] =
            grades + R"(, {"Insect": "SafeWasp", "Grades": [{"Grade": 1}]}])";
        settings["Plants.data"] = R"([{"Name": "Plant1", "GAFFile": "plant.gaf"}])";
        // Level 1 carries the insect lists and level 2 stays bare. Each start insect is also made
        // available: Fly through the Random entry, and Wasp with subtype 0. Asking for Wasp
        // subtype 1 is one of the breakages in the table.
        settings["Levels.data"] = R"([
            {"Level": 1, "Plant": "Plant1", "Background": "jungle", "AvailableInsects": [{"Name": "Fly"},
                {"Name": "Beetle", "Paid": true}, {"Name": "Wasp"}],
             "StartInsects": [{"Name": "Random", "PossibleInsects": {"Fly": 0}},
                              {"Name": "Wasp", "Subtype": 0}]},
            {"Level": 2, "Plant": "Plant1", "Background": "desert"}])";
        // This file lists pattern files, while insects refer to a pattern by the Name inside such
        // a file. The chain is Insects.data to "Zigzag", which is found in zigzag.data, which is
        // listed here.
        settings["FlyPatterns.data"] = R"(["zigzag.data"])";
        // Zone 1 leads to zone 2, so zone 2 must exist even though it has no transits. Arc stands
        // both in the pattern's own methods and in the transit, and a table row tells the two
        // apart by the closing brackets after the transit's list.
        settings["zigzag.data"] = R"({"Name": "Zigzag", "Methods": [{"Name": "Arc"}],
            "FlyZones": [{"ZoneNumber": 1, "Transits": [{"ToZone": 2,
                "Methods": [{"Name": "Arc"}]}]}, {"ZoneNumber": 2}]})";
        settings["BuffsRespawnSettings.data"] =
            R"([{"Name": "SlowMotion", "AllowExistBuffs": ["OpenPlantMouth", "Cannibal"]}])";
        settings["OtherSettings.data"] = R"({"ButtonsSoundFile": "click.wav",
            "BackgroundMusicFileName": "music.ogg", "InsectDieAnimationFileName": "die.gaf"})";
        std::string events;
        // Every event gets key points 1 and 2 with the same plane 0. The first has no FrameNumber
        // and the second has 10, so giving the first a 10 as well breaks the rule that frames must
        // rise.
        for (const char* name :
             {"Rise", "Landing", "DieFromWasp", "Die", "Firefly", "Dragonfly", "Landing-Beetle"}) {
            events += (events.empty() ? "" : ",") + std::string(R"({"Name": ")") + name +
                      R"(", "KeyPoints": [{"Number": 1, "Layers": [{"Number": 0}]},
                          {"Number": 2, "FrameNumber": 10, "Layers": [{"Number": 0}]}]})";
        }
        std::string factors;
        // Planes 0 to 5 each need a factor. When a table row renumbers 3 as 6, plane 3 is the one
        // reported.
        for (int plane = 0; plane <= 5; ++plane) {
            factors += (factors.empty() ? "" : ",") + std::string(R"({"Layer": )") +
                       std::to_string(plane) + R"(, "Factor": 0.1})";
        }
        settings["Parallax.data"] =
            R"({"PhysicalParallax": [)" + factors + R"(], "EventsParallax": [)" + events + "]}";
        std::string cases = R"({"InsectsCases": [)";
        for (const char* type : {"Handful", "Box", "Bank", "Suitcase"}) {
            cases += std::string(R"({"Type": ")") + type +
                     R"(", "Bonuses": [{"Name": "Beetle", "Probability": 5}]},)";
        }
        // Each case was added with a comma after it, so the last comma is removed here before the
        // list is closed. Without this the JSON would be malformed.
        cases.pop_back();
        cases += R"(], "GCCases": [{"Type": "Coin"}, {"Type": "Wallet"}, {"Type": "Bag"},
                                    {"Type": "Chest"}]})";
        settings["Cases.data"] = cases;
        std::string descriptions = "[";
        // The collection looks insects up in lower case, so Fly becomes "fly" in its description
        // and gives icon_fly.png, icon_fly_hold.png and white_fly.png, each in a different sheet.
        // The comma left after the last insect is wanted, because safe_wasp follows it.
        for (const auto& [type, name] : kinds) {
            std::string lower = name;
            std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
            descriptions += R"({"Insect": ")" + lower + R"("},)";
            sheetFrames["icons-0.plist"].push_back("icon_" + lower + ".png");
            sheetFrames["icons-1.plist"].push_back("icon_" + lower + "_hold.png");
            sheetFrames["white_insects.plist"].push_back("white_" + lower + ".png");
        }
        settings["Descriptions.data"] = descriptions + R"({"Insect": "safe_wasp"}])";
        // These frames belong to no insect in the list above, so they are added by hand. The
        // picture test shows who needs them: the collection for the safe_wasp pair and the shop
        // for icon_multiwasp.png.
        sheetFrames["icons-0.plist"].push_back("icon_safe_wasp.png");
        sheetFrames["icons-0.plist"].push_back("icon_multiwasp.png");
        sheetFrames["icons-1.plist"].push_back("icon_safe_wasp_hold.png");
        // The block shows the same levels 1 and 2 that Levels.data defines, and its island picture
        // must be a frame of the map sheet.
        settings["Map.data"] = R"([{"Block": 1, "Island": {"File": "i.png"},
                                    "Levels": [{"Level": 1}, {"Level": 2}]}])";
        // An empty object is the default for the files without content here. Achievements.data and
        // Popups.data must hold arrays, so the assignments further down replace theirs and have to
        // stay after this loop.
        for (const char* name : {"SplashScreensEN.data", "SplashScreensRU.data", "StringsEN.data",
                                 "StringsRU.data", "Achievements.data", "Popups.data"}) {
            settings[name] = "{}";
        }
        settings["Achievements.data"] = "[]";
        // A level names its background without a number, and the frames carry one: "jungle" needs
        // jungle1.png to jungle3.png.
        sheetFrames["backgrounds-0.plist"] = {"jungle1.png", "jungle2.png", "jungle3.png",
                                              "desert1.png", "desert2.png", "desert3.png"};
        // A tip can be plain text or the name of a picture. Level 1 has text and needs no frame,
        // while level 2 names story.png in both languages and so needs it in the comix sheet.
        settings["Popups.data"] = R"([{"Level": 1, "Text_EN": "Tap!", "Text_RU": "Жми!"},
                                      {"Level": 2, "Text_EN": "story.png", "Text_RU": "story.png"}])";
        sheetFrames["map.plist"] = {"map_flower.png", "i.png"};
        sheetFrames["comix.plist"] = {"story.png"};
    }
    // Every sheet of every resolution class, the named frames in their sheets.
    void writeSheets() const {
        // These sheets are written once for each resolution class, while the three in the next
        // list are written once, directly under Textures. A sheet in neither list is never
        // written, even if sheetFrames has an entry for it.
        const char* sheets[] = {"ui_new-0",      "ui_new-1", "ui_new-2",      "pure_effect",
                                "buffs",         "cloud",    "white_insects", "blackout_new",
                                "jungle_fiveth", "map",      "map-0",         "map-1",
                                "map-2",         "comix",    "backgrounds-0"};
        std::filesystem::create_directories(folder_ / "Textures");
        for (const char* shared : {"lampMask.plist", "icons-0.plist", "icons-1.plist"}) {
            // A sheet without an entry is still written, with no frames, so that the checker does
            // not report it as missing. The lookup uses find because this method is const and
            // operator[] would insert an entry.
            const auto frames = sheetFrames.find(shared);
            put("Textures/" + std::string(shared),
                plist(frames == sheetFrames.end() ? std::vector<std::string>{} : frames->second));
        }
        for (const char* resType : {"HDR", "HD", "SD"}) {
            std::filesystem::create_directories(folder_ / "Textures" / resType);
            for (const char* sheet : sheets) {
                const std::string name = std::string(sheet) + ".plist";
                const auto frames = sheetFrames.find(name);
                put(std::string("Textures/") + resType + "/" + name,
                    plist(frames == sheetFrames.end() ? std::vector<std::string>{}
                                                      : frames->second));
            }
        }
    }
    // Gives the smallest sheet the tests need: each frame name is a key under "frames" with an
    // empty dictionary as its value. Names go in unescaped, so they must not contain XML
    // characters such as & or <.
    static std::string plist(const std::vector<std::string>& frames) {
        std::string text =
            R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>frames</key><dict>)";
        for (const std::string& frame : frames) {
            text += "<key>" + frame + "</key><dict></dict>";
        }
        return text + "</dict></dict></plist>";
    }

    // Seals each JSON text before writing it, so the maps hold plain JSON that tests can search
    // and edit. It only writes what is in the map: erasing an entry does not delete a file written
    // earlier.
    void writeSettings() const {
        for (const auto& [name, json] : settings) {
            put("Settings/" + name, envelope::seal(json));
        }
    }
    // Writes the whole folder again on every call, so a loop can change the maps and call it
    // repeatedly in one test. For the same reason, anything a test deletes from the disk by hand
    // comes back here if it is a file the maps or sheet lists cover.
    ToolRun run() const {
        writeSettings();
        writeSheets();
        return check(folder_.string());
    }

    std::map<std::string, std::string> settings;
    std::map<std::string, std::vector<std::string>> sheetFrames;
};

// This is the baseline for the other tests. Because the unchanged folder gives exactly no
// problems, a status of 1 after a single edit can be put down to that edit.
TEST_F(CheckCommandTest, AConsistentFolderPasses) {
    const ToolRun result = run();
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output, "0 problems\n");
}

TEST_F(CheckCommandTest, ReportsEveryBrokenReference) {
    // Each row swaps one piece of text in one settings file and names the message this must cause.
    // Only the first match is replaced, so a search text has to be long enough to reach the right
    // spot: "Die" with its quotes skips DieFromWasp, and the jungle background picks the plant of
    // level 1 and not of level 2.
    const struct {
        const char* file;
        const char* from;
        const char* to;
        const char* problem;
    } table[] = {
        {"Levels.data", R"("desert")", R"("swamp")",
         "Level 2 needs the missing sprite frame swamp2.png"},
        {"Map.data", R"("i.png")", R"("isle.png")",
         "Map block 1 needs the missing sprite frame isle.png"},
        {"Levels.data", R"("Plant": "Plant1", "Background": "jungle", "Avail)",
         R"("Plant": "Plant9", "Background": "jungle", "Avail)",
         "Level 1 names the unknown plant Plant9"},
        {"Levels.data", R"({"Name": "Beetle", "Paid": true})", R"({"Name": "Fly", "Paid": true})",
         "Level 1 makes available the unknown paid insect Fly subtype 0"},
        {"Levels.data", R"({"Fly": 0})", R"({"Moth": 0})",
         "Level 1 starts with the unknown insect Moth"},
        {"Levels.data", R"({"Level": 2,)", R"({"Level": 3,)", "Levels.data lacks level 2"},
        {"Levels.data", R"({"Name": "Wasp", "Subtype": 0})", R"({"Name": "Wasp", "Subtype": 1})",
         "Level 1 starts with Wasp subtype 1, which it does not make available"},
        {"Levels.data", R"({"Name": "Wasp", "Subtype": 0})", R"({"Name": "Bee", "Subtype": 0})",
         "Level 1 starts with Bee subtype 0, which it does not make available"},
        {"Insects.data", R"("Name": "Beetle")", R"("Name": "Scarab")",
         "Insects.data lacks the insect Beetle"},
        {"Insects.data", R"("Name": "Colibri")", R"("Name": "Colibry")",
         "Insects.data lacks the insect Colibri"},
        {"Insects.data", R"("Zigzag": 1)", R"("Circle": 1)",
         "Insect Fly flies the unknown pattern Circle"},
        {"Insects.data", R"("Name": "Wasp", "GAFFile": "fly.gaf")",
         R"("Name": "Wasp", "GAFFile": "wasp.gaf")",
         "Insect Wasp names the missing animation Animations/wasp.gaf"},
        {"InsectsGrades.data", R"({"Insect": "Bee", "Grades": [{"Grade": 1}, )",
         R"({"Insect": "Bee", "Grades": [)", "Insect Bee has no grade 1 in InsectsGrades.data"},
        {"InsectsGrades.data", R"("SafeWasp")", R"("SafeHornet")",
         "InsectsGrades.data grades the unknown insect SafeHornet"},
        {"InsectsGrades.data", R"("SafeWasp")", R"("Safe")",
         "InsectsGrades.data lacks grade 1 of SafeWasp"},
        {"zigzag.data", R"("ToZone": 2)", R"("ToZone": 5)",
         "Pattern Zigzag zone 1 goes to the unknown zone 5"},
        {"zigzag.data", R"("Methods": [{"Name": "Arc"}]}]})", R"("Methods": [{"Name": "Dive"}]}]})",
         "Pattern Zigzag zone 1 uses the unknown method Dive"},
        {"FlyPatterns.data", R"(["zigzag.data"])", R"(["zigzag.data", "gone.data"])",
         "Settings/gone.data cannot be read"},
        {"Plants.data", R"("Plant1")", R"("Plant2")", "Plants.data lacks the plant Plant1"},
        {"Parallax.data", R"("Landing-Beetle")", R"("Landing-Bug")",
         "Parallax.data lacks the event Landing-Beetle"},
        {"Parallax.data", R"({"Layer": 3, "Factor": 0.1})", R"({"Layer": 6, "Factor": 0.1})",
         "Parallax.data gives no physical factor for plane 3 (it does not lean)"},
        {"Parallax.data", R"("Die", "KeyPoints": [{"Number": 1, )",
         R"("Die", "KeyPoints": [{"Number": 4, "FrameNumber": 20}, {"Number": 1, )",
         "Parallax event Die has no key point 3 (it ends there)"},
        {"Parallax.data", R"("Rise", "KeyPoints": [{"Number": 1, )",
         R"("Rise", "KeyPoints": [{"FrameNumber": 10, "Number": 1, )",
         "Parallax event Rise reaches key point 2 at or before the frame of the one before"},
        {"Parallax.data", R"("Firefly", "KeyPoints": [{"Number": 1, "Layers": [{"Number": 0}]})",
         R"("Firefly", "KeyPoints": [{"Number": 1, "Layers": [{"Number": 0}, {"Number": 1}]})",
         "Parallax event Firefly key point 2 lacks plane 1"},
        {"BuffsRespawnSettings.data", R"("Cannibal")", R"("Canibal")",
         "BuffsRespawnSettings.data allows the unknown buff Canibal"},
        {"Cases.data", R"({"Type": "Chest"})", R"({"Type": "Crate"})",
         "Cases.data lacks the nectar pack Chest"},
        // A bonus at probability 0 is left out when read: this Handful gives two of three.
        {"Cases.data", R"({"Type": "Handful", "Bonuses": [{"Name": "Beetle", "Probability": 5}]})",
         R"({"Type": "Handful", "Size": 3, "Bonuses": [{"Name": "Beetle", "MaxAmount": 2,
             "Probability": 5}, {"Name": "Colibri", "MaxAmount": 1, "Probability": 0}]})",
         "Case Handful promises 3 bonuses but its list can give 2"},
        {"Map.data", R"({"Level": 2})", R"({"Level": 8})", "Map block 1 shows the unknown level 8"},
        {"Levels.data", R"({"Name": "Beetle", "Paid": true})",
         R"({"Name": "Beetle", "Paid": true, "RespawnSize": "1 + NumberBeetlesOnScreen"})",
         "Level 1 has the formula \"1 + NumberBeetlesOnScreen\", which cannot be evaluated: Unable "
         "to find the variable 'NumberBeetlesOnScreen'."},
        {"Levels.data", R"("Background": "desert")",
         R"("Background": "desert", "RespawnSettings": {"Timers": {"UsualInsects": ["1", "2 +"]}})",
         "Level 2 has the formula \"2 +\", which cannot be evaluated: Invalid equation."},
        {"Insects.data", R"("Name": "Bee", "GAFFile": "fly.gaf")",
         R"("Name": "Bee", "GAFFile": "fly.gaf", "PaidFlyTime": ["4 + NumberBeesOnScreen", "6"])",
         "Insect Bee has the formula \"4 + NumberBeesOnScreen\", which cannot be evaluated: Unable "
         "to "
         "find the variable 'NumberBeesOnScreen'."},
        {"Plants.data", R"("Name": "Plant1")",
         R"x("Name": "Plant1", "JerkUpSpeed": "PlantJerkSpeed * (5 + 45 * PlantJerkTim)")x",
         "Plant Plant1 has the formula \"PlantJerkSpeed * (5 + 45 * PlantJerkTim)\", which cannot "
         "be evaluated: Unable to find the variable 'PlantJerkTim'."},
        {"OtherSettings.data", "music.ogg", "song.ogg",
         "OtherSettings.data names the missing sound Sounds/song.ogg"},
        {"Descriptions.data", R"("fly")", R"("flea")",
         "Descriptions.data describes the unknown insect flea (the collection looks insects up by "
         "their lower-case names)"},
        {"Descriptions.data", R"("fly")", R"("Fly")",
         "Descriptions.data describes the unknown insect Fly (the collection looks insects up by "
         "their lower-case names)"},
        {"Descriptions.data", R"({"Insect": "safe_wasp"})", R"({"Insect": "wasp"})",
         "Descriptions.data lacks safe_wasp, which the collection shows"},
    };
    // The edits are made in place, so each row starts again from this copy.
    const auto pristine = settings;
    for (const auto& row : table) {
        settings = pristine;
        std::string& json = settings.at(row.file);
        const size_t at = json.find(row.from);
        // Stops the test if the text is no longer in the fixture. Otherwise a reworded string in
        // SetUp would leave the row testing nothing, or make replace throw on the bad position.
        ASSERT_NE(at, std::string::npos) << row.from;
        json.replace(at, std::string(row.from).size(), row.to);
        const ToolRun result = run();
        EXPECT_EQ(result.status, 1) << row.problem;
        // Searches for the message instead of comparing the whole output, because one edit can
        // cause several problems: renaming SafeWasp is covered by two rows with different
        // messages. The added line break makes sure the message ends there, so "subtype 1" could
        // not match "subtype 10".
        EXPECT_NE(result.output.find(std::string(row.problem) + "\n"), std::string::npos)
            << row.problem << "\n"
            << result.output;
    }
}

TEST_F(CheckCommandTest, MissingSheetsAndFramesAreReported) {
    sheetFrames["map.plist"] = {"i.png"};
    // The steps of run() are made one by one here, because the sheet can be deleted only after the
    // sheets are written, and run() would write it again. The map sheet loses its flower in all
    // three resolution classes, while comix.plist goes missing only in SD.
    writeSheets();
    std::filesystem::remove(folder_ / "Textures" / "SD" / "comix.plist");
    writeSettings();
    const ToolRun result = check(folder_.string());
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find("The level map needs the missing sprite frame map_flower.png\n"),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("The sprite sheet Textures/SD/comix.plist is missing\n"),
              std::string::npos)
        << result.output;
}

// Pictures named after the insects (the collection's icons, the eaten insects' silhouettes) or by a
// level tip must be in the sheets.
TEST_F(CheckCommandTest, PicturesNamedByInsectsAndTipsMustBeInTheSheets) {
    const struct {
        const char* sheet;
        const char* frame;
        const char* problem;
    } table[] = {
        {"icons-0.plist", "icon_fly.png", "Insect Fly needs the missing sprite frame icon_fly.png"},
        {"icons-1.plist", "icon_bee_hold.png",
         "Insect Bee needs the missing sprite frame icon_bee_hold.png"},
        {"white_insects.plist", "white_colibri.png",
         "Insect Colibri needs the missing sprite frame white_colibri.png"},
        {"icons-1.plist", "icon_safe_wasp_hold.png",
         "The collection needs the missing sprite frame icon_safe_wasp_hold.png"},
        {"icons-0.plist", "icon_multiwasp.png",
         "The shop needs the missing sprite frame icon_multiwasp.png"},
        {"comix.plist", "story.png", "The tip of level 2 needs the missing sprite frame story.png"},
    };
    const auto pristine = sheetFrames;
    for (const auto& row : table) {
        sheetFrames = pristine;
        // Removes the one frame and leaves its sheet in place, so the report must be about the
        // frame and not a missing sheet. Using at() makes a mistyped sheet name throw instead of
        // quietly adding an empty sheet.
        std::erase(sheetFrames.at(row.sheet), row.frame);
        const ToolRun result = run();
        EXPECT_EQ(result.status, 1) << row.problem;
        EXPECT_NE(result.output.find(std::string(row.problem) + "\n"), std::string::npos)
            << row.problem << "\n"
            << result.output;
    }
}

TEST_F(CheckCommandTest, AnUnreadableFileIsReported) {
    // With the entry gone, run() does not write this file. The other settings files are written as
    // usual.
    settings.erase("Cases.data");
    std::filesystem::remove(folder_ / "Settings" / "Cases.data");
    const ToolRun result = run();
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find("Settings/Cases.data cannot be read\n"), std::string::npos)
        << result.output;
}

TEST_F(CheckCommandTest, AFileOfTheWrongShapeIsReportedForEveryFile) {
    // The loop walks this copy because it changes settings itself, and each pass starts from it so
    // that only one file is wrong at a time.
    const std::map<std::string, std::string> settingsAsWritten = settings;
    for (const auto& [name, json] : settingsAsWritten) {
        SCOPED_TRACE(name);
        settings = settingsAsWritten;
        // The right shape is read from the fixture's own text: a leading bracket means an array,
        // anything else an object. A settings file added to SetUp is therefore covered without a
        // change here, provided its text starts with the bracket or brace itself and no space
        // before it.
        const bool array = !json.empty() && json.front() == '[';
        // All three values are valid JSON, so the shape is what must be reported. The last one is
        // the opposite container: Levels.data, an array, gets {} and Cases.data, an object, gets
        // [].
        for (const char* wrong : {"null", "\"text\"", array ? "{}" : "[]"}) {
            settings[name] = wrong;
            const ToolRun result = run();
            EXPECT_EQ(result.status, 1);
            EXPECT_NE(result.output.find("Settings/" + name + " has a top level that is not " +
                                         (array ? "an array" : "an object")),
                      std::string::npos)
                << wrong << "\n"
                << result.output;
        }
    }
}

// Needs no content folder, so it does without the fixture. A missing argument gives 2, while a
// well-formed call on a folder that does not exist gives 1, the same status as problems in the
// content.
TEST(CheckCommandArgumentsTest, WrongArgumentsAndFolders) {
    EXPECT_EQ(check("").status, 2);
    EXPECT_EQ(check("/nonexistent-velmora-folder").status, 1);
}

}  // namespace
