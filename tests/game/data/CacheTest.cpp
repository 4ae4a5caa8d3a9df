/*
 * Exercises the static Cache store on settings files that each test writes into a temporary
 * folder. The fixture points FileUtils at that folder and installs RecordingAssets in place of the
 * engine's caches; a test then writes sealed files, calls a preload or update operation and reads
 * the result back through the getters, the log or the recorded calls. Cache, Settings,
 * DebugSprintModeSettings and the engine singletons are shared by the whole process, so what a
 * test changes there has to be reset or put back before the next one. Order matters between
 * operations too: insects and plants are loaded before the levels that name them, and the other
 * settings before the animations and the map that draw on them.
 */
#include "game/data/Cache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/SpriteFrame.h"
#include "game/data/Envelope.h"
#include "tests/game/DataTestSupport.h"
#include "tests/support/TestFolder.h"

namespace {

// Records what the store asks of the engine's caches.
class RecordingAssets : public CacheAssets {
public:
    void addSpriteFramesWithFile(const std::string& plistPath) override {
        // Kept in calling order, so that a test can check which sheet was asked for first.
        sheets.push_back(plistPath);
    }
    // Looks up with find, so an unknown name gives null and leaves no empty entry behind. The
    // pointer is borrowed: the map's RefPtr keeps the frame alive.
    ve::SpriteFrame* getSpriteFrame(const std::string& name) const override {
        const auto found = frames.find(name);
        return found == frames.end() ? nullptr : found->second.get();
    }
    // Succeeds for whatever path it is given and never opens the file. A null animation seen by a
    // test therefore comes from Cache deciding not to load, not from here. Paths and scales grow
    // together, so equal indexes belong to the same call.
    AnimationAsset loadAnimation(const std::string& path, float scale) override {
        loadedAnimations.push_back(path);
        scales.push_back(scale);
        return std::make_shared<int>(0);
    }
    // Registers a frame that Cache can find under this name. The rectangle and the original size
    // are both width by height, so code that measures the frame gets exactly these numbers. It
    // returns void because ASSERT_NE needs a void function to return from.
    void addFrame(const std::string& name, float width, float height) {
        if (!texture) {
            // One texture is made on the first call and shared by the later frames. It gets a size
            // but no pixels, since the tests compare frame pointers and sizes and draw nothing.
            // The release gives up the reference that came with new, which leaves the RefPtr as
            // the owner.
            texture = new ve::Texture2D();
            texture->release();  // the RefPtr keeps it
            texture->initWithData(nullptr, 256, 256, true);
        }
        frames[name] =
            ve::SpriteFrame::createWithTexture(texture.get(), ve::Rect(0, 0, width, height), false,
                                               ve::Vec2(), ve::Size(width, height));
        ASSERT_NE(frames[name].get(), nullptr);
        // Drops the pool's reference to the new frame at once instead of at the end of some later
        // cycle. This has to follow the assignment to the map: cleared earlier, the pool could
        // free the frame before a RefPtr holds it.
        ve::AutoreleasePool::getInstance()->clear();
    }

    std::vector<std::string> sheets;
    std::vector<std::string> loadedAnimations;
    std::vector<float> scales;
    std::map<std::string, ve::RefPtr<ve::SpriteFrame>> frames;
    ve::RefPtr<ve::Texture2D> texture;
};

// Fly and Beetle share fly.gaf while Wasp alone uses wasp2.gaf, so a test can provide the first
// file and leave exactly one insect without an animation. Fly is the only one with a sound.
constexpr const char* kInsects = R"([
    {"Type": "Usual", "Name": "Fly", "Subtype": 0, "GAFFile": "fly.gaf",
     "Sounds": {"Die": "fly_die.wav"}},
    {"Type": "Agressive", "Name": "Wasp", "Subtype": 0, "GAFFile": "wasp2.gaf"},
    {"Type": "Bonus", "Name": "Beetle", "Subtype": 0, "GAFFile": "fly.gaf"}])";

