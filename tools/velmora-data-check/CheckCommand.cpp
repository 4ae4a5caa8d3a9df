/*
 * Reads the game's settings files from one content folder through the game's own readers and lists
 * what is broken in them as lines of text. runCheck takes the folder from the command line and
 * hands it to checkContentFolder, which redirects file search, logging and asset loading for the
 * length of the check. ContentCheck then runs its checks in a fixed order: the earlier ones fill
 * shared record tables, and the later ones look names up in them. Values of the wrong JSON type
 * arrive by a second path, a listener on the JSON helpers, and are added after the other problems.
 */
#include "tools/velmora-data-check/CheckCommand.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/PropertyList.h"
#include "game/data/Cache.h"
#include "game/data/FormulaManager.h"
#include "game/data/JsonParser.h"
#include "game/data/JsonReader.h"
#include "game/data/records/BuffSettings.h"
#include "game/data/records/CasesSettings.h"
#include "game/data/records/DataDescriptions.h"
#include "game/data/records/DataTypes.h"
#include "game/data/records/FlyPattern.h"
#include "game/data/records/InsectsGradesData.h"
#include "game/data/records/InsectsSettings.h"
#include "game/data/records/LevelsData.h"
#include "game/data/records/MapData.h"
#include "game/data/records/OtherSettings.h"
#include "game/data/records/ParallaxData.h"
#include "game/data/records/PlantsSettings.h"

namespace {

// The collection and the silhouettes look insects up by their lower-cased names.
std::string lowerCase(std::string name) {
    // Only the ASCII letters A to Z are shifted, so "Colibri" becomes "colibri" while the bytes of
    // a multi-byte UTF-8 character pass through unchanged. The result does not depend on the
    // locale, as std::tolower would.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c);
    });
    return name;
}

// Names the game's code asks for by itself.
constexpr const char* kPlantOfTheGameplayLayer = "Plant1";
// "Beetle" and "Colibri" are the paid bonuses a level without wasps drops: a misspelt name would
// slip past that rule unseen.
constexpr const char* kInsectsNamedByTheRules[] = {"Wasp", "Bee", "Beetle", "Colibri"};
// What a wasp is worth once made safe to eat: graded, but no insect kind of its own.
constexpr const char* kSafeWaspGrades = "SafeWasp";
// Inclusive: checkParallax asks for a physical factor for the six planes 0 to 5.
constexpr uint16_t kLastParallaxPlane = 5;
// Each of these must be in Parallax.data with key points 1 and 2. Events in the file beyond this
// list are accepted, but their key points are checked for order as well.
constexpr const char* kParallaxEvents[] = {"Rise",    "Landing",   "DieFromWasp",   "Die",
                                           "Firefly", "Dragonfly", "Landing-Beetle"};
// Keys the insect cases and nectar packs of Cases.data must contain. More keys in the file are not
// a problem.
constexpr const char* kCaseTypes[] = {"Handful", "Box", "Bank", "Suitcase"};
constexpr const char* kPackTypes[] = {"Coin", "Wallet", "Bag", "Chest"};
// The first entry is the class whose frame names are collected; the sheets of the others are only
// checked for presence. Reordering the list changes which sheets supply the names.
constexpr const char* kResolutionClasses[] = {"HDR", "HD", "SD"};
// The background of every screen outside a level.
constexpr const char* kDefaultBackground = "jungle";
// Looked up exactly as written, extension included, among the keys of the sheets' "frames"
// dictionaries.
constexpr const char* kLevelFlowerFrame = "map_flower.png";
// The variables the game keeps for the data's formulas, beside "Number" + insect + "InStack" or
// "OnScreen" for every insect.
constexpr const char* kFormulaVariables[] = {"GameTime",
                                             "SatietyMin",
                                             "SatietyMax",
                                             "SatietyCurrent",
                                             "PlantJerkSpeed",
                                             "PlantJerkTime",
                                             "NumberInsectsInStack",
                                             "NumberUsualInsectsInStack",
                                             "NumberAgressiveInsectsInStack",
                                             "NumberFreeBonusesInStack",
                                             "NumberPaidBonusesInStack",
                                             "NumberInsectsOnScreen",
                                             "NumberUsualInsectsOnScreen",
                                             "NumberAgressiveInsectsOnScreen",
                                             "NumberFreeBonusesOnScreen",
                                             "NumberPaidBonusesOnScreen"};
// The collection shows the safe wasp beside the insects, under this name.
constexpr const char* kSafeWaspName = "safe_wasp";
// The shop's reveal of a bought case shows the wasp under this icon.
constexpr const char* kWaspRevealIcon = "icon_multiwasp.png";
// The files no check below reads, with the type of their top level.
constexpr std::pair<const char*, rapidjson::Type> kOtherFiles[] = {
    {"SplashScreensEN.data", rapidjson::kObjectType},
    {"SplashScreensRU.data", rapidjson::kObjectType},
    {"StringsEN.data", rapidjson::kObjectType},
    {"StringsRU.data", rapidjson::kObjectType},
    {"Popups.data", rapidjson::kArrayType}};

