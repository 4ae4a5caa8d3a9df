/*
 * Holds the game's settings in one process-wide store, filled by the preload and update methods
 * and read through the getters. Sprite sheets, frames and animations go through a replaceable
 * CacheAssets object instead, and two callbacks supply the player's insect grade and the session's
 * mode. The loaders depend on each other through the store: levels need insects and plants first,
 * animations and sounds need the other settings first. Getters that return pointers give the
 * store's own members, so a reload or reset() changes what callers see behind them.
 */
#include "game/data/Cache.h"

#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/SpriteFrame.h"
#include "game/data/JsonParser.h"
#include "game/data/Settings.h"
#include "game/data/records/Animations.h"

namespace {

constexpr const char* kTag = "Cache";

// All loaded settings in one object, so that reset() can drop them by assigning a fresh Store.
// currentLevelData is a copy of one level: reloading the levels leaves it as it was until
// setCurrentLevel() is called again.
struct Store {
    std::map<std::string, std::unique_ptr<FlyPattern>> patterns;
    std::map<std::string, CacheAssets::AnimationAsset> animations;
    LevelsData levelsData;
    LevelData currentLevelData;
    InsectsGradesData insectsGradesData;
    PlantsSettings plantsSettings;
    InsectsSettings insectsSettings;
    CasesSettings casesSettings;
    ParallaxData parallaxData;
    MapData mapData;
    PopupsData popupsData;
    DataDescriptions dataDescriptions;
    SplashScreensData splashScreensData;
    OtherSettings otherSettings;
    BuffsRespawnSettings buffsRespawnSettings;
    bool otherSettingsLoaded = false;
    bool casesSettingsLoaded = false;
};

// A function-local static is built on first use, so the store is ready even for a caller that runs
// during static initialization.
Store& store() {
    static Store instance;
    return instance;
}

// The slot holds an object from the start, and setAssets() swaps null for a default one, so
// assets() can dereference it unchecked.
std::shared_ptr<CacheAssets>& assetsSlot() {
    static std::shared_ptr<CacheAssets> assets = std::make_shared<CacheAssets>();
    return assets;
}

// Empty until setPlayerInsectGrade() is called; the grade then counts as 1.
std::function<unsigned(const std::string&)>& playerInsectGrade() {
    static std::function<unsigned(const std::string&)> grade;
    return grade;
}

// Empty until setSessionLevelMode() is called; the level mode's grade cap then applies.
std::function<bool()>& sessionLevelMode() {
    static std::function<bool()> levelMode;
    return levelMode;
}

// Logs "PRELOAD <words> - begin" and "- end" around a loading operation.
class PreloadLog {
public:
    // The end line comes from the destructor, so it is logged on early returns too. The pointer is
    // kept without copying the text, so `words` must outlive the object; string literals do.
    explicit PreloadLog(const char* words) : words_(words) {
        ve::Log::info(kTag, "PRELOAD %s - begin", words_);
    }
    ~PreloadLog() { ve::Log::info(kTag, "PRELOAD %s - end", words_); }
    PreloadLog(const PreloadLog&) = delete;
    PreloadLog& operator=(const PreloadLog&) = delete;

private:
    const char* words_;
};

// One shared default record with static lifetime, so callers may keep the pointer.
const InsectBasicGradeData* zeroGrade() {
    static const InsectBasicGradeData zero;
    return &zero;
}

// Joins a level with the settings of its insects and its plant, which must be in the store
// already. An insect that is not known there is logged and left out, and the rest of the level is
// still completed.
void completeLevel(LevelData& level) {
    ve::Log::info(kTag, "PRELOAD level data second block %d - begin",
                  static_cast<int>(level.level));
    const InsectsSettings& known = store().insectsSettings;
    for (const AvailableInsectData& insect : level.availableInsects) {
        const InsectSettings* settings = insect.findSettings(known);
        if (settings == nullptr) {
            ve::Log::warning(kTag, "Level %d names the unknown insect %s (subtype %u)",
                             static_cast<int>(level.level), insect.name.c_str(), insect.subtype);
            continue;
        }
        level.insectsSettings.addInsectSettings(*settings);
    }
    level.plantSettings = store().plantsSettings.getPlantSettings(level.plant);
    ve::Log::info(kTag, "PRELOAD level data second block %d - end", static_cast<int>(level.level));
}

}  // namespace