// Level 1 is the full record, but it lists "Moth", which kInsects does not define. Level 2 names a
// plant that is not in the plants file, and level 3 has no background. Neither of those two sets a
// grade cap. Tests rely on these gaps, so filling one in changes what they check.
constexpr const char* kLevels = R"([
    {"Level": 1, "Plant": "Plant1", "Background": "jungle", "MaxInsectsGradeLevelMode": 3,
     "MaxInsectsGradeSprintMode": 2,
     "AvailableInsects": [{"Name": "Fly"}, {"Name": "Beetle", "Paid": true},
                          {"Name": "Moth"}, {"Name": "Wasp"}],
     "StartInsects": [{"Order": 1, "Name": "Fly"}],
     "RespawnSettings": {"ProbabilityRespawnNewInsect": {"PaidBonuses": ["0.5"],
                                                         "AgressiveInsects": ["1"]}}},
    {"Level": 2, "Plant": "Nowhere", "Background": "desert"},
    {"Level": 3, "Plant": "Plant1"}])";

class CacheTest : public test_support::FolderTest {
protected:
    // Resets come first, so the search path and the assets are set on fresh state. Resetting
    // FileUtils after setSearchPaths would lose the temporary folder.
    void SetUp() override {
        Cache::reset();
        ve::FileUtils::resetInstance();
        ve::AudioEngine::resetInstance();
        std::filesystem::create_directories(folder_ / "Settings");
        std::filesystem::create_directories(folder_ / "Animations");
        ve::FileUtils::getInstance()->setSearchPaths({folder_.string()});
        assets_ = std::make_shared<RecordingAssets>();
        Cache::setAssets(assets_);
        // Saved because some tests overwrite these static settings; TearDown puts them back even
        // when an assertion ends a test early.
        resType_ = Settings::resType;
        resFactor_ = Settings::resFactor;
    }
    void TearDown() override {
        Settings::resType = resType_;
        Settings::resFactor = resFactor_;
        Cache::reset();
        ve::AudioEngine::resetInstance();
        ve::FileUtils::resetInstance();
    }

    // Seals the text with the default key, the form in which Cache reads its settings files.
    void putSettings(const std::string& name, const std::string& json) const {
        put("Settings/" + name, envelope::seal(json));
    }
    // Only the file's presence matters. The content is arbitrary, as RecordingAssets does not read
    // it.
    void putAnimation(const std::string& name) const { put("Animations/" + name, "timeline"); }
    // Writes all three files and then loads them with the levels last, because a level's record
    // carries the settings of the insects and the plant it names.
    void loadInsectsPlantsAndLevels() const {
        putSettings("Insects.data", kInsects);
        putSettings("Plants.data", R"([{"Name": "Plant1", "JerkSpeed": 2}])");
        putSettings("Levels.data", kLevels);
        Cache::preloadInsectsSettings();
        Cache::preloadPlantsSettings();
        Cache::preloadLevelsData();
    }

    std::shared_ptr<RecordingAssets> assets_;
    std::string resType_;
    float resFactor_ = 1;
};

TEST_F(CacheTest, LevelsAreCompletedWithTheirInsectsAndPlant) {
    // Opened before loading, since the lines checked below are written while the levels are read.
    ve::ScopedLogCapture log;
    loadInsectsPlantsAndLevels();
    const LevelData first = Cache::getLevelData(1);
    EXPECT_NE(first.insectsSettings.getInsectSettings("Fly", 0), nullptr);
    // The insects file calls Beetle just "Bonus". The "Paid" flag in the level's list is what
    // makes it findable as a PaidBonus.
    EXPECT_NE(first.insectsSettings.getInsectSettings(InsectType::PaidBonus, "Beetle", 0), nullptr);
    EXPECT_EQ(first.insectsSettings.getAllInsectsNames(),
              (std::vector<std::string>{"Fly", "Beetle", "Wasp"}));  // "Moth" is skipped
    EXPECT_TRUE(log.contains("Moth"));
    EXPECT_FLOAT_EQ(first.plantSettings.jerkSpeed, 2.0f);
    EXPECT_EQ(*Cache::getLevelData(2).plantSettings.name, "");  // unknown plant: default
    EXPECT_TRUE(log.contains("PRELOAD level data second block 1 - begin"));
    EXPECT_TRUE(log.contains("PRELOAD levels data - end"));
    // The highest level number in the file, here 3.
    EXPECT_EQ(Cache::getMaxLevel(), 3u);
    // An unknown level gives a default record with level 0, so a caller can tell it from a real
    // one by that field.
    EXPECT_EQ(Cache::getLevelData(9).level, 0u);
}