// Swallows whatever is logged while it is installed. checkContentFolder puts the former sink back
// once the check is done.
class DiscardingSink : public ve::LogSink {
public:
    void write(ve::LogLevel, std::string_view, std::string_view) override {}
};

// The store only needs to know that an animation exists while the records load.
class ExistingAssets : public CacheAssets {
public:
    // Answers with a non-null pointer for any name, so loading a record does not depend on the
    // animation being there. Whether the file exists is tested separately by requireAnimation,
    // which can name the owner in its report.
    AnimationAsset loadAnimation(const std::string&, float) override {
        return std::make_shared<int>(0);
    }
};

// Holds the records of one content folder and the problems found in them. Nothing is cleared
// between runs, so use a fresh object for each check.
class ContentCheck {
public:
    // The order matters. Patterns come before the insects that fly them; insects and plants before
    // the levels that name them; levels before the map that shows them. Formulas and sprite frames
    // come last because they walk the tables the earlier checks filled. A check moved ahead of its
    // source would report good names as unknown.
    std::vector<std::string> run() {
        checkFilesReadable();
        checkPatterns();
        checkInsects();
        checkGrades();
        checkPlants();
        checkLevels();
        checkBuffRules();
        checkParallax();
        checkCases();
        checkDescriptions();
        checkMap();
        checkOtherSettings();
        checkAchievements();
        checkFormulas();
        checkSpriteFrames();
        return problems_;
    }

private:
    // Returns null after reporting the reason itself, so callers just leave without a second
    // report. The top level is tested here because rapidjson's GetArray requires an array; a file
    // holding {} where a list is wanted stops at this point. The message knows two kinds, so pass
    // kArrayType or kObjectType.
    std::unique_ptr<rapidjson::Document> read(const std::string& name, rapidjson::Type topLevel) {
        auto document = JsonParser::parseFile(name, true, true);
        if (!document) {
            report("Settings/" + name + " cannot be read");
            return nullptr;
        }
        if (document->GetType() != topLevel) {
            report("Settings/" + name + " has a top level that is not " +
                   (topLevel == rapidjson::kArrayType ? "an array" : "an object"));
            return nullptr;
        }
        return document;
    }

    void report(const std::string& problem) { problems_.push_back(problem); }

    // The path is relative to the search path that checkContentFolder points at the checked
    // folder.
    bool assetExists(const std::string& path) const {
        return ve::FileUtils::getInstance()->isFileExist(path);
    }
    // An animation is compulsory, so an empty name is a problem in itself. The owner opens the
    // message and should read as its subject, as in "Insect Bee names no GAF file".
    void requireAnimation(const std::string& file, const std::string& owner) {
        if (file.empty()) {
            report(owner + " names no GAF file");
        } else if (!assetExists("Animations/" + file)) {
            report(owner + " names the missing animation Animations/" + file);
        }
    }
    // Unlike an animation, a sound may be left out: an empty name passes without a report.
    void requireSound(const std::string& file, const std::string& owner) {
        if (!file.empty() && !assetExists("Sounds/" + file)) {
            report(owner + " names the missing sound Sounds/" + file);
        }
    }

    // The parsed documents are dropped at once; the reports made by read are the whole purpose of
    // the call.
    void checkFilesReadable() {
        for (const auto& [name, topLevel] : kOtherFiles) {
            read(name, topLevel);
        }
    }

    // FlyPatterns.data is a list of file names, each the document of one pattern. A file that
    // cannot be read is skipped and the rest are still checked.
    void checkPatterns() {
        const auto list = read("FlyPatterns.data", rapidjson::kArrayType);
        if (!list) {
            return;
        }
        for (const auto& entry : json::asArray(*list).GetArray()) {
            const std::string file = json::asString(entry);
            const auto document = read(file, rapidjson::kObjectType);
            if (!document) {
                continue;
            }
            const FlyPattern pattern(*document);
            // emplace refuses a name that is already taken, so the first pattern keeps its place
            // and the transits of the second are not examined. The key is the name inside the
            // document, not the file name, and insects refer to patterns by that key.
            if (!patterns_.emplace(*pattern.name, pattern).second) {
                report("Pattern " + *pattern.name + " of " + file + " is loaded already");
                continue;
            }
            checkPattern(pattern);
        }
    }

