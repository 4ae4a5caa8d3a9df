/*
 * Runs each settings loader against files that hold valid JSON with the wrong top-level type, and
 * expects one log message naming the file and the type it needed. The outer loop walks a table of
 * loaders, the inner one the candidate contents, and the content that fits the loader is skipped.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/game/PlayerTestSupport.h"

namespace {

// Valid JSON of the wrong shape loads as nothing, with the one line naming the file.
TEST(SettingsShapeTest, EveryLoaderLogsATopLevelOfTheWrongType) {
    const struct {
        const char* file;
        const char* expected;
        // A plain function pointer is enough: the static Cache functions fit directly, and a
        // lambda without captures converts to it.
        void (*load)();
    } loaders[] = {
        {"Achievements.data", "an array",
         [] {
             // preloadData is called on the instance, so the manager has to be created first.
             AchievementsManager::create();
             AchievementsManager::getInstance()->preloadData();
         }},
        {"BuffsRespawnSettings.data", "an array", Cache::initBuffsRespawnSettings},
        {"Map.data", "an array", Cache::preloadMapData},
        {"Popups.data", "an array", Cache::preloadPopupsData},
        {"Levels.data", "an array", Cache::preloadLevelsData},
        {"OtherSettings.data", "an object", Cache::updateOtherSettings},
        {"Cases.data", "an object", Cache::preloadCasesSettings},
        {"Parallax.data", "an object", Cache::preloadParallaxData},
        {"SplashScreensRU.data", "an object", Cache::preloadSplashScreensData},
    };
    for (const auto& loader : loaders) {
        for (const char* wrong : {"null", "\"text\"", "7", "{}", "[]"}) {
            // The first character tells the type: '[' opens an array and '{' an object. An array
            // loader therefore skips "[]" and is tried with the other four texts, "{}" among them.
            const bool fits =
                std::string(loader.expected) == "an array" ? wrong[0] == '[' : wrong[0] == '{';
            if (fits) {
                continue;
            }
            SCOPED_TRACE(std::string(loader.file) + " " + wrong);
            // A new world for each pass keeps the file of one pass from reaching the next. The
            // file must be in place before the loader runs.
            player_test::PlayerWorld world;
            world.putSettings(loader.file, wrong);
            // The capture starts after the setup and spans the load call, whose output is checked.
            ve::ScopedLogCapture log;
            loader.load();
            EXPECT_TRUE(log.contains(std::string("File ") + loader.file +
                                     " wasn't uploaded: its top level is not " + loader.expected));
        }
    }
}

}  // namespace