// Compares addresses as well as contents. The current level lives in one record that
// setCurrentLevel refills, so a pointer taken before any level is chosen later shows "desert" for
// level 2 and stays usable after level 3. Code that holds such a pointer sees the new level
// without asking again.
TEST_F(CacheTest, CurrentLevel) {
    loadInsectsPlantsAndLevels();
    EXPECT_EQ(Cache::getCurrentLevel(), 0u);
    const LevelData* current = Cache::getCurrentLevelDataConst();
    EXPECT_EQ(Cache::setCurrentLevel(2), current);
    EXPECT_EQ(Cache::getCurrentLevel(), 2u);
    EXPECT_EQ(current->background, "desert");
    Cache::setCurrentLevel(7);  // not in the file: the current level stays
    EXPECT_EQ(Cache::getCurrentLevel(), 2u);
    EXPECT_EQ(Cache::setCurrentLevel(3)->level, 3u);
    EXPECT_EQ(Cache::getCurrentLevelDataConst(), current);  // pointers stay valid
    // Taken while level 3 is current, which has no start insects. After the switch to level 1 the
    // same vector holds its one entry, Fly.
    const std::vector<StartInsectData>* start = Cache::getStartCurrentInsects();
    Cache::setCurrentLevel(1);
    EXPECT_EQ(Cache::getStartCurrentInsects(), start);
    ASSERT_EQ(start->size(), 1u);
    EXPECT_EQ(*(*start)[0].name, "Fly");
}

// Sets up each source that sprint mode must override: a level with its own background, and a
// grades file with a real grade for Fly. With debugMode at 0 the start insects come from
// DebugSprintModeSettings, the background is the jungle although level 2 is "desert", and the
// grades stay unread.
TEST_F(CacheTest, SprintModeTakesTheDevelopersStartInsectsTheJungleAndNoGrades) {
    loadInsectsPlantsAndLevels();
    putSettings("InsectsGrades.data", R"([{"Insect": "Fly", "Grades": [{"Grade": 1}]}])");
    assets_->addFrame("jungle1.png", 10, 10);
    Cache::setCurrentLevel(2);  // "desert"
    // The results are collected into locals and the switches are put back before the first
    // assertion. An ASSERT returns from the test at once, which would otherwise leave debugMode at
    // 0 for the tests that follow.
    const int mode = Settings::debugMode;
    Settings::debugMode = 0;
    DebugSprintModeSettings::startInsects.emplace_back(
        data_test::parse(R"({"Order": 1, "Name": "Bee"})"));
    const std::vector<StartInsectData>* start = Cache::getStartCurrentInsects();
    const ve::SpriteFrame* background = Cache::getCurrentBackground(BackgroundType::First);
    // Opened just before the update, so a "PRELOAD grades" line could only come from that call.
    ve::ScopedLogCapture log;
    Cache::updateInsectsGrades();
    const bool gradesLogged = log.contains("PRELOAD grades");
    const unsigned flyGrades = Cache::getInsectsGradesData()->getMaxGrade("Fly");
    Settings::debugMode = mode;
    DebugSprintModeSettings::resetSwitches();
    // Only the address is compared, because resetSwitches has already run and the vector's
    // contents may have changed.
    ASSERT_EQ(start, &DebugSprintModeSettings::startInsects);
    EXPECT_EQ(background, assets_->frames.at("jungle1.png").get());
    EXPECT_FALSE(gradesLogged);
    EXPECT_EQ(flyGrades, 0u);
    // With debugMode restored, the start insects come from the current level again.
    EXPECT_EQ(Cache::getStartCurrentInsects(), &Cache::getCurrentLevelDataConst()->startInsects);
}