    // Treats the pattern as a graph: each transit must lead to a zone the pattern itself has, and
    // its methods must be among the pattern's own. With zones 1 and 2, a transit from zone 1 to
    // zone 3 is reported as "zone 1 goes to the unknown zone 3".
    void checkPattern(const FlyPattern& pattern) {
        if (pattern.zones->empty()) {
            report("Pattern " + *pattern.name + " has no zones");
        }
        for (const auto& [number, zone] : *pattern.zones) {
            for (const FlyTransit& transit : zone.transits) {
                const std::string where =
                    "Pattern " + *pattern.name + " zone " + std::to_string(number);
                if (!pattern.zones->contains(transit.toZone)) {
                    report(where + " goes to the unknown zone " + std::to_string(transit.toZone));
                }
                for (const FlyTransitMethod& method : transit.methods) {
                    if (!pattern.methods->contains(method.name)) {
                        report(where + " uses the unknown method " + method.name);
                    }
                }
            }
        }
    }

    void checkInsects() {
        const auto document = read("Insects.data", rapidjson::kArrayType);
        if (!document) {
            return;
        }
        // Set only after the file has parsed. Later checks test it before calling an insect
        // unknown; without that, one unreadable Insects.data would bring a report for each
        // reference to an insect.
        insectsRead_ = true;
        insects_.initWithDocument(*document);
        for (const char* name : kInsectsNamedByTheRules) {
            // getInsectType answers None for a name it does not hold, and the other checks use the
            // same test for an unknown insect.
            if (insects_.getInsectType(name) == InsectType::None) {
                report(std::string("Insects.data lacks the insect ") + name);
            }
        }
        for (const InsectType type :
             {InsectType::Usual, InsectType::Agressive, InsectType::FreeBonus}) {
            for (const InsectSettings& insect : insects_.getInsectsSettings(type)) {
                checkInsect(insect);
            }
        }
    }

    // Needs patterns_ to be filled, since each flight pattern is looked up there by name. The
    // weights beside the pattern names are not judged.
    void checkInsect(const InsectSettings& insect) {
        const std::string owner = "Insect " + *insect.name;
        requireAnimation(insect.sett.gafFile, owner);
        for (const auto& [key, file] : insect.sounds) {
            requireSound(file, owner);
        }
        if (insect.flyPatterns->empty()) {
            report(owner + " has no flight patterns");
        }
        for (const auto& [pattern, weight] : *insect.flyPatterns) {
            if (!patterns_.contains(pattern)) {
                report(owner + " flies the unknown pattern " + pattern);
            }
        }
        for (const BuffSettings& buff : insect.buffs) {
            // The type None marks a buff whose name was not recognised, so the report quotes the
            // name the record kept.
            if (buff.type == BuffType::None) {
                report(owner + " carries the unknown buff " + buff.name);
            }
        }
    }

    // Compares the two files in both directions: insects without grades, then grades without an
    // insect.
    void checkGrades() {
        const auto document = read("InsectsGrades.data", rapidjson::kArrayType);
        if (!document) {
            return;
        }
        grades_.readDocument(*document);
        for (const std::string& name : insects_.getAllInsectsNames()) {
            // A highest grade of 0 means there are no grades at all. The else keeps this to one
            // report per insect. An insect graded 2 and 3 but not 1 passes the first test with a
            // highest grade of 3 and is caught by the second.
            if (grades_.getMaxGrade(name) == 0) {
                report("Insect " + name + " has no grades in InsectsGrades.data");
            } else if (grades_.getGradeConst(name, 1) == nullptr) {
                report("Insect " + name + " has no grade 1 in InsectsGrades.data");
            }
        }
        // Asked for separately because the loop above follows the insect names, and this entry is
        // not one of them. The loop below exempts it for the same reason.
        if (grades_.getGradeConst(kSafeWaspGrades, 1) == nullptr) {
            report(std::string("InsectsGrades.data lacks grade 1 of ") + kSafeWaspGrades);
        }
        for (const auto& [name, maxGrade] : grades_.getMaxGrades()) {
            if (insectsRead_ && name != kSafeWaspGrades &&
                insects_.getInsectType(name) == InsectType::None) {
                report("InsectsGrades.data grades the unknown insect " + name);
            }
        }
    }

    void checkPlants() {
        const auto document = read("Plants.data", rapidjson::kArrayType);
        if (!document) {
            return;
        }
        // Lets checkLevel tell a plant that is missing from the list from a list that could not be
        // read.
        plantsRead_ = true;
        plants_.initWithDocument(*document);
        if (!plants_.contains(kPlantOfTheGameplayLayer)) {
            report(std::string("Plants.data lacks the plant ") + kPlantOfTheGameplayLayer);
        }
        for (const auto& [name, plant] : plants_.getAll()) {
            requireAnimation(plant.sett.gafFile, "Plant " + name);
        }
    }