void Cache::preloadInsectsSettings() {
    PreloadLog log("insects settings");
    // A fresh object is filled and then moved into the store, so insects from an earlier load do
    // not mix with the new ones. The address given out by getInsectsSettings() stays the same.
    InsectsSettings settings;
    settings.initWithFile("Insects.data");
    store().insectsSettings = std::move(settings);
}

void Cache::preloadPlantsSettings() {
    PreloadLog log("plants");
    store().plantsSettings.initWithFile("Plants.data");
}

void Cache::preloadLevelsData() {
    PreloadLog log("levels data");
    store().levelsData.preload();
    for (LevelData& level : store().levelsData.getLevels()) {
        completeLevel(level);
    }
}

void Cache::updatePatternsData() {
    PreloadLog log("patterns");
    auto& patterns = store().patterns;
    // Cleared before the list is read: if the list cannot be parsed, no patterns remain rather
    // than the old ones. A single bad pattern file is skipped and the others still load.
    patterns.clear();
    const auto list = JsonParser::parseSettings("FlyPatterns.data", rapidjson::kArrayType);
    if (!list) {
        return;
    }
    for (const auto& fileName : json::asArray(*list).GetArray()) {
        const std::string name = json::asString(fileName);
        const auto document = JsonParser::parseSettings(name, rapidjson::kObjectType);
        if (!document) {
            continue;
        }
        auto pattern = std::make_unique<FlyPattern>(*document);
        // Copied before the move, because emplace() may leave `pattern` empty even when it inserts
        // nothing, and both the key and the warning need the name.
        const std::string patternName = *pattern->name;
        if (!patterns.emplace(patternName, std::move(pattern)).second) {
            ve::Log::warning(kTag, "Pattern %s of %s is loaded already; the first one stays",
                             patternName.c_str(), name.c_str());
        }
    }
}

void Cache::initBuffsRespawnSettings() {
    PreloadLog log("buffs");
    const auto document =
        JsonParser::parseSettings("BuffsRespawnSettings.data", rapidjson::kArrayType);
    store().buffsRespawnSettings =
        document ? BuffsRespawnSettings(*document) : BuffsRespawnSettings();
}

// Prefetching and loading both walk this list, so the sheets decoded ahead are the same ones that
// are added later.
const std::vector<std::string>& Cache::atlasNames() {
    static const std::vector<std::string> names = {
        "ui_new-0.plist",     "ui_new-1.plist",      "ui_new-2.plist",      "pure_effect.plist",
        "buffs.plist",        "cloud.plist",         "white_insects.plist", "lampMask.plist",
        "blackout_new.plist", "jungle_fiveth.plist", "map.plist",           "map-0.plist",
        "map-1.plist",        "map-2.plist",         "comix.plist",         "backgrounds-0.plist",
        "icons-0.plist",      "icons-1.plist",
    };
    return names;
}

void Cache::updateAtlases() {
    PreloadLog log("atlases");
    for (const std::string& sheet : atlasNames()) {
        loadAtlas(sheet);
    }
}

void Cache::updateInsectsGrades() {
    // In sprint mode the grades already in the store are left untouched.
    if (Settings::isSprintMode()) {
        return;
    }
    PreloadLog log("grades");
    store().insectsGradesData = InsectsGradesData();
    store().insectsGradesData.preload();
}

void Cache::updateOtherSettings() {
    PreloadLog log("other settings");
    const auto document = JsonParser::parseSettings("OtherSettings.data", rapidjson::kObjectType);
    const OtherSettings settings = document ? OtherSettings(*document) : OtherSettings();
    store().otherSettings = settings;
    // Without the file the store holds default settings; this flag is how hasOtherSettings() tells
    // them from loaded ones.
    store().otherSettingsLoaded = document != nullptr;
}

void Cache::preloadSplashScreensData() {
    PreloadLog log("splash screens data");
    store().splashScreensData.preload();
}

void Cache::preloadCasesSettings() {
    PreloadLog log("cases settings");
    store().casesSettingsLoaded = store().casesSettings.preload();
}

