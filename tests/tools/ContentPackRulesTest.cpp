// The default content exercises every rule of the game: levels over several map blocks with a
// difficulty curve, every buff type on some bonus insect, every achievement kind, patterns with
// "Calm", complete texts in both languages, and every file the settings name.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "game/app/LoadingStages.h"
#include "game/data/Cache.h"
#include "game/data/FormulaManager.h"
#include "game/data/JsonParser.h"
#include "game/data/Settings.h"

namespace {

namespace fs = std::filesystem;

// The tests read the pack as the build wrote it, under the binary folder, so the content has to be
// built before they run; only the comparison with the JSON sources looks into the source tree.
const fs::path kContent = fs::path(VELMORA_BIN_DIR) / "content";

// Reads one built file; the last argument of parseFile is true here and false where a plain JSON
// source is read. The check is an EXPECT because ASSERT returns without a value and cannot stand
// in a function that returns one. A file that fails to load therefore comes back as null, and each
// caller has to ASSERT the pointer before it dereferences it.
std::unique_ptr<rapidjson::Document> settings(const std::string& name) {
    auto document = JsonParser::parseFile((kContent / "Settings" / name).string(), false, true);
    EXPECT_NE(document, nullptr) << name;
    return document;
}

// The names keep the case they have in the settings, and a name listed twice appears once.
std::set<std::string> insectNames(const rapidjson::Document& insects) {
    std::set<std::string> names;
    for (const auto& insect : insects.GetArray()) {
        names.insert(insect["Name"].GetString());
    }
    return names;
}

// The build enciphers each JSON source: deciphered, every file says what its source says.
TEST(ContentPackRules, EverySettingsFileHoldsItsSource) {
    int count = 0;
    for (const auto& entry :
         fs::directory_iterator(fs::path(VELMORA_SOURCE_DIR) / "content/settings")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        // The two files are paired by stem: Levels.json is compared with Levels.data.
        const auto built = settings(entry.path().stem().string() + ".data");
        const auto source = JsonParser::parseFile(entry.path().string(), false, false);
        ASSERT_TRUE(built && source) << entry.path();
        // RapidJSON compares values, not text: the order of an object's members and the white
        // space may differ, the order of an array's elements may not.
        EXPECT_TRUE(*built == *source) << entry.path();
        ++count;
    }
    // Without a lower bound the test would pass on a folder with no JSON in it, as the loop would
    // compare nothing.
    EXPECT_GE(count, 24);
}

// The spawn roll reads a probability formula as a percentage: on an empty screen at the start of
// a level the first usual insect comes on most rolls, and no formula asks for less than nothing.
TEST(ContentPackRules, SpawnProbabilitiesArePercentages) {
    const auto levels = settings("Levels.data");
    ASSERT_TRUE(levels);
    FormulaManager* formulas = FormulaManager::create();
    // These are the variables a spawn formula may use. All of them are zero, which stands for the
    // first moment of a level with nothing on screen or in a stack. A formula that brings in a new
    // variable needs it added here too.
    for (const char* name : {"GameTime", "NumberUsualInsectsOnScreen", "NumberUsualInsectsInStack",
                             "NumberAgressiveInsectsOnScreen", "NumberAgressiveInsectsInStack",
                             "NumberFreeBonusesOnScreen", "NumberFreeBonusesInStack",
                             "NumberPaidBonusesOnScreen", "NumberPaidBonusesInStack"}) {
        formulas->addVariable(name, 0.0);
    }
    for (const auto& level : levels->GetArray()) {
        const int number = level["Level"].GetInt();
        const auto& probabilities = level["RespawnSettings"]["ProbabilityRespawnNewInsect"];
        // Only the first formula of the usual insects has to reach 50; the loop below holds every
        // formula, this one included, to the lower bound of zero.
        EXPECT_GE(formulas->computeFormula(probabilities["UsualInsects"][0].GetString()), 50.0)
            << "level " << number;
        for (const auto& kind : probabilities.GetObject()) {
            for (const auto& formula : kind.value.GetArray()) {
                EXPECT_GE(formulas->computeFormula(formula.GetString()), 0.0)
                    << "level " << number << ": " << formula.GetString();
            }
        }
    }
    // The manager is a shared instance, so it is dropped here to keep these zeros out of later
    // tests. The checks after its creation are all EXPECTs, which do not return early, so this
    // line is reached even when one of them fails.
    FormulaManager::resetInstance();
}

TEST(ContentPackRules, LevelsFormACurveOverThreeMapBlocks) {
    const auto levels = settings("Levels.data");
    const auto map = settings("Map.data");
    ASSERT_TRUE(levels && map);
    // This has to be an ASSERT, as the comparison after the loop reads the first level by its
    // index.
    ASSERT_GE(levels->GetArray().Size(), 20u);
    // The levels of all blocks are gathered first, so that the loop over the levels can look each
    // one up whatever block it lies on.
    std::set<int> onMap;
    for (const auto& block : map->GetArray()) {
        for (const auto& level : block["Levels"].GetArray()) {
            onMap.insert(level["Level"].GetInt());
        }
    }
    EXPECT_GE(map->GetArray().Size(), 3u);
    float previousSpeed = 0;
    // Each flag records that some level uses a feature. The flags are only ever switched on and
    // are checked once after the loop, so a single level with a paid insect, for example, is
    // enough for the whole pack.
    bool random = false, named = false, gameTime = false, interval = false, onScreen = false,
         inStack = false, paid = false, wasps = false, freeBeeLimit = false;
    for (const auto& level : levels->GetArray()) {
        const int number = level["Level"].GetInt();
        EXPECT_TRUE(onMap.contains(number)) << "level " << number << " is on no map block";
        // Both comparisons are strict: a level that started at its minimum or at its maximum would
        // fail.
        EXPECT_LT(level["MinSatiety"].GetInt(), level["StartingSatiety"].GetInt());
        EXPECT_LT(level["StartingSatiety"].GetInt(), level["MaxSatiety"].GetInt());
        // Neighbouring levels may share a speed, but it may not drop: 1.0, 1.0, 1.2 passes and
        // 1.2, 1.0 does not.
        EXPECT_GE(level["SatietySpeed"].GetFloat(), previousSpeed) << "level " << number;
        previousSpeed = level["SatietySpeed"].GetFloat();
        const auto& stars = level["Stars"].GetArray();
        // The size is asserted before the three stars are read by index. Their times must fall
        // strictly, so 90, 60, 30 would pass and 90, 60, 60 would not.
        ASSERT_EQ(stars.Size(), 3u);
        EXPECT_GT(stars[0]["Time"].GetFloat(), stars[1]["Time"].GetFloat());
        EXPECT_GT(stars[1]["Time"].GetFloat(), stars[2]["Time"].GetFloat());
        // The conditional picks one of the two flags and the assignment sets it: a start insect
        // called "Random" sets random, any other name sets named.
        for (const auto& start : level["StartInsects"].GetArray()) {
            (std::string(start["Name"].GetString()) == "Random" ? random : named) = true;
        }
        for (const auto& insect : level["AvailableInsects"].GetArray()) {
            paid = paid || insect["Paid"].GetBool();
            wasps = wasps || std::string(insect["Name"].GetString()) == "Wasp";
        }
        freeBeeLimit = freeBeeLimit || level["MaxFreeBee"].GetInt() > 0;
        const auto& respawn = level["RespawnSettings"];
        for (const auto& kind : respawn["ProbabilityRespawnNewInsect"].GetObject()) {
            for (const auto& formula : kind.value.GetArray()) {
                // The formulas are searched as text, not computed. A brace marks an interval, as
                // in "Bee*{0;10}+x", and the endings OnScreen and InStack match the counters of
                // every insect kind.
                const std::string text = formula.GetString();
                gameTime = gameTime || text.find("GameTime") != std::string::npos;
                interval = interval || text.find('{') != std::string::npos;
                onScreen = onScreen || text.find("OnScreen") != std::string::npos;
                inStack = inStack || text.find("InStack") != std::string::npos;
            }
        }
        // A timer's value is an array whose second element is a formula string. GameTime found
        // here sets the same flag as GameTime in a probability.
        for (const auto& timer : respawn["Timers"].GetObject()) {
            gameTime = gameTime || std::string(timer.value[1].GetString()).find("GameTime") !=
                                       std::string::npos;
        }
    }
    // After the loop previousSpeed holds the speed of the last level. The check inside the loop
    // accepts a flat curve, so this one demands that the last level is faster than the first.
    EXPECT_GT(previousSpeed, (*levels)[0]["SatietySpeed"].GetFloat());
    EXPECT_TRUE(random && named && gameTime && interval && onScreen && inStack && paid && wasps &&
                freeBeeLimit);
}

TEST(ContentPackRules, LevelsNameOnlyKnownInsectsAndPatternsHaveCalm) {
    const auto insects = settings("Insects.data");
    const auto levels = settings("Levels.data");
    const auto patternFiles = settings("FlyPatterns.data");
    ASSERT_TRUE(insects && levels && patternFiles);
    const auto names = insectNames(*insects);
    for (const auto& level : levels->GetArray()) {
        for (const auto& insect : level["AvailableInsects"].GetArray()) {
            EXPECT_TRUE(names.contains(insect["Name"].GetString())) << insect["Name"].GetString();
        }
    }
    // The set is filled from every pattern file before the insects are checked, because an insect
    // or a buff may name any of the patterns. It holds the "Name" inside each file, not the file
    // name.
    std::set<std::string> patterns;
    for (const auto& file : patternFiles->GetArray()) {
        // The entries of FlyPatterns.data are themselves names of files in the Settings folder, so
        // they go through the same reader.
        const auto pattern = settings(file.GetString());
        ASSERT_TRUE(pattern);
        patterns.insert((*pattern)["Name"].GetString());
        bool calm = false;
        for (const auto& method : (*pattern)["Methods"].GetArray()) {
            calm = calm || std::string(method["Name"].GetString()) == "Calm";
        }
        EXPECT_TRUE(calm) << file.GetString();
        // The zones take two passes: a transit may lead to a zone that comes later in the list, so
        // all numbers have to be known before the first transit is checked.
        std::set<int> zones;
        for (const auto& zone : (*pattern)["FlyZones"].GetArray()) {
            zones.insert(zone["ZoneNumber"].GetInt());
        }
        // The set counts distinct numbers, so two zones that share a number count as one and fail
        // here.
        EXPECT_GE(zones.size(), 2u) << file.GetString();
        for (const auto& zone : (*pattern)["FlyZones"].GetArray()) {
            for (const auto& transit : zone["Transits"].GetArray()) {
                EXPECT_TRUE(zones.contains(transit["ToZone"].GetInt())) << file.GetString();
            }
        }
    }
    for (const auto& insect : insects->GetArray()) {
        // The member names of this object are the pattern names; the values are not looked at.
        for (const auto& pattern : insect["FlyPatterns"].GetObject()) {
            EXPECT_TRUE(patterns.contains(pattern.name.GetString())) << pattern.name.GetString();
        }
        // Buffs are optional, and RapidJSON does not allow operator[] to ask for a member that is
        // absent, so the member is tested first. The pattern keys below are tested for the same
        // reason.
        if (!insect.HasMember("Buffs")) {
            continue;
        }
        for (const auto& buff : insect["Buffs"].GetArray()) {
            const auto& parameters = buff["Parameters"];
            for (const char* key : {"PatternName", "CannibalPattern"}) {
                if (parameters.HasMember(key)) {
                    EXPECT_TRUE(patterns.contains(parameters[key].GetString())) << key;
                }
            }
        }
    }
}

// An insect that no level offers would never be met, and the collection needs every description.
TEST(ContentPackRules, EveryInsectFliesSomewhereAndIsDescribed) {
    const auto insects = settings("Insects.data");
    const auto levels = settings("Levels.data");
    const auto descriptions = settings("Descriptions.data");
    ASSERT_TRUE(insects && levels && descriptions);
    // emplace leaves an existing entry alone, so each insect keeps the level where the list offers
    // it first: one offered on levels 4 and 7 stays at 4. This relies on the levels being listed
    // in rising order.
    std::map<std::string, int> firstLevel;
    for (const auto& level : levels->GetArray()) {
        for (const auto& insect : level["AvailableInsects"].GetArray()) {
            firstLevel.emplace(insect["Name"].GetString(), level["Level"].GetInt());
        }
    }
    std::map<std::string, int> opens;
    for (const auto& description : descriptions->GetArray()) {
        opens[description["Insect"].GetString()] = description["OpenLevel"].GetInt();
    }
    // The collection looks an insect up by its lower-case name.
    for (auto name : insectNames(*insects)) {
        // The lookup is asserted before operator[] is used, as operator[] would quietly add a
        // missing insect with level 0.
        ASSERT_TRUE(firstLevel.contains(name)) << name << " flies on no level";
        // The level has to be read before the name is lowered, since firstLevel is keyed by the
        // original spelling and opens by the lower-case one. The loop variable is a copy, so
        // lowering it changes nothing else.
        const int first = firstLevel[name];
        std::transform(name.begin(), name.end(), name.begin(), ::tolower);
        ASSERT_TRUE(opens.contains(name)) << name << " is not described";
        EXPECT_EQ(opens[name], first) << name;
    }
    // The safe wasp opens once wasps and the Beetle that makes them safe both fly.
    EXPECT_EQ(opens["safe_wasp"], std::max(firstLevel["Wasp"], firstLevel["Beetle"]));
}

// The game plays a sound from the sound map of the insect that acts: the wasp for its own fright,
// safety and bite, the carrier of a buff for the buff's sound.
TEST(ContentPackRules, SoundsAreOnTheInsectsThatPlayThem) {
    const auto insects = settings("Insects.data");
    ASSERT_TRUE(insects);
    // Only buffs that need sounds of their own are listed. The lookup below passes over any other
    // buff, so a new buff with a sound is checked only once it has an entry here.
    const std::map<std::string, std::vector<std::string>> soundsOfBuff = {
        {"Cannibal", {"CannibalActivation", "CannibalFed"}},
        {"UpPlantSpeed", {"FastJump"}},
        {"SlowMotion", {"FinishSlowMotion"}},
        {"InsectsCouples", {"CoupleAppeared"}}};
    for (const auto& insect : insects->GetArray()) {
        const auto& sounds = insect["Sounds"];
        const std::string name = insect["Name"].GetString();
        // Every insect needs these two, whatever its type or buffs.
        for (const char* always : {"Die", "Arrival"}) {
            EXPECT_TRUE(sounds.HasMember(always)) << name << " " << always;
        }
        if (name == "Wasp") {
            for (const char* own : {"WaspFright", "SafeWaspArrive", "SafeWaspDie", "SmileWasp"}) {
                EXPECT_TRUE(sounds.HasMember(own)) << own;
            }
        }
        if (!insect.HasMember("Buffs")) {
            continue;
        }
        for (const auto& buff : insect["Buffs"].GetArray()) {
            const auto found = soundsOfBuff.find(buff["Name"].GetString());
            if (found == soundsOfBuff.end()) {
                continue;
            }
            // The test looks for the keys of the sound map only; whether the files behind them
            // exist is checked with the animations further down.
            for (const auto& sound : found->second) {
                EXPECT_TRUE(sounds.HasMember(sound.c_str())) << name << " " << sound;
            }
        }
    }
}

TEST(ContentPackRules, BonusInsectsCarryEveryBuffTypeAndEveryInsectHasGrades) {
    const auto insects = settings("Insects.data");
    const auto grades = settings("InsectsGrades.data");
    ASSERT_TRUE(insects && grades);
    std::set<std::string> buffs;
    bool usual = false, wasp = false;
    for (const auto& insect : insects->GetArray()) {
        const std::string type = insect["Type"].GetString();
        usual = usual || type == "Usual";
        wasp = wasp || type == "Agressive";
        if (insect.HasMember("Buffs")) {
            // Having the member at all is enough to require the Bonus type, even if its list of
            // buffs is empty.
            EXPECT_EQ(type, "Bonus") << insect["Name"].GetString();
            for (const auto& buff : insect["Buffs"].GetArray()) {
                buffs.insert(buff["Name"].GetString());
            }
        }
    }
    EXPECT_TRUE(usual && wasp);
    const std::set<std::string> every = {
        "UpInsectsCalories", "UpInsectsScores", "UpPlantSpeed",       "EatInsects",
        "InsectsToPattern",  "UpInsectsSize",   "DisableWaspsDamage", "FreezeSatietyScale",
        "SatietyToScores",   "RespawnInsects",  "UpGameCurrency",     "SlowMotion",
        "Cannibal",          "InsectsCouples",  "FrightWasps"};
    // The sets must be equal, so the check works both ways: a buff that no insect carries fails,
    // and so does a misspelled or new name that is not in the list.
    EXPECT_EQ(buffs, every);
    std::map<std::string, int> graded;
    for (const auto& insect : grades->GetArray()) {
        // Grades must be numbered 1, 2, 3 and so on in list order. expected is one ahead when the
        // loop ends: after three grades it is 4, and 3 is stored as the count.
        int expected = 1;
        for (const auto& grade : insect["Grades"].GetArray()) {
            EXPECT_EQ(grade["Grade"].GetInt(), expected++) << insect["Insect"].GetString();
        }
        graded[insect["Insect"].GetString()] = expected - 1;
    }
    auto names = insectNames(*insects);
    // SafeWasp needs grades like the others, so it is added by hand to the names taken from the
    // insects' settings.
    names.insert("SafeWasp");
    for (const auto& name : names) {
        // An insect without an entry in the grades gets 0 from operator[] and fails the same check
        // as one with a single grade.
        EXPECT_GE(graded[name], 2) << name;
    }
}

TEST(ContentPackRules, AchievementsCoverEveryKindWithRisingGoals) {
    const auto achievements = settings("Achievements.data");
    ASSERT_TRUE(achievements);
    std::set<std::string> kinds;
    for (const auto& achievement : achievements->GetArray()) {
        const std::string name = achievement["Name"].GetString();
        // Achievements for one kind of insect fold into two shared kinds: "EatenBee" would count
        // as EatenSomeInsect and "EatenBeePerSession" as EatenSomeInsectPerSession. The two names
        // excluded by the condition also begin with "Eaten" but are kinds of their own, so they
        // keep their names.
        kinds.insert(
            name.starts_with("Eaten") && name != "EatenInsectsPerSession" && name != "EatenFlies"
                ? (name.ends_with("PerSession") ? "EatenSomeInsectPerSession" : "EatenSomeInsect")
                : name);
        // Starting from 0 makes the first goal positive as well. Goals must rise strictly, so 10,
        // 50, 100 passes and 10, 10 does not.
        double previous = 0;
        for (const auto& goal : achievement["Goals"].GetArray()) {
            EXPECT_GT(goal["Goal"].GetDouble(), previous) << name;
            previous = goal["Goal"].GetDouble();
            EXPECT_GT(goal["Reward"].GetInt(), 0) << name;
            for (const char* text : {"TitleEN", "TitleRU", "DescriptionEN", "DescriptionRU"}) {
                EXPECT_GT(std::string(goal[text].GetString()).size(), 0u) << name << " " << text;
            }
        }
    }
    // The count is exact, so a misspelled name outside the "Eaten" family shows up as one kind too
    // many, and a new kind needs this number raised.
    EXPECT_EQ(kinds.size(), 13u);
}

TEST(ContentPackRules, BothLanguagesHoldTheSameKeys) {
    for (const auto& [en, ru] : {std::pair{"StringsEN.data", "StringsRU.data"},
                                 std::pair{"SplashScreensEN.data", "SplashScreensRU.data"}}) {
        const auto english = settings(en);
        const auto russian = settings(ru);
        ASSERT_TRUE(english && russian);
        std::set<std::string> englishKeys, russianKeys;
        for (const auto& member : english->GetObject()) {
            englishKeys.insert(member.name.GetString());
        }
        for (const auto& member : russian->GetObject()) {
            russianKeys.insert(member.name.GetString());
        }
        // Comparing whole sets catches a key that is absent from either language, and the failure
        // prints both sets.
        EXPECT_EQ(englishKeys, russianKeys) << en;
        // The factor is 1 for the Strings files, which must hold more than 40 keys, and 0 for the
        // splash screens, which only must not be empty.
        EXPECT_GT(englishKeys.size(), 40u * (std::string(en).starts_with("Strings") ? 1 : 0));
    }
}

// The keys the screens ask the string table for. Only the level titles replace " N " (with the
// level number); every other text is shown as it is, so a stray " N " would show as a letter.
TEST(ContentPackRules, EveryTextTheScreensAskForIsInBothLanguages) {
    const std::set<std::string> numbered = {"LevelDone", "LevelFailed", "LevelPaused"};
    // Matches a capital N with no Latin letter on either side, also at the start or end of the
    // text: "Level N" matches, "No" and "Nectar" do not.
    const std::regex placeholder("(^|[^A-Za-z])N([^A-Za-z]|$)");
    // The list is kept by hand, so a screen that asks for a new key needs that key added here.
    const std::vector<std::string> asked = {
        "Achievements", "Amount", "BuyBonuses", "Nectar", "BuyEnergy", "BuyHandful", "BuyNectar",
        "Calories", "Collection", "ConfirmChangingAccount", "ConfirmExit", "ConfirmRestart",
        "Facebook", "Full", "GoOnUnlockedLevel", "InContainer", "InfoBonuses",
        "InfoEnableAchievements", "InfoEnablePaidBonuses", "InfoMaxInsectsLevel", "Language",
        "LevelDone", "LevelFailed", "LevelPaused", "LevelShort", "MusicOn", "NextLevel", "No",
        "NotEnoughNectar", "Notifications", "OFF", "Off", "OfferBuyAndEnableBonuses",
        "OfferBuyBonuses", "OfferBuyMoreAndEnableBonuses", "OfferBuyMoreBonuses",
        "OfferEnableBonuses", "OfferTapToPurchase", "OfferUpgradeInsects", "OfferUsingBonuses",
        "Okay", "On", "RankShort", "ResetProgress", "ReviveAfterWasp", "Score", "SecondShort",
        "Settings", "SoundsOn", "Time", "TimeOver", "UnlockAllLevels", "Yes",
        // the case tiles' titles are the case types
        "Handful", "Box", "Bank", "Suitcase"};
    // The splash screen files are held to the same list, so a key added to it has to be in all
    // four files.
    for (const char* file :
         {"StringsEN.data", "StringsRU.data", "SplashScreensEN.data", "SplashScreensRU.data"}) {
        const auto texts = settings(file);
        ASSERT_TRUE(texts);
        for (const auto& key : asked) {
            // The type is asserted along with the presence, because GetString may only be called
            // on a string.
            ASSERT_TRUE(texts->HasMember(key.c_str()) && (*texts)[key.c_str()].IsString())
                << file << " " << key;
            const std::string text = (*texts)[key.c_str()].GetString();
            EXPECT_FALSE(text.empty()) << file << " " << key;
            // Equality tests both directions: a numbered title without its N fails, and so does
            // any other text that has a lone N.
            EXPECT_EQ(std::regex_search(text, placeholder), numbered.contains(key))
                << file << " " << key << ": " << text;
        }
        // The account's name goes in place of this marker, so a translation has to keep it letter
        // for letter.
        EXPECT_NE(
            std::string((*texts)["ConfirmChangingAccount"].GetString()).find("__ACCOUNT_NAME__"),
            std::string::npos)
            << file;
    }
}

// The background expects every event to number its key points 1 to N in rising frames, to list
// the same planes in each, to come back to rest at the last one, and a factor for planes 0 to 5.
TEST(ContentPackRules, ParallaxEventsAreWellFormedAndEndAtRest) {
    const auto parallax = settings("Parallax.data");
    ASSERT_TRUE(parallax);
    std::set<int> factors;
    for (const auto& layer : (*parallax)["PhysicalParallax"].GetArray()) {
        factors.insert(layer["Layer"].GetInt());
    }
    // Exact equality also refuses a factor for a plane outside 0 to 5. A plane listed twice goes
    // unnoticed, as the set keeps one.
    EXPECT_EQ(factors, (std::set<int>{0, 1, 2, 3, 4, 5}));
    for (const auto& event : (*parallax)["EventsParallax"].GetArray()) {
        const std::string name = event["Name"].GetString();
        const auto keyPoints = event["KeyPoints"].GetArray();
        // The first key point is read by index just below, so the size has to be asserted. Two is
        // the least that gives an event both a change and a return to rest.
        ASSERT_GE(keyPoints.Size(), 2u) << name;
        std::set<int> firstPlanes;
        for (const auto& layer : keyPoints[0]["Layers"].GetArray()) {
            firstPlanes.insert(layer["Number"].GetInt());
        }
        // Starting at -1 lets the first key point lie on frame 0.
        int previousFrame = -1;
        for (rapidjson::SizeType i = 0; i < keyPoints.Size(); ++i) {
            const auto& keyPoint = keyPoints[i];
            EXPECT_EQ(keyPoint["Number"].GetInt(), static_cast<int>(i) + 1) << name;
            EXPECT_GT(keyPoint["FrameNumber"].GetInt(), previousFrame) << name;
            previousFrame = keyPoint["FrameNumber"].GetInt();
            std::set<int> planes;
            for (const auto& layer : keyPoint["Layers"].GetArray()) {
                planes.insert(layer["Number"].GetInt());
                // True for the last key point only: with three of them, when i is 2. At rest means
                // no offset and a scale of exactly 1; the values are compared without a tolerance.
                if (i + 1 == keyPoints.Size()) {
                    EXPECT_EQ(layer["HorizontalOffset"].GetDouble(), 0.0) << name;
                    EXPECT_EQ(layer["VerticalOffset"].GetDouble(), 0.0) << name;
                    EXPECT_EQ(layer["Scale"].GetDouble(), 1.0) << name;
                }
            }
            EXPECT_EQ(planes, firstPlanes) << name << " key point " << i + 1;
        }
    }
}

TEST(ContentPackRules, EverySoundAndAnimationTheSettingsNameExists) {
    const auto insects = settings("Insects.data");
    const auto plants = settings("Plants.data");
    const auto other = settings("OtherSettings.data");
    ASSERT_TRUE(insects && plants && other);
    for (const auto& insect : insects->GetArray()) {
        EXPECT_TRUE(fs::is_regular_file(kContent / "Animations" / insect["GAFFile"].GetString()));
        // The values of the sound map are file names under Sounds. The keys, which say when a
        // sound plays, have their own test above.
        for (const auto& sound : insect["Sounds"].GetObject()) {
            EXPECT_TRUE(fs::is_regular_file(kContent / "Sounds" / sound.value.GetString()))
                << sound.value.GetString();
        }
    }
    for (const auto& plant : plants->GetArray()) {
        EXPECT_TRUE(fs::is_regular_file(kContent / "Animations" / plant["GAFFile"].GetString()));
    }
    EXPECT_TRUE(fs::is_regular_file(kContent / "Animations" /
                                    (*other)["InsectDieAnimationFileName"].GetString()));
    for (const char* member : {"ButtonsSoundFile", "BackgroundMusicFileName"}) {
        EXPECT_TRUE(fs::is_regular_file(kContent / "Sounds" / (*other)[member].GetString()))
            << member;
    }
    const auto cases = settings("Cases.data");
    ASSERT_TRUE(cases);
    // Both kinds of cases need exactly four entries, so adding a tile means changing these numbers
    // too.
    EXPECT_EQ((*cases)["InsectsCases"].GetArray().Size(), 4u);
    EXPECT_EQ((*cases)["GCCases"].GetArray().Size(), 4u);
    const auto parallax = settings("Parallax.data");
    ASSERT_TRUE(parallax);
    std::set<std::string> events;
    for (const auto& event : (*parallax)["EventsParallax"].GetArray()) {
        events.insert(event["Name"].GetString());
    }
    // These names have to be among the parallax events; the pack may define others besides.
    for (const char* event :
         {"Rise", "Landing", "Die", "DieFromWasp", "Firefly", "Dragonfly", "Landing-Beetle"}) {
        EXPECT_TRUE(events.contains(event)) << event;
    }
}

// The animations are loaded by their own test; here the store only needs to know they exist.
class ExistingAnimations : public CacheAssets {
public:
    // Returns a handle to a dummy int, which is not null, so an animation counts as present
    // without its file being read.
    AnimationAsset loadAnimation(const std::string&, float) override {
        return std::make_shared<int>(0);
    }
};

// The game's own readers load the whole folder: every level gets its plant and the settings of
// every insect it offers.
TEST(ContentPackRules, TheSettingsStoreLoadsEveryLevelComplete) {
    // These are shared instances that earlier tests may have used, so they are cleared before the
    // search path and the assets are set. Both have to be in place before the store loads.
    Cache::reset();
    ve::FileUtils::resetInstance();
    ve::AudioEngine::resetInstance();
    ve::FileUtils::getInstance()->setSearchPaths({kContent.string() + "/"});
    Cache::setAssets(std::make_shared<ExistingAnimations>());
    LoadingStages::loadSettingsStore();
    EXPECT_GE(Cache::getMaxLevel(), 20u);
    EXPECT_GE(Cache::getPatterns().size(), 5u);
    // Levels are numbered from 1, and the last number is included.
    for (unsigned number = 1; number <= Cache::getMaxLevel(); ++number) {
        const LevelData level = Cache::getLevelData(number);
        EXPECT_EQ(*level.plantSettings.name, "Plant1") << number;
        EXPECT_FALSE(level.availableInsects.empty()) << number;
        for (const auto& insect : level.availableInsects) {
            // Whether an insect is a paid bonus is decided by the level's own flag; only for the
            // others does the type come from the insects' settings. The type is part of the lookup
            // below, so taking it from the settings for a paid insect could ask for the wrong
            // entry.
            const auto type = insect.paid ? InsectType::PaidBonus
                                          : Cache::getInsectsSettings()->getInsectType(insect.name);
            EXPECT_NE(level.insectsSettings.getInsectSettings(type, insect.name, insect.subtype),
                      nullptr)
                << "level " << number << " " << insect.name;
        }
    }
    EXPECT_GE(Cache::getMapData()->getBlocks().size(), 3u);
    // Clears the store again along with the engine's shared instances, so that neither the loaded
    // settings nor the dummy animations reach a later test.
    Cache::reset();
    ve::SpriteFrameCache::resetInstance();
    ve::TextureCache::resetInstance();
    ve::AudioEngine::resetInstance();
    ve::FileUtils::resetInstance();
}

// A headless run reads only the pictures' headers: every picture of the pack must also decode.
TEST(ContentPackRules, EveryPictureDecodes) {
    size_t pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kContent)) {
        if (entry.path().extension() != ".png") {
            continue;
        }
        ve::Image image;
        EXPECT_TRUE(image.initWithImageFile(entry.path().string())) << entry.path();
        int width = 0;
        int height = 0;
        // The size is read a second time from the header alone and has to agree with the decoded
        // picture, since a headless run relies on the header.
        EXPECT_TRUE(ve::Image::readPngSize(entry.path().string(), width, height)) << entry.path();
        EXPECT_EQ(width, image.getWidth()) << entry.path();
        EXPECT_EQ(height, image.getHeight()) << entry.path();
        ++pictures;
    }
    // Guards against a pass on a folder without pictures, where the loop would check nothing.
    EXPECT_GT(pictures, 50u);
}

}  // namespace