    void checkLevels() {
        const auto document = read("Levels.data", rapidjson::kArrayType);
        if (!document) {
            return;
        }
        levels_.readDocument(*document);
        // Collects the numbers seen, first to catch repeats and then to find gaps. With levels 1,
        // 2, 2 and 4 and a highest level of 4, the second 2 fails to insert and is reported, and
        // the loop after it finds that 3 is missing.
        std::set<unsigned> numbers;
        for (const LevelData& level : levels_.getLevels()) {
            if (!numbers.insert(level.level).second) {
                report("Level " + std::to_string(level.level) + " is given twice");
            }
            checkLevel(level);
        }
        for (unsigned number = 1; number <= levels_.getMaxLevel(); ++number) {
            if (!numbers.contains(number)) {
                report("Levels.data lacks level " + std::to_string(number));
            }
        }
    }

    // The plant and insect references are guarded separately, so an unreadable Insects.data still
    // leaves the plant checked, and the other way round.
    void checkLevel(const LevelData& level) {
        const std::string owner = "Level " + std::to_string(level.level);
        if (plantsRead_ && !plants_.contains(level.plant)) {
            report(owner + " names the unknown plant " + level.plant);
        }
        if (!insectsRead_) {
            return;
        }
        for (const AvailableInsectData& insect : level.availableInsects) {
            // The search covers the whole entry, not the name alone: a known insect with a subtype
            // that cannot be found is reported too, which is why the message gives the subtype and
            // whether the entry is paid.
            if (insect.findSettings(insects_) == nullptr) {
                report(owner + " makes available the unknown " + (insect.paid ? "paid " : "") +
                       "insect " + insect.name + " subtype " + std::to_string(insect.subtype));
            }
        }
        for (const StartInsectData& start : level.startInsects) {
            // Three cases, tested in this order. A list of possible insects needs known names and
            // no more. A fixed name must be known and also available in this level. The name
            // "Random" without a list leaves nothing to choose from, so it is a problem.
            if (start.possibleInsects) {
                for (const auto& [name, subtype] : *start.possibleInsects) {
                    requireKnownInsect(name, owner + " starts with");
                }
            } else if (*start.name != "Random") {
                requireKnownInsect(*start.name, owner + " starts with");
                requireAvailable(level, *start.name, start.subtype, owner);
            } else {
                report(owner + " starts with a random insect but gives no possible insects");
            }
        }
    }

    // A named start insect is made from the level's own settings, which hold only the insects
    // the level makes available.
    void requireAvailable(const LevelData& level, const std::string& name, unsigned subtype,
                          const std::string& owner) {
        // Name and subtype must match in the same entry. If the level offers Bee with subtype 1, a
        // start insect Bee with subtype 2 is reported.
        const bool available =
            std::any_of(level.availableInsects.begin(), level.availableInsects.end(),
                        [&](const AvailableInsectData& insect) {
                            return insect.name == name && insect.subtype == subtype;
                        });
        // An unknown name has been reported by requireKnownInsect just before, so it is left out
        // here to avoid two reports of one mistake.
        if (!available && insects_.getInsectType(name) != InsectType::None) {
            report(owner + " starts with " + name + " subtype " + std::to_string(subtype) +
                   ", which it does not make available");
        }
    }