void Cache::preloadAnimations() {
    PreloadLog log("animations");
    // This name comes from the other settings, so updateOtherSettings() must run first. The
    // results of the calls are ignored: an animation that fails is logged and the next one is
    // tried.
    preloadAnimation(store().otherSettings.insectDieAnimationFileName);
    for (const char* name : {"bee_die.gaf", "bonus_die.gaf", "fly_die.gaf", "wasp2.gaf"}) {
        preloadAnimation(name);
    }
    for (const char* name :
         {Animations::SNOWFLAKE_BIG, Animations::SNOWFLAKE_SMALL, Animations::SMOKE,
          Animations::NITRO, Animations::ADD_NECTAR, Animations::ARMOR_APPEAR, Animations::LAMP,
          Animations::HEART, Animations::HEART_LITTLE}) {
        preloadAnimation(name);
    }
}

void Cache::preloadParallaxData() {
    PreloadLog log("parallax");
    store().parallaxData = ParallaxData();
    store().parallaxData.preload();
}

void Cache::preloadDescriptions() {
    PreloadLog log("descriptions");
    store().dataDescriptions.preload();
}

void Cache::preloadPopupsData() {
    PreloadLog log("popups");
    store().popupsData.preload();
}

void Cache::preloadMapData() {
    PreloadLog log("map");
    store().mapData.preload();
}

void Cache::preloadSounds() {
    PreloadLog log("sounds");
    // Passes the stored string itself, which preloadSound() rewrites, so getOtherSettings()
    // afterwards returns the sound with its folder.
    preloadSound(store().otherSettings.buttonsSoundFile);
}

void Cache::updateSettingsData() {
    Settings::Create(nullptr);
}

// Sheets with "icons" or "lampMask" anywhere in the name are shared by all resolution classes and
// lie directly in the textures folder. With class "HD", "map.plist" becomes "HD/map.plist" under
// that folder, while "icons-0.plist" gets no class folder.
std::string Cache::atlasPath(const std::string& name, const std::string& resType) {
    if (name.find("icons") != std::string::npos || name.find("lampMask") != std::string::npos) {
        return Settings::TexturesPath + name;
    }
    return Settings::TexturesPath + resType + "/" + name;
}

void Cache::prefetchAtlases() {
    std::vector<std::string> sheets;
    for (const std::string& name : atlasNames()) {
        // The path must be built just as in loadAtlas(), so that both name the same file.
        sheets.push_back(atlasPath(name));
    }
    assets().prefetchSpriteSheets(sheets);
}

void Cache::loadAtlas(std::string name) {
    ve::Log::info(kTag, "PRELOAD atlas %s - begin", name.c_str());
    assets().addSpriteFramesWithFile(atlasPath(name));
    ve::Log::info(kTag, "PRELOAD atlas %s - end", name.c_str());
}

// Returns true when the animation is in the store afterwards, whether loaded now or earlier. The
// key is the bare file name, not the path, and getAnimationAtlas() looks it up the same way.
// Failures are not remembered, so a later call tries the file again.
bool Cache::preloadAnimation(const std::string& name) {
    auto& animations = store().animations;
    if (name.empty()) {
        ve::Log::warning(kTag, "An animation without a file name is skipped");
        return false;
    }
    if (animations.contains(name)) {
        return true;
    }
    ve::Log::info(kTag, "PRELOAD animation %s - begin", name.c_str());
    const std::string path = Settings::AnimationPath + name;
    if (!ve::FileUtils::getInstance()->isFileExist(path)) {
        ve::Log::info(kTag, "PRELOAD animation %s - end file not", name.c_str());
        ve::Log::warning(kTag, "Animation file %s is missing", path.c_str());
        return false;
    }
    // The inverse of the resolution factor: factor 4 gives 0.25, factor 1 gives 1.
    const float scale = 1.0f / Settings::resFactor;
    CacheAssets::AnimationAsset asset = assets().loadAnimation(path, scale);
    if (!asset) {
        ve::Log::warning(kTag, "Animation %s could not be loaded", path.c_str());
        return false;
    }
    animations.emplace(name, std::move(asset));
    ve::Log::info(kTag, "PRELOAD animation %s - end", name.c_str());
    return true;
}