// The grade used is the player's grade, lowered to the level's cap and then raised to at least 1.
// On level 1 in level mode, grade 5 with cap 3 gives grade 3 and 30 calories; grade 2 stays 2 and
// gives 20; grade 0 becomes 1 and gives 10. In a replay the cap is 2, so grade 5 gives 20. Levels
// 2 and 3 have no cap fields and give grade 1, hence 10, whatever the player's grade.
TEST_F(CacheTest, TheCurrentGradeIsCappedByTheLevelAndKeptWithinTheInsectsGrades) {
    loadInsectsPlantsAndLevels();
    putSettings("InsectsGrades.data", R"([{"Insect": "Fly", "Grades": [
        {"Grade": 1, "Calories": 10}, {"Grade": 2, "Calories": 20}, {"Grade": 3, "Calories": 30},
        {"Grade": 4, "Calories": 40}, {"Grade": 5, "Calories": 50}]}])");
    Cache::updateInsectsGrades();
    unsigned playerGrade = 5;
    // The callback captures the local by reference, so each row changes the answer by assigning
    // playerGrade. Neither callback may be called once this test has returned.
    Cache::setPlayerInsectGrade([&playerGrade](const std::string&) { return playerGrade; });
    bool levelMode = true;
    const struct {
        unsigned level;  // level 1 caps at 3 in level mode and 2 in a replay, level 2 has no cap
        unsigned playerGrade;
        bool levelMode;
        float calories;
    } table[] = {{1, 5, true, 30},  {1, 2, true, 20}, {1, 0, true, 10}, {1, 5, false, 20},
                 {1, 1, false, 10}, {2, 5, true, 10}, {3, 4, true, 10}};
    for (const auto& row : table) {
        Cache::setCurrentLevel(row.level);
        playerGrade = row.playerGrade;
        levelMode = row.levelMode;
        Cache::setSessionLevelMode([&levelMode] { return levelMode; });
        const InsectBasicGradeData* grade = Cache::getInsectCurrentGradeData("Fly");
        ASSERT_NE(grade, nullptr);
        EXPECT_FLOAT_EQ(grade->calories, row.calories)
            << "level " << row.level << " grade " << row.playerGrade << " " << row.levelMode;
    }
    Cache::setSessionLevelMode(nullptr);  // no session: level mode's cap
    Cache::setCurrentLevel(1);
    playerGrade = 5;
    EXPECT_FLOAT_EQ(Cache::getInsectCurrentGradeData("Fly")->calories, 30);
    ve::ScopedLogCapture log;
    // An insect without grades still gets a record, with zero values and a log line naming it, so
    // callers can read the result without a null check.
    const InsectBasicGradeData* unknown = Cache::getInsectCurrentGradeData("Moth");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->calories, 0.0f);
    EXPECT_TRUE(log.contains("Moth"));
    // The same holds for a grade outside the insect's own list: Fly has grades 1 to 5, and 9 gives
    // a record with score 0.
    ASSERT_NE(Cache::getInsectGradeData("Fly", 9), nullptr);
    EXPECT_EQ(Cache::getInsectGradeData("Fly", 9)->score, 0.0f);
}