    // Tests for the paid kind in particular, so a usual insect gives false even though its name is
    // known. checkCases relies on this, as a case may hold paid bonuses only.
    bool isPaidBonus(const std::string& name) const {
        const auto& names = insects_.getInsectsNames(InsectType::PaidBonus);
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    // The owner must end in a verb, because the message goes on directly from it: "Level 3 starts
    // with" gives "Level 3 starts with the unknown insect" and the name.
    void requireKnownInsect(const std::string& name, const std::string& owner) {
        if (insects_.getInsectType(name) == InsectType::None) {
            report(owner + " the unknown insect " + name);
        }
    }

    void checkBuffRules() {
        const auto document = read("BuffsRespawnSettings.data", rapidjson::kArrayType);
        if (!document) {
            return;
        }
        for (const auto& rule : json::asArray(*document).GetArray()) {
            const std::string name = json::getString(rule, "Name");
            // "OpenPlantMouth" is accepted by name here because the rules may use it without
            // toBuffType having to know it. The names a rule allows beside its own get the same
            // exception.
            if (name != "OpenPlantMouth" && BuffSettings::toBuffType(name) == BuffType::None) {
                report("BuffsRespawnSettings.data names the unknown buff " + name);
            }
            for (const auto& allowed : json::getArray(rule, "AllowExistBuffs").GetArray()) {
                const std::string allowedName = json::asString(allowed);
                if (allowedName != "OpenPlantMouth" &&
                    BuffSettings::toBuffType(allowedName) == BuffType::None) {
                    report("BuffsRespawnSettings.data allows the unknown buff " + allowedName);
                }
            }
        }
    }

    void checkParallax() {
        const auto document = read("Parallax.data", rapidjson::kObjectType);
        if (!document) {
            return;
        }
        ParallaxData parallax;
        parallax.readDocument(*document);
        for (const char* name : kParallaxEvents) {
            const ParallaxData::EventParallaxData* event = parallax.getEventParallax(name);
            // Presence is tested before the key points, so a missing event gives one report and
            // the null pointer is not followed.
            if (event == nullptr) {
                report(std::string("Parallax.data lacks the event ") + name);
            } else if (!event->keyPoints.contains(1) || !event->keyPoints.contains(2)) {
                report(std::string("Parallax event ") + name + " lacks key point 1 or 2");
            }
        }
        // Walks the events the file holds rather than the required ones, so an additional event
        // must also have its key points in order.
        for (const auto& [name, event] : parallax.getEventsParallax()) {
            checkParallaxKeyPoints(name, event);
        }
        for (uint16_t plane = 0; plane <= kLastParallaxPlane; ++plane) {
            if (!parallax.getPhysicalParallax().contains(plane)) {
                report("Parallax.data gives no physical factor for plane " + std::to_string(plane) +
                       " (it does not lean)");
            }
        }
    }

    // The background expects key points numbered 1 to N at rising frames, each listing the same
    // planes; otherwise an event ends early or a plane stays put.
    void checkParallaxKeyPoints(const std::string& name,
                                const ParallaxData::EventParallaxData& event) {
        // Points into the event's own key points, which do not change during the walk, so no copy
        // is needed. Null marks the first key point, which has nothing to be compared with.
        const ParallaxData::KeyPointData* previous = nullptr;
        uint16_t expected = 1;
        for (const auto& [number, keyPoint] : event.keyPoints) {
            // Relies on the key points coming in rising order of number. With 1, 2 and 4, the walk
            // expects 3 when it meets 4, reports that 3 is missing and stops, since the points
            // after a gap would not be reached.
            if (number != expected) {
                report("Parallax event " + name + " has no key point " + std::to_string(expected) +
                       " (it ends there)");
                return;
            }
            ++expected;
            if (previous != nullptr) {
                // Frames must strictly rise: two key points that both sit at frame 10 are
                // reported.
                if (keyPoint.frameNumber <= previous->frameNumber) {
                    report("Parallax event " + name + " reaches key point " +
                           std::to_string(number) + " at or before the frame of the one before");
                }
                for (const auto& [plane, layer] : previous->layers) {
                    if (!keyPoint.layers.contains(plane)) {
                        report("Parallax event " + name + " key point " + std::to_string(number) +
                               " lacks plane " + std::to_string(plane));
                    }
                }
            }
            previous = &keyPoint;
        }
    }

    void checkCases() {
        const auto document = read("Cases.data", rapidjson::kObjectType);
        if (!document) {
            return;
        }
        // Kept local, because no later check needs the cases.
        CasesSettings cases;
        cases.readDocument(*document);
        for (const char* type : kCaseTypes) {
            if (!cases.getInsectsCases().contains(type)) {
                report(std::string("Cases.data lacks the insect case ") + type);
            }
        }
        for (const char* type : kPackTypes) {
            if (!cases.getNectarCases().contains(type)) {
                report(std::string("Cases.data lacks the nectar pack ") + type);
            }
        }
        for (const auto& [type, insectsCase] : cases.getInsectsCases()) {
            int canGive = 0;
            for (const BonusInCaseData& bonus : insectsCase.bonuses) {
                // Skipped when the insects could not be read, while the count below goes on, since
                // it needs nothing but Cases.data.
                if (insectsRead_ && !isPaidBonus(bonus.name)) {
                    report("Case " + type + " holds the unknown bonus insect " + bonus.name);
                }
                // A negative maximum counts as 0, so it cannot cancel what other bonuses give. For
                // a case of size 5 with maxima 2, 1 and -3, the sum is 3 and the case is reported.
                canGive += std::max(bonus.maxAmount, 0);
            }
            // The reader keeps only the bonuses with a probability above 0: their MaxAmounts are
            // all the case can give, whatever its tile promises.
            if (canGive < insectsCase.size) {
                report("Case " + type + " promises " + std::to_string(insectsCase.size) +
                       " bonuses but its list can give " + std::to_string(canGive));
            }
        }
    }

    void checkDescriptions() {
        const auto document = read("Descriptions.data", rapidjson::kArrayType);
        // The file is read before the flag is tested, so an unreadable Descriptions.data is
        // reported even when there are no insects to compare it with.
        if (!document || !insectsRead_) {
            return;
        }
        DataDescriptions descriptions;
        descriptions.readDocument(*document, true);
        // The names the collection shows: the lower-cased insects and the safe wasp, which has no
        // entry among the insects. Both loops below use this set, one to find descriptions with no
        // insect, the other to find insects with no description.
        std::set<std::string> shown = {kSafeWaspName};
        for (const std::string& name : insects_.getAllInsectsNames()) {
            shown.insert(lowerCase(name));
        }
        for (const auto& [insect, description] : descriptions.getDescriptions()) {
            if (!shown.contains(insect)) {
                report("Descriptions.data describes the unknown insect " + insect +
                       " (the collection looks insects up by their lower-case names)");
            }
        }
        for (const std::string& insect : shown) {
            if (descriptions.getDescription(insect) == nullptr) {
                report("Descriptions.data lacks " + insect + ", which the collection shows");
            }
        }
    }

    void checkMap() {
        const auto document = read("Map.data", rapidjson::kArrayType);
        if (!document) {
            return;
        }
        // The reader asks the callback for a size for each frame. No check here looks at sizes, so
        // a fixed 1 by 1 lets the map load without its pictures. Whether the frames exist is
        // settled later in checkSpriteFrames, from the blocks kept in map_.
        map_.readDocument(*document, [](const std::string&) { return MapFrameSize{1, 1}; });
        for (const auto& [number, block] : map_.getBlocks()) {
            for (const auto& [level, object] : block.levels) {
                if (levels_.find(level) == nullptr) {
                    report("Map block " + std::to_string(number) + " shows the unknown level " +
                           std::to_string(level));
                }
            }
        }
    }

    // Read as the game reads them: an element without a name or a numeric goal is skipped.
    void checkAchievements() {
        const auto document = read("Achievements.data", rapidjson::kArrayType);
        if (!document) {
            return;
        }
        // Counts from 0 and advances for each element, good or bad, so the report can point at an
        // achievement that has no name.
        size_t index = 0;
        for (const auto& element : document->GetArray()) {
            const std::string name = json::getString(element, "Name");
            bool numericGoal = false;
            for (const auto& goal : json::getArray(element, "Goals").GetArray()) {
                // The getters name a goal or a reward of the wrong type.
                json::getInt64(goal, "Reward");
                json::getDouble(goal, "Goal");
                // Looks at the raw value, which is null when the member is absent. One numeric
                // goal is enough for the achievement: goals of "ten" and 20 pass this test, while
                // the wrong type of "ten" reaches the listener through getDouble.
                const rapidjson::Value* value = json::find(goal, "Goal");
                numericGoal = numericGoal || (value != nullptr && value->IsNumber());
            }
            if (name.empty() || !numericGoal) {
                report("Achievement " + std::to_string(index) +
                       " of Achievements.data has no name or no numeric goal");
            }
            ++index;
        }
    }

    void checkOtherSettings() {
        const auto document = read("OtherSettings.data", rapidjson::kObjectType);
        if (!document) {
            return;
        }
        const OtherSettings other(*document);
        // The animation must be named, while the two sounds below may be empty.
        requireAnimation(other.insectDieAnimationFileName, "OtherSettings.data");
        requireSound(other.buttonsSoundFile, "OtherSettings.data");
        requireSound(other.backgroundMusicFileName, "OtherSettings.data");
    }

    // The frame names of the sheets of the largest class; a missing sheet of any class is reported.
    std::set<std::string> readSpriteFrames() {
        std::set<std::string> frames;
        // Paths handled so far. Where the classes share one path, it is handled on its first turn,
        // under the first class, so its frames are collected and a missing file is reported once.
        std::set<std::string> sheetsRead;
        for (const std::string& sheet : Cache::atlasNames()) {
            for (const char* resType : kResolutionClasses) {
                const std::string path = Cache::atlasPath(sheet, resType);
                if (!sheetsRead.insert(path).second) {
                    continue;  // a sheet shared by every class
                }
                const auto text = ve::FileUtils::getInstance()->getContents(
                    ve::FileUtils::getInstance()->fullPathForFilename(path));
                if (!text) {
                    report("The sprite sheet " + path + " is missing");
                    continue;
                }
                // The conversion to std::string makes this compare the text; comparing two const
                // char pointers would compare addresses.
                if (resType != std::string(kResolutionClasses[0])) {
                    continue;  // every class holds the same frames
                }
                const auto plist = ve::parsePropertyList(*text, path);
                // A sheet that does not parse and a sheet without a "frames" dictionary both end
                // up in the single report below.
                const ve::PlistValue* names = plist ? plist->find("frames") : nullptr;
                if (names == nullptr || !names->isDictionary()) {
                    report("The sprite sheet " + path + " holds no frames");
                    continue;
                }
                // The keys are the frame names, and they are all that is needed; position and size
                // are ignored.
                for (const auto& [name, frame] : names->asDictionary()) {
                    frames.insert(name);
                }
            }
        }
        return frames;
    }

    // A formula the evaluator cannot read counts as 0 in play: a misspelt variable would silently
    // stop a kind of insect from ever spawning.
    void checkFormulas() {
        // This instance is filled with names for the check alone and thrown away at the end by
        // resetInstance. The pointer must not be used after that.
        FormulaManager* formulas = FormulaManager::create();
        for (const char* name : kFormulaVariables) {
            // The results are discarded, so what counts is that the name is known. With 1.0
            // instead of 0, a formula that divides by one of the variables does not divide by
            // zero.
            formulas->addVariable(name, 1.0);
        }
        for (const std::string& name : insects_.getAllInsectsNames()) {
            // For Bee this adds NumberBeeInStack and NumberBeeOnScreen. The names are built with
            // the insect's own capitals, so a formula must spell them the same way.
            formulas->addVariable("Number" + name + "InStack", 1.0);
            formulas->addVariable("Number" + name + "OnScreen", 1.0);
        }
        // Evaluates the formula and ignores its value. A formula that cannot be read shows itself
        // as a std::domain_error, whose text is passed on in the report together with the owner.
        const auto require = [&](const std::string& formula, const std::string& owner) {
            if (formula.empty()) {
                return;  // a member left out reads as empty; the readers allow that
            }
            try {
                formulas->computeFormula(formula);
            } catch (const std::domain_error& error) {
                report(owner + " has the formula \"" + formula +
                       "\", which cannot be evaluated: " + error.what());
            }
        };
        for (const auto& [name, plant] : plants_.getAll()) {
            require(plant.jerkUpSpeed, "Plant " + name);
            require(plant.jerkDownSpeed, "Plant " + name);
        }
        // Paid bonuses are included here, although checkInsects does not walk them, so their
        // flight times and respawn delays are evaluated too.
        for (const InsectType type : {InsectType::Usual, InsectType::Agressive,
                                      InsectType::FreeBonus, InsectType::PaidBonus}) {
            for (const InsectSettings& insect : insects_.getInsectsSettings(type)) {
                const std::string owner = "Insect " + *insect.name;
                for (const StringInterval* interval : {&insect.flyTime, &insect.respawnDelay}) {
                    require(interval->min, owner);
                    require(interval->max, owner);
                }
            }
        }
        for (const LevelData& level : levels_.getLevels()) {
            const std::string owner = "Level " + std::to_string(level.level);
            for (const AvailableInsectData& insect : level.availableInsects) {
                require(insect.respawnSize, owner);
            }
            for (const auto& [type, timer] : level.respawnSettings.getTimers()) {
                require(timer.min, owner);
                require(timer.max, owner);
            }
            // Each type has a list of probabilities, and each entry is a formula of its own, so
            // one bad entry does not hide the next.
            for (const auto& [type, probabilities] : level.respawnSettings.getProbabilities()) {
                for (const std::string& probability : probabilities) {
                    require(probability, owner);
                }
            }
        }
        // Drops the variables added above, so that none of these values outlives the check.
        FormulaManager::resetInstance();
    }

    // Gathers the names of all frames first and then asks for each picture the records need. It
    // uses levels_ and map_ as earlier checks left them, so it has to come after checkLevels and
    // checkMap.
    void checkSpriteFrames() {
        const std::set<std::string> frames = readSpriteFrames();
        const auto require = [&](const std::string& frame, const std::string& owner) {
            if (!frames.contains(frame)) {
                report(owner + " needs the missing sprite frame " + frame);
            }
        };
        // A background is named without its ending and made of three pictures: "jungle" needs
        // jungle1.png, jungle2.png and jungle3.png.
        const auto requireBackground = [&](const std::string& name, const std::string& owner) {
            for (const char* picture : {"1.png", "2.png", "3.png"}) {
                require(name + picture, owner);
            }
        };
        requireBackground(kDefaultBackground, "The home screen");
        if (insectsRead_) {
            // The frame names use the lower-cased insect name: Colibri needs icon_colibri.png,
            // icon_colibri_hold.png and white_colibri.png.
            for (const std::string& name : insects_.getAllInsectsNames()) {
                const std::string owner = "Insect " + name;
                require("icon_" + lowerCase(name) + ".png", owner);
                require("icon_" + lowerCase(name) + "_hold.png", owner);
                require("white_" + lowerCase(name) + ".png", owner);
            }
            require(std::string("icon_") + kSafeWaspName + ".png", "The collection");
            require(std::string("icon_") + kSafeWaspName + "_hold.png", "The collection");
            require(kWaspRevealIcon, "The shop");
        }
        // A level tip whose text names a picture shows that sprite frame instead of the text.
        if (const auto popups = read("Popups.data", rapidjson::kArrayType)) {
            for (const auto& popup : json::asArray(*popups).GetArray()) {
                const std::string owner =
                    "The tip of level " + std::to_string(json::getInt(popup, "Level"));
                for (const char* language : {"Text_EN", "Text_RU"}) {
                    const std::string text = json::getString(popup, language);
                    // The whole text is taken as the frame name, not just the part around ".png".
                    // Each language is tested by itself, so one may show a picture while the other
                    // shows words.
                    if (text.find(".png") != std::string::npos) {
                        require(text, owner);
                    }
                }
            }
        }
        require(kLevelFlowerFrame, "The level map");
        for (const LevelData& level : levels_.getLevels()) {
            requireBackground(level.background, "Level " + std::to_string(level.level));
        }
        for (const auto& [number, block] : map_.getBlocks()) {
            const std::string owner = "Map block " + std::to_string(number);
            // The flags say whether the block has a cloud or an island at all; without this test,
            // a block that has none would be asked for its picture.
            if (block.hasCloud) {
                require(block.cloud.file, owner);
            }
            if (block.hasIsland) {
                require(block.island.file, owner);
            }
            for (const auto& object : block.objects) {
                require(object->file, owner);
            }
        }
    }

    // In the order the checks found them, which is also the order they are printed in.
    std::vector<std::string> problems_;
    MapData map_;
    // Keyed by the name inside the pattern's document. Where a name is repeated, the first pattern
    // loaded is the one held.
    std::map<std::string, FlyPattern> patterns_;
    InsectsSettings insects_;
    InsectsGradesData grades_;
    PlantsSettings plants_;
    LevelsData levels_;
    // These two flags stay false when the file could not be read. Test them before reporting a
    // name as unknown.
    bool insectsRead_ = false;
    bool plantsRead_ = false;
};

}  // namespace

