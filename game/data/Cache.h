#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/CacheAssets.h"
#include "game/data/Settings.h"
#include "game/data/records/BuffsRespawnSettings.h"
#include "game/data/records/CasesSettings.h"
#include "game/data/records/DataDescriptions.h"
#include "game/data/records/FlyPattern.h"
#include "game/data/records/InsectsGradesData.h"
#include "game/data/records/InsectsSettings.h"
#include "game/data/records/LevelsData.h"
#include "game/data/records/MapData.h"
#include "game/data/records/OtherSettings.h"
#include "game/data/records/ParallaxData.h"
#include "game/data/records/PlantsSettings.h"
#include "game/data/records/PopupsData.h"
#include "game/data/records/SplashScreensData.h"

// The three pictures of a background set.
enum class BackgroundType { First = 0, Second = 1, Third = 2 };

// The process-wide store of the settings records, the flight patterns and the retained GAF assets,
// filled once by the loading stages and read through static getters. It also keeps a copy of the
// current level; pointers to it stay valid when the current level changes.
class Cache {
public:
    Cache() = delete;

    // Loading, in the order of the loading stages.
    static void preloadInsectsSettings();
    static void preloadPlantsSettings();
    static void preloadLevelsData();
    static void updatePatternsData();
    static void initBuffsRespawnSettings();
    static void updateAtlases();
    static void updateInsectsGrades();
    static void updateOtherSettings();
    static void preloadSplashScreensData();
    static void preloadCasesSettings();
    static void preloadAnimations();
    static void preloadParallaxData();
    static void preloadDescriptions();
    static void preloadPopupsData();
    static void preloadMapData();
    static void preloadSounds();

    static void updateSettingsData();
    // The first loading stage's checks: at most 40 sounds at once, and, when the player file does
    // not belong to this version, the host is asked to remove the updater and the player data.
    static void updateData();
    // True unless the player file is readable and its "Version" text equals Settings::version.
    static bool versionWasChanged();
    // The 18 sprite sheets, in loading order.
    static const std::vector<std::string>& atlasNames();
    // The sheet's path: the icon and lamp-mask sheets serve every resolution class from
    // "Textures/" itself, the others come from the class folder.
    static std::string atlasPath(const std::string& name,
                                 const std::string& resType = Settings::resType);
    static void loadAtlas(std::string name);
    // Starts decoding the sprite sheets' pictures on worker threads (when the game draws), so the
    // sheets' loading stage only waits for them.
    static void prefetchAtlases();
    // Loads a GAF file once; an empty name, a missing or an unreadable file is logged and skipped
    // (false).
    static bool preloadAnimation(const std::string& name);
    // Rewrites `name` in place to "Sounds/" + name and preloads it; an empty name does nothing.
    static void preloadSound(std::string& name);

    // Levels. An unknown level is logged and yields a default record.
    static LevelData getLevelData(unsigned level);
    // An unknown level leaves the current level as it was.
    static LevelData* setCurrentLevel(const unsigned& level);
    static const LevelData* getCurrentLevelDataConst();
    static unsigned getCurrentLevel();
    static unsigned getMaxLevel();

    static OtherSettings getOtherSettings();
    // Whether "OtherSettings.data" and "Cases.data" were read: without them the player's stored
    // energy and prices cannot be interpreted and are kept as they are.
    static bool hasOtherSettings();
    static bool hasCasesSettings();
    static BuffsRespawnSettings getBuffsRespawnSettings();
    // An unknown plant is logged and yields a default record.
    static PlantSett getPlantSettings(const std::string& name);
    // A shallow copy sharing the loaded pattern's cells; an unknown name is logged and yields an
    // empty pattern.
    static FlyPattern getPattern(std::string name);
    static bool hasPattern(const std::string& name);
    static const std::map<std::string, std::unique_ptr<FlyPattern>>& getPatterns();
    // Null when none was loaded under the file name.
    static CacheAssets::AnimationAsset getAnimationAtlas(std::string name);

    static InsectsSettings* getInsectsSettings();
    static InsectsGradesData* getInsectsGradesData();
    // Never null: an unknown insect or grade is logged and yields a zero record.
    static const InsectBasicGradeData* getInsectGradeData(const std::string& name,
                                                          const unsigned& grade);
    // The player's grade capped by the current level's cap, and kept within 1 and the insect's
    // maximum grade (a level without a cap would otherwise ask for grade 0). Never null.
    static const InsectBasicGradeData* getInsectCurrentGradeData(const std::string& name);
    // The current level's start insects in level mode, the developer sprint settings' otherwise.
    static const std::vector<StartInsectData>* getStartCurrentInsects();

    static const CasesSettings* getCasesSettings();
    static const MapData* getMapData();
    static const PopupsData* getPopupsData();
    static const DataDescriptions* getDescriptionsData();
    static const SplashScreensData* getSplashScreensData();
    static const ParallaxData* getParallaxData();

    // The frame name + "1.png", "2.png" or "3.png" of the sprite-frame cache; null for any other
    // type or an unknown frame.
    static ve::SpriteFrame* getBackground(const std::string& name, const BackgroundType& type);
    // Of the current level's background in level mode, of "jungle" otherwise.
    static ve::SpriteFrame* getCurrentBackground(const BackgroundType& type);
    // The frame name + ".png".
    static ve::SpriteFrame* getSpriteFrame(std::string name);
    // The original size of a frame; empty, with a log line, when there is none.
    static std::optional<MapFrameSize> getSpriteFrameSize(const std::string& name);
    static bool isFirstLaunch() { return false; }

    // The engine's caches; the default loads nothing.
    static void setAssets(std::shared_ptr<CacheAssets> assets);
    static CacheAssets& assets();
    // Where the player's grade of an insect comes from (the player data installs it); grade 1
    // until then.
    static void setPlayerInsectGrade(std::function<unsigned(const std::string&)> grade);
    // Whether the session plays in level mode, for the cap of the insects' grades (the insects
    // manager installs it); level mode until then.
    static void setSessionLevelMode(std::function<bool()> levelMode);
    // Empties every record and drains the autorelease pool (the end of a test case).
    static void reset();
};