// `name` is both input and output: "click.mp3" comes back as "Sounds/click.mp3". The folder is put
// in front on each call, so the string must hold the bare name again before another one;
// updateOtherSettings() restores it for the button sound.
void Cache::preloadSound(std::string& name) {
    if (name.empty()) {
        return;
    }
    ve::Log::info(kTag, "PRELOAD atlas %s - begin", name.c_str());
    name = "Sounds/" + name;
    ve::AudioEngine::preload(name);
    ve::Log::info(kTag, "PRELOAD atlas %s - end", name.c_str());
}

// Returns a copy, so changes to it reach neither the store nor the current level. An unknown
// number gives a default LevelData, after a warning.
LevelData Cache::getLevelData(unsigned level) {
    if (const LevelData* found = store().levelsData.find(level)) {
        return *found;
    }
    ve::Log::warning(kTag, "Level %u is not in Levels.data", level);
    return LevelData();
}

// Copies the level into the store's current one and returns a pointer to that copy; edits through
// it do not alter the list of levels. For an unknown number the previous level stays, and the
// pointer returned is to that one, not null.
LevelData* Cache::setCurrentLevel(const unsigned& level) {
    if (const LevelData* found = store().levelsData.find(level)) {
        store().currentLevelData = *found;
    } else {
        ve::Log::warning(kTag, "Level %u is not in Levels.data; the current level stays %u", level,
                         store().currentLevelData.level);
    }
    return &store().currentLevelData;
}

const LevelData* Cache::getCurrentLevelDataConst() {
    return &store().currentLevelData;
}

unsigned Cache::getCurrentLevel() {
    return store().currentLevelData.level;
}

unsigned Cache::getMaxLevel() {
    return store().levelsData.getMaxLevel();
}

OtherSettings Cache::getOtherSettings() {
    return store().otherSettings;
}

BuffsRespawnSettings Cache::getBuffsRespawnSettings() {
    return store().buffsRespawnSettings;
}

PlantSett Cache::getPlantSettings(const std::string& name) {
    return store().plantsSettings.getPlantSettings(name);
}

// Returns a copy of the pattern. An empty pattern may also mean that the name is unknown;
// hasPattern() tells the two apart.
FlyPattern Cache::getPattern(std::string name) {
    const auto found = store().patterns.find(name);
    if (found == store().patterns.end()) {
        ve::Log::warning(kTag, "Pattern %s was not loaded; an empty pattern is used", name.c_str());
        return FlyPattern();
    }
    return *found->second;
}

bool Cache::hasPattern(const std::string& name) {
    return store().patterns.contains(name);
}

const std::map<std::string, std::unique_ptr<FlyPattern>>& Cache::getPatterns() {
    return store().patterns;
}

CacheAssets::AnimationAsset Cache::getAnimationAtlas(std::string name) {
    const auto found = store().animations.find(name);
    // The handle is copied, so the caller shares the asset with the store; a name that was not
    // loaded gives an empty handle.
    return found == store().animations.end() ? nullptr : found->second;
}

InsectsSettings* Cache::getInsectsSettings() {
    return &store().insectsSettings;
}

InsectsGradesData* Cache::getInsectsGradesData() {
    return &store().insectsGradesData;
}

// Does not return null: a missing insect or grade gives the shared zero record, so callers can
// read it directly.
const InsectBasicGradeData* Cache::getInsectGradeData(const std::string& name,
                                                      const unsigned& grade) {
    if (const InsectBasicGradeData* found = store().insectsGradesData.getGradeConst(name, grade)) {
        return found;
    }
    ve::Log::warning(kTag, "Insect %s has no grade %u; it is worth nothing", name.c_str(), grade);
    return zeroGrade();
}