// Sets global state for the length of the check and undoes the sink, the listener and the cache
// before returning, so two checks must not run at the same time.
std::vector<std::string> checkContentFolder(const std::string& folder) {
    // Replaces the search paths, so that "Settings/", "Animations/" and "Sounds/" are looked for
    // in this folder and a file missing there is not found elsewhere.
    ve::FileUtils::getInstance()->setSearchPaths({folder});
    const auto previousSink = ve::Log::setSink(std::make_shared<DiscardingSink>());
    // Has to be in place before the records load, since that is when animations are asked for.
    Cache::setAssets(std::make_shared<ExistingAssets>());
    // Leaves of the wrong type, as the game's readers meet them, each once.
    std::vector<std::string> wrongLeaves;
    // The listener holds a reference to the local list, so it must be removed before this function
    // returns. It is installed before the checks start, so that leaves met in any of them are
    // caught.
    json::setWrongLeafListener([&wrongLeaves](const std::string& file, const std::string& leaf,
                                              const char* expected) {
        const std::string problem = "Settings/" + file + ": \"" + leaf + "\" is not " + expected;
        // A leaf can be met more than once, for instance when a file is read by two checks or the
        // same member is wrong in many elements. The finished text is compared, so repeats with
        // the same file, leaf and expected type become one line.
        if (std::find(wrongLeaves.begin(), wrongLeaves.end(), problem) == wrongLeaves.end()) {
            wrongLeaves.push_back(problem);
        }
    });
    // The temporary object is destroyed at the end of this statement, so its records are gone
    // before the cache is reset below.
    std::vector<std::string> problems = ContentCheck().run();
    json::setWrongLeafListener(nullptr);
    json::endFileReport();
    problems.insert(problems.end(), wrongLeaves.begin(), wrongLeaves.end());
    Cache::reset();
    ve::Log::setSink(previousSink);
    return problems;
}

// Expects the folder as the single argument. Returns 0 when no problem is found, 1 when there are
// problems or the folder has no Settings, and 2 for wrong usage, so a script can tell bad data
// from a bad call.
int runCheck(const std::vector<std::string>& arguments) {
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: velmora-data check FOLDER\n");
        return 2;
    }
    // With an error_code, is_directory returns false for a path that is missing or cannot be read
    // instead of throwing, so both end in the message below.
    std::error_code error;
    if (!std::filesystem::is_directory(arguments[0] + "/Settings", error)) {
        std::fprintf(stderr, "%s holds no Settings folder\n", arguments[0].c_str());
        return 1;
    }
    const std::vector<std::string> problems = checkContentFolder(arguments[0]);
    // Problems go to standard output, one to a line with the count last, while usage and folder
    // errors go to standard error.
    for (const std::string& problem : problems) {
        std::printf("%s\n", problem.c_str());
    }
    std::printf("%zu problem%s\n", problems.size(), problems.size() == 1 ? "" : "s");
    return problems.empty() ? 0 : 1;
}