// A background's frame name is the level's background, a number from the type and ".png": "jungle"
// with Second gives "jungle2.png".
TEST_F(CacheTest, BackgroundNames) {
    loadInsectsPlantsAndLevels();
    for (const char* frame : {"jungle1.png", "jungle2.png", "jungle3.png"}) {
        assets_->addFrame(frame, 10, 10);
    }
    Cache::setCurrentLevel(1);
    EXPECT_EQ(Cache::getCurrentBackground(BackgroundType::Second),
              assets_->frames.at("jungle2.png").get());
    EXPECT_EQ(Cache::getBackground("jungle", BackgroundType::First),
              assets_->frames.at("jungle1.png").get());
    // The value 3 gives null although "jungle3.png" is registered, so a type outside the known
    // ones is not simply turned into a number in the name.
    EXPECT_EQ(Cache::getBackground("jungle", static_cast<BackgroundType>(3)), nullptr);
    // The name is given without its extension, which the lookup adds.
    EXPECT_EQ(Cache::getSpriteFrame("jungle3"), assets_->frames.at("jungle3.png").get());
    Cache::setCurrentLevel(2);
    EXPECT_EQ(Cache::getCurrentBackground(BackgroundType::Third), nullptr);  // no "desert3.png"
}

// The resolution class names the folder, so "HD" leads to "Textures/HD/". Three sheets are the
// exception and come straight from "Textures/", which leaves 15 of the 18 in the class folder.
// Adding or dropping an atlas means changing both counts.
TEST_F(CacheTest, AtlasPathsByResolutionClass) {
    Settings::resType = "HD";
    Cache::updateAtlases();
    ASSERT_EQ(assets_->sheets.size(), 18u);
    EXPECT_EQ(assets_->sheets.front(), "Textures/HD/ui_new-0.plist");
    const std::vector<std::string> fromTexturesItself = {
        "Textures/lampMask.plist", "Textures/icons-0.plist", "Textures/icons-1.plist"};
    for (const std::string& sheet : fromTexturesItself) {
        EXPECT_NE(std::find(assets_->sheets.begin(), assets_->sheets.end(), sheet),
                  assets_->sheets.end())
            << sheet;
    }
    EXPECT_NE(std::find(assets_->sheets.begin(), assets_->sheets.end(), "Textures/HD/map.plist"),
              assets_->sheets.end());
    size_t classSheets = 0;
    for (const std::string& sheet : assets_->sheets) {
        classSheets += sheet.starts_with("Textures/HD/") ? 1 : 0;
    }
    EXPECT_EQ(classSheets, 15u);
}

// Reads the name twice on purpose. If the folder were added on each read, the second would give
// "Sounds/Sounds/click.wav".
TEST_F(CacheTest, TheButtonSoundGetsItsFolderOnce) {
    putSettings("OtherSettings.data", R"({"ButtonsSoundFile": "click.wav"})");
    Cache::updateOtherSettings();
    Cache::preloadSounds();
    EXPECT_EQ(Cache::getOtherSettings().buttonsSoundFile, "Sounds/click.wav");
    EXPECT_EQ(Cache::getOtherSettings().buttonsSoundFile, "Sounds/click.wav");

    // With no sound named, the folder must not be added and nothing may be preloaded as an atlas.
    putSettings("OtherSettings.data", R"({"ButtonsSoundFile": ""})");
    Cache::updateOtherSettings();
    ve::ScopedLogCapture log;
    Cache::preloadSounds();
    EXPECT_EQ(Cache::getOtherSettings().buttonsSoundFile, "");
    EXPECT_FALSE(log.contains("PRELOAD atlas"));
}

// The log shows the path with its folder, while the stored name stays as the file gave it. The
// event key is stored in lower case: "Die" is found as "die".
TEST_F(CacheTest, InsectSoundsArePreloadedButKeepTheirBareNames) {
    ve::ScopedLogCapture log;
    putSettings("Insects.data", kInsects);
    Cache::preloadInsectsSettings();
    EXPECT_TRUE(log.contains("PRELOAD atlas Sounds/fly_die.wav - end"));
    EXPECT_EQ(Cache::getInsectsSettings()->getInsectSettings("Fly", 0)->sounds.at("die"),
              "fly_die.wav");
}