// Takes the lowest of the player's grade, the current level's cap for the mode and the insect's
// highest grade, then raises it to at least 1. With player grade 5, cap 3 and highest grade 4 the
// result is grade 3; with highest grade 2 it is 2. A highest grade of 0 leads to a lookup of grade
// 1, which falls back to the zero record if there is none.
const InsectBasicGradeData* Cache::getInsectCurrentGradeData(const std::string& name) {
    const auto& grade = playerInsectGrade();
    const long long playerGrade = grade ? grade(name) : 1;
    const LevelData& level = store().currentLevelData;
    const auto& levelMode = sessionLevelMode();
    const long long cap = !levelMode || levelMode() ? level.maxInsectsGradeLevelMode
                                                    : level.maxInsectsGradeSprintMode;
    const long long maxGrade = store().insectsGradesData.getMaxGrade(name);
    long long chosen = std::min(playerGrade, cap);
    if (chosen > maxGrade) {
        chosen = maxGrade;
    }
    if (chosen < 1) {
        chosen = 1;
    }
    return getInsectGradeData(name, static_cast<unsigned>(chosen));
}

// In level mode the pointer is into the current level, so setCurrentLevel() changes the list
// behind it; otherwise it is the fixed sprint list.
const std::vector<StartInsectData>* Cache::getStartCurrentInsects() {
    if (Settings::isLevelMode()) {
        return &store().currentLevelData.startInsects;
    }
    return &DebugSprintModeSettings::startInsects;
}

bool Cache::hasOtherSettings() {
    return store().otherSettingsLoaded;
}

bool Cache::hasCasesSettings() {
    return store().casesSettingsLoaded;
}

const CasesSettings* Cache::getCasesSettings() {
    return &store().casesSettings;
}
const MapData* Cache::getMapData() {
    return &store().mapData;
}
const PopupsData* Cache::getPopupsData() {
    return &store().popupsData;
}
const DataDescriptions* Cache::getDescriptionsData() {
    return &store().dataDescriptions;
}
const SplashScreensData* Cache::getSplashScreensData() {
    return &store().splashScreensData;
}
const ParallaxData* Cache::getParallaxData() {
    return &store().parallaxData;
}

ve::SpriteFrame* Cache::getBackground(const std::string& name, const BackgroundType& type) {
    const int index = static_cast<int>(type);
    // The three background types are 0 to 2 and their frames are numbered from 1: "jungle" with
    // type 1 is "jungle2.png". Other values give null.
    if (index < 0 || index > 2) {
        return nullptr;
    }
    return assets().getSpriteFrame(name + std::to_string(index + 1) + ".png");
}

ve::SpriteFrame* Cache::getCurrentBackground(const BackgroundType& type) {
    // Outside level mode the current level is not consulted and the background is always "jungle".
    return getBackground(Settings::isLevelMode() ? store().currentLevelData.background : "jungle",
                         type);
}

ve::SpriteFrame* Cache::getSpriteFrame(std::string name) {
    // The extension is added here, so callers pass the bare name; getSpriteFrameSize() instead
    // expects the full frame name.
    return assets().getSpriteFrame(name + ".png");
}

std::optional<MapFrameSize> Cache::getSpriteFrameSize(const std::string& name) {
    const ve::SpriteFrame* frame = assets().getSpriteFrame(name);
    if (frame == nullptr) {
        return std::nullopt;
    }
    return MapFrameSize{frame->getOriginalSize().width, frame->getOriginalSize().height};
}

void Cache::setAssets(std::shared_ptr<CacheAssets> assets) {
    // Null restores the default implementation, which reset() relies on.
    assetsSlot() = assets ? std::move(assets) : std::make_shared<CacheAssets>();
}

CacheAssets& Cache::assets() {
    return *assetsSlot();
}

void Cache::setPlayerInsectGrade(std::function<unsigned(const std::string&)> grade) {
    playerInsectGrade() = std::move(grade);
}

void Cache::setSessionLevelMode(std::function<bool()> levelMode) {
    sessionLevelMode() = std::move(levelMode);
}

void Cache::reset() {
    // The store goes first, so its animation handles have let go of their assets before the pool
    // is drained. The callbacks are emptied last, which brings back grade 1 and the level mode's
    // cap.
    store() = Store();
    // The loaded GAF assets were autoreleased once; a test ends its case with the drain the
    // director would have run.
    ve::AutoreleasePool::getInstance()->clear();
    setAssets(nullptr);
    playerInsectGrade() = nullptr;
    sessionLevelMode() = nullptr;
}