// Only wasp2.gaf is absent, so Fly and Beetle must raise no error and Wasp exactly one.
TEST_F(CacheTest, AnInsectWhoseAnimationIsMissingIsAnError) {
    putAnimation("fly.gaf");
    putSettings("Insects.data", kInsects);
    ve::ScopedLogCapture log;
    Cache::preloadInsectsSettings();
    std::vector<std::string> errors;
    for (const ve::LogLine& line : log.lines()) {
        // Filters by level and word because other lines may be logged during the same load. The
        // search is case-sensitive, so "Animation file Animations/wasp2.gaf is missing" does not
        // match; that line is checked separately below.
        if (line.level == ve::LogLevel::Error &&
            line.message.find("animation") != std::string::npos) {
            errors.push_back(line.message);
        }
    }
    EXPECT_TRUE(log.contains("Animation file Animations/wasp2.gaf is missing"));
    EXPECT_EQ(errors,
              (std::vector<std::string>{
                  "Insect Wasp has no animation: file \"wasp2.gaf\" missing or unreadable"}));
}

// The expected order shows that each file loads once. wasp2.gaf comes before heart.gaf, so
// preloadAnimations has already loaded it, and the separate request afterwards adds no second
// entry. bee_die.gaf is asked for but was not written, so it is logged and skipped.
TEST_F(CacheTest, AnimationsLoadOnceAndMissingOrUnnamedFilesAreSkipped) {
    Settings::resFactor = 2;
    putAnimation("die.gaf");
    putAnimation("wasp2.gaf");
    putAnimation("heart.gaf");
    putSettings("OtherSettings.data", R"({"InsectDieAnimationFileName": "die.gaf"})");
    // Must run before preloadAnimations, because this file is what names die.gaf.
    Cache::updateOtherSettings();
    ve::ScopedLogCapture log;
    Cache::preloadAnimations();
    Cache::preloadAnimation("wasp2.gaf");
    Cache::preloadAnimation("");
    EXPECT_EQ(assets_->loadedAnimations,
              (std::vector<std::string>{"Animations/die.gaf", "Animations/wasp2.gaf",
                                        "Animations/heart.gaf"}));
    // The scale is the inverse of resFactor: 1 / 2 = 0.5.
    EXPECT_EQ(assets_->scales, (std::vector<float>{0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(log.contains("PRELOAD animation bee_die.gaf - end file not"));
    EXPECT_TRUE(log.contains("Animation file Animations/bee_die.gaf is missing"));
    EXPECT_TRUE(log.contains("without a file name"));
    EXPECT_NE(Cache::getAnimationAtlas("wasp2.gaf"), nullptr);
    EXPECT_EQ(Cache::getAnimationAtlas("bee_die.gaf"), nullptr);
}

// a.data and b.data both define "Zigzag", and a.data is listed first, so zone 1 is kept and zone 2
// dropped. The missing file between them does not stop the list.
TEST_F(CacheTest, PatternsKeepTheFirstOfANameAndSkipUnreadableFiles) {
    putSettings("FlyPatterns.data", R"(["a.data", "missing.data", "b.data"])");
    putSettings("a.data", R"({"Name": "Zigzag", "FlyZones": [{"ZoneNumber": 1}]})");
    putSettings("b.data", R"({"Name": "Zigzag", "FlyZones": [{"ZoneNumber": 2}]})");
    Cache::updatePatternsData();
    ASSERT_EQ(Cache::getPatterns().size(), 1u);
    const FlyPattern pattern = Cache::getPattern("Zigzag");
    EXPECT_TRUE(pattern.zones->contains(1));
    // getPattern hands out a FlyPattern by value, but its copies point to the same zones, so a
    // change made through one copy would show in the others.
    EXPECT_EQ(pattern.zones.get(), Cache::getPattern("Zigzag").zones.get());  // shared cells
    ve::ScopedLogCapture log;
    const FlyPattern unknown = Cache::getPattern("Circle");
    // An unknown name gives a pattern whose zones are empty but not null, so it can be read like a
    // known one.
    EXPECT_TRUE(unknown.zones->empty());
    EXPECT_TRUE(log.contains("Circle"));
}

// No settings files are written here, so both lines have to appear even when an operation finds
// nothing to load. The words must match the log text exactly: "plants" is looked for as "PRELOAD
// plants - begin" and "PRELOAD plants - end".
TEST_F(CacheTest, EveryLoadingOperationLogsItsPreloadLines) {
    const std::pair<void (*)(), const char*> table[] = {
        {Cache::preloadInsectsSettings, "insects settings"},
        {Cache::preloadPlantsSettings, "plants"},
        {Cache::preloadLevelsData, "levels data"},
        {Cache::updatePatternsData, "patterns"},
        {Cache::initBuffsRespawnSettings, "buffs"},
        {Cache::updateAtlases, "atlases"},
        {Cache::updateInsectsGrades, "grades"},
        {Cache::updateOtherSettings, "other settings"},
        {Cache::preloadSplashScreensData, "splash screens data"},
        {Cache::preloadCasesSettings, "cases settings"},
        {Cache::preloadAnimations, "animations"},
        {Cache::preloadParallaxData, "parallax"},
        {Cache::preloadDescriptions, "descriptions"},
        {Cache::preloadPopupsData, "popups"},
        {Cache::preloadMapData, "map"},
        {Cache::preloadSounds, "sounds"},
    };
    for (const auto& [operation, words] : table) {
        // A fresh capture for each operation, so lines from an earlier one cannot satisfy the
        // check.
        ve::ScopedLogCapture log;
        operation();
        EXPECT_TRUE(log.contains("PRELOAD " + std::string(words) + " - begin")) << words;
        EXPECT_TRUE(log.contains("PRELOAD " + std::string(words) + " - end")) << words;
    }
}

// With no files in the folder, loading leaves objects that exist but are empty. The pointer
// getters are dereferenced without a check, as callers may do.
TEST_F(CacheTest, MissingFilesLeaveEmptyRecords) {
    Cache::preloadInsectsSettings();
    Cache::preloadLevelsData();
    Cache::updatePatternsData();
    Cache::initBuffsRespawnSettings();
    Cache::updateOtherSettings();
    Cache::preloadCasesSettings();
    Cache::preloadParallaxData();
    Cache::preloadMapData();
    EXPECT_TRUE(Cache::getInsectsSettings()->getAllInsectsNames().empty());
    EXPECT_EQ(Cache::getMaxLevel(), 0u);
    EXPECT_TRUE(Cache::getPatterns().empty());
    EXPECT_TRUE(Cache::getBuffsRespawnSettings().getAllowExistBuffs(BuffType::SlowMotion).empty());
    EXPECT_TRUE(Cache::getCasesSettings()->getInsectsCases().empty());
    EXPECT_TRUE(Cache::getMapData()->getBlocks().empty());
}

// The frames and the other settings have to be in place before preloadMapData, which takes the
// sizes and distances from them. The level's height comes from map_flower.png, 200 * 0.13888 =
// 27.776; the 10-high island frame would give 1.3888.
TEST_F(CacheTest, TheMapMeasuresItsFramesAndTakesTheSpacingFromTheOtherSettings) {
    assets_->addFrame("map_flower.png", 100, 200);
    assets_->addFrame("island.png", 10, 10);
    putSettings("OtherSettings.data", R"({"MapBaseDistance": 120, "MapSecondaryDistance": 60})");
    putSettings("Map.data", R"([{"Block": 1, "Island": {"File": "island.png"},
                                 "Levels": [{"Level": 1}]}])");
    Cache::updateOtherSettings();
    Cache::preloadMapData();
    const MapData* map = Cache::getMapData();
    EXPECT_EQ(map->getMapBaseDistance(), 120);
    EXPECT_EQ(map->getMapSecondaryDistance(), 60);
    EXPECT_FLOAT_EQ(map->getBlocks().at(1).levels.at(1)->frameSize.height, 200 * 0.13888f);
}

}  // namespace
