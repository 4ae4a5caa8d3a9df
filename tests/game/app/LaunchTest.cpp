/*
 * Starts the game through LaunchWorld, which gives it a writable folder of its own, and checks
 * what a launch does from the first frame to the home screen and after. Many tests launch, run
 * frames with the world's driver until the root scene exists, then read the singletons, the
 * captured log or the files written. Others prepare damaged or old files first, so that the
 * loading stages meet them. The version tests call the Cache functions without a launch. Because
 * the game's state lives in singletons, the order of preparing, launching and running frames
 * decides what a test sees.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/platform/desktop/DesktopGLView.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "game/app/BackgroundAudio.h"
#include "game/app/GameDriver.h"
#include "game/app/LoadingLayer.h"
#include "game/app/LoadingStages.h"
#include "game/data/Cache.h"
#include "game/data/Envelope.h"
#include "game/data/Events.h"
#include "game/data/FormulaManager.h"
#include "game/data/JsonParser.h"
#include "game/data/JsonReader.h"
#include "game/data/Settings.h"
#include "game/data/StringsManager.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/buffs/BuffsManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/StoreIdentifiers.h"
#include "game/player/achievements/AchievementsManager.h"
#include "game/ui/dialogs/DialogsManager.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui_base/AudioActionsManager.h"
#include "services/backend/GS.h"
#include "services/backend/IGSPlatform.h"
#include "services/backend/ScriptedBackend.h"
#include "services/common/SimulatedWaits.h"
#include "services/host/DesktopJavaSide.h"
#include "services/host/JavaClasses.h"
#include "services/host/JavaRegistry.h"
#include "services/host/RecordingJavaSide.h"
#include "services/plugins/ScriptedPlugins.h"
#include "tests/game/support/LaunchWorld.h"

namespace {

using launch_test::LaunchWorld;

// A macro rather than a function, because GTEST_SKIP returns from the function it stands in and
// has to leave the test itself. It needs a body that returns void. The further arguments go to
// launch, which may get none.
#define REQUIRE_LAUNCH(world, ...)                       \
    if (!(world).launch(__VA_ARGS__)) {                  \
        GTEST_SKIP() << "the content pack is not built"; \
    }

// A frame size and what the launch should derive from it. The design is 200 units wide: 1080 by
// 1920 scales by 5.4 and shows 355.56 units in height, so 17.78 lie above and below the 320 of the
// design. At 480 by 800 the scale is 2.4 and the offset is 6.67.
struct FrameRow {
    float width;
    float height;
    const char* resType;
    float resFactor;
    float offsetY;
};

class LaunchFrameTest : public ::testing::TestWithParam<FrameRow> {};

TEST_P(LaunchFrameTest, TheFrameChoosesTheClassAndTheOffsetAndThePlugInsStartInOrder) {
    const FrameRow row = GetParam();
    LaunchWorld world;
    REQUIRE_LAUNCH(world, row.width, row.height);
    EXPECT_EQ(Settings::resType, row.resType);
    EXPECT_FLOAT_EQ(Settings::resFactor, row.resFactor);
    EXPECT_NEAR(Settings::offsetY, row.offsetY, 0.01);
    ve::Director* director = ve::Director::getInstance();
    EXPECT_EQ(director->getDesignResolutionSize(), ve::Size(200, 320));
    // The offset is rounded to two decimals in the rows and doubled here, hence the wider
    // tolerance.
    EXPECT_NEAR(director->getVisibleSize().height, 320 + 2 * row.offsetY, 0.05);
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.0f / 60);
    EXPECT_FLOAT_EQ(director->getClearColor().r, 0.8671875f);
    // The whole list is compared, so a plug-in that starts twice or out of order fails the test.
    EXPECT_EQ(world.journal(), (std::vector<std::string>{
                                   "ads init", "ads listener", "facebook init", "facebook listener",
                                   "purchases init ''", "purchases listener", "analytics init ''",
                                   "analytics session"}));
    const auto calls = world.java().calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().methodName, "UnityAdsInitialize");
    EXPECT_EQ(calls.front().args, (host::JavaArgs{std::string(""), false}));
    ASSERT_NE(backend::IGSPlatform::getInstance(), nullptr);
    EXPECT_FALSE(backend::IGSPlatform::getInstance()->GetPreviewMode());
    EXPECT_FALSE(backend::IGSPlatform::getInstance()->GetVerboseLogging());
    EXPECT_NE(backend::GS::getInstance(), nullptr);
}

// 360 by 640 and 400 by 640 share a height but fall into different classes, and 400 by 640 fits
// the design with no offset.
INSTANTIATE_TEST_SUITE_P(Frames, LaunchFrameTest,
                         ::testing::Values(FrameRow{1080, 1920, "HDR", 1, 17.78f},
                                           FrameRow{720, 1280, "HD", 2, 17.78f},
                                           FrameRow{480, 800, "HD", 2, 6.67f},
                                           FrameRow{360, 640, "SD", 4, 17.78f},
                                           FrameRow{400, 640, "HD", 2, 0}));

class LoadingPictureTest : public ::testing::TestWithParam<FrameRow> {};

// Each class draws its own picture over the 200 design units; once the root scene has run a
// frame, neither the picture nor the bar is kept by the texture cache.
TEST_P(LoadingPictureTest, TheClassPictureSpansTheWidthAndLeavesTheCacheWithTheScene) {
    const FrameRow row = GetParam();
    LaunchWorld world;
    REQUIRE_LAUNCH(world, row.width, row.height);
    GameDriver& driver = world.driver();
    driver.runFrame();
    auto* loading = dynamic_cast<LoadingLayer*>(ve::Director::getInstance()->getRunningScene());
    ASSERT_NE(loading, nullptr);
    ve::Sprite* picture = loading->getPicture();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->getTexture(), nullptr);
    EXPECT_EQ(picture->getTexture()->getPath().ends_with("Textures/" + std::string(row.resType) +
                                                         "/loading.png"),
              true)
        << picture->getTexture()->getPath();
    EXPECT_NEAR(picture->getBoundingBox().size.width, 200, 0.1);
    // The paths are copied as strings, because the sprites they come from go away with the loading
    // scene.
    const std::vector<std::string> keys{
        picture->getTexture()->getPath(),
        loading->getProgressBar()->getSprite()->getTexture()->getPath()};
    ASSERT_TRUE(driver.runToRootScene());
    driver.runFrame();
    for (const std::string& key : keys) {
        EXPECT_EQ(ve::TextureCache::getInstance()->getTextureForKey(key), nullptr) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(Classes, LoadingPictureTest,
                         ::testing::Values(FrameRow{1080, 1920, "HDR", 1, 17.78f},
                                           FrameRow{720, 1280, "HD", 2, 17.78f},
                                           FrameRow{360, 640, "SD", 4, 17.78f}));

// The launch asks for its view itself; the view is created with the game's context attributes.
TEST(LaunchTest, TheViewIsCreatedWithAnAlphaChannelADepth24AndAStencil8Context) {
    struct Asked {
        std::string name;
        ve::Rect rect;
        ve::GLContextAttributes attributes;
    };
    std::vector<Asked> asked;
    // Notes the request and answers with a headless view of the same size. The lambda holds asked
    // by reference, so it must be removed before that list goes out of scope.
    ve::GLView::setFactory([&asked](const std::string& name, const ve::Rect& rect,
                                    const ve::GLContextAttributes& attributes) -> ve::GLView* {
        asked.push_back({name, rect, attributes});
        return ve::HeadlessGLView::create(name, rect.size);
    });
    LaunchWorld world;
    const bool launched = world.launchCreatingTheView();
    // The factory and the attributes are static, so both are put back before the skip below can
    // leave the test; the game's attributes are copied first for the comparison.
    ve::GLView::setFactory(nullptr);
    const ve::GLContextAttributes game = ve::GLView::getGLContextAttributes();
    ve::GLView::setGLContextAttributes({});
    if (!launched) {
        GTEST_SKIP() << "the content pack is not built";
    }
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].name, "Game");
    EXPECT_EQ(asked[0].rect.size, ve::Size(400, 640));
    const ve::GLContextAttributes expected{
        .red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8};
    EXPECT_EQ(asked[0].attributes, expected);
    EXPECT_EQ(game, expected);
    EXPECT_EQ(ve::Director::getInstance()->getOpenGLView()->getFrameSize(), ve::Size(400, 640));
}

TEST(LaunchTest, TheBarStartsAt5PercentAndEachTickRunsOneStage) {
    LaunchWorld world;
    REQUIRE_LAUNCH(world);
    ve::ScopedLogCapture log;
    std::vector<float> bar;
    std::vector<size_t> stagesLogged;
    GameDriver& driver = world.driver();
    // The limit of 40 entries ends the loop when the root scene never comes; a good launch needs
    // 24 frames.
    while (GameDriver::rootScene() == nullptr && bar.size() < 40) {
        driver.runFrame();
        if (auto* loading =
                dynamic_cast<LoadingLayer*>(ve::Director::getInstance()->getRunningScene())) {
            bar.push_back(loading->getProgressBar()->getPercentage());
            // Counts the stages logged so far, which after frame n must be n - 1; the vector
            // starts at index 0, so index and count agree.
            stagesLogged.push_back(log.count("Loader stage"));
        }
    }
    // Frame 1 only brings the scene in; frames 2 to 24 run stages 0 to 22, one each, and the
    // root scene runs from frame 24 on.
    ASSERT_EQ(bar.size(), 23u);
    EXPECT_EQ(driver.loadingFrames(), 0);  // counted by runToRootScene only
    EXPECT_FLOAT_EQ(bar.front(), 5);
    // The first stage sets the bar to 1 of 23, about 4.35, so it steps back a little from the 5 it
    // starts with.
    EXPECT_NEAR(bar[1], 100.0 / 23, 1e-4);
    EXPECT_NEAR(bar.back(), 2200.0 / 23, 1e-3);
    for (size_t frame = 0; frame < stagesLogged.size(); ++frame) {
        EXPECT_EQ(stagesLogged[frame], frame) << frame;
    }
    EXPECT_TRUE(log.contains("Loader stage 22"));
    EXPECT_EQ(GameDriver::screenName(), std::string("Home"));
}

TEST(LaunchTest, ChangeFpsGoesOutOnceAfterTheRootSceneExistsBeforeItRuns) {
    LaunchWorld world;
    REQUIRE_LAUNCH(world);
    int sent = 0;
    bool rootMusicStarted = false;
    bool loadingStillRunning = false;
    // The conditions are noted inside the listener because they have to hold at the moment of the
    // event: the root scene is built, but the director still runs the loading one.
    ve::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        LoadingLayer::kChangeFpsEvent, [&](ve::EventCustom*) {
            ++sent;
            // The root scene starts the background music when it is built.
            rootMusicStarted = AudioActionsManager::getInstance()->getBackgroundMusicId() >= 0;
            loadingStillRunning = dynamic_cast<LoadingLayer*>(
                                      ve::Director::getInstance()->getRunningScene()) != nullptr;
        });
    ASSERT_TRUE(world.driver().runToRootScene());
    // Further frames give a second event the chance to show up in the count.
    world.driver().runFrames(60);
    EXPECT_EQ(sent, 1);
    EXPECT_TRUE(rootMusicStarted);
    EXPECT_TRUE(loadingStillRunning);
}

TEST(LaunchTest, AFreshFolderBootsEveryStageToHomeAndWritesThePlayerFileWithItsVersion) {
    LaunchWorld world;
    REQUIRE_LAUNCH(world);
    ve::ScopedLogCapture log;
    ASSERT_TRUE(world.driver().runToRootScene());
    world.driver().runFrames(180);
    EXPECT_EQ(GameDriver::screenName(), std::string("Home"));
    for (int stage = 0; stage < LoadingStages::kCount; ++stage) {
        EXPECT_TRUE(log.contains("Loader stage " + std::to_string(stage))) << stage;
    }
    EXPECT_EQ(world.removalCalls(), 1);  // a first launch counts as a new version
    // A fresh file is read as it was written: nothing to log, nothing kept beside it.
    EXPECT_FALSE(log.contains("The player file's"));
    EXPECT_FALSE(std::filesystem::exists(world.writable("PlayerData.data.kept")));
    const rapidjson::Document player = world.decode("PlayerData.data");
    ASSERT_TRUE(player.HasMember("Version"));
    EXPECT_STREQ(player["Version"].GetString(), Settings::version.c_str());
    EXPECT_STREQ(player["Language"].GetString(), "ru");

    // The same world launches again over the files just written. The version now matches, so no
    // removal is asked for, and the count read here covers this launch alone.
    REQUIRE_LAUNCH(world);
    ASSERT_TRUE(world.driver().runToRootScene());
    EXPECT_EQ(world.removalCalls(), 0);
    EXPECT_EQ(GameDriver::screenName(), std::string("Home"));
}

TEST(LaunchTest, TheDialogsAndThePopUpStackLieAboveEveryScreen) {
    LaunchWorld world;
    REQUIRE_LAUNCH(world);
    ASSERT_TRUE(world.driver().runToRootScene());
    ASSERT_NE(DialogsManager::getInstance(), nullptr);
    ASSERT_NE(SplashLayersManager::getInstance(), nullptr);
    ve::Node* dialogs = DialogsManager::getInstance()->getDialogsLayer();
    ve::Node* popups = SplashLayersManager::getInstance()->getMainLayer();
    ASSERT_NE(dialogs->getParent(), nullptr);
    const auto& screens = dialogs->getParent()->getChildren();
    // With fewer than two children the index below would wrap round, since size() is unsigned.
    ASSERT_GE(screens.size(), 2u);
    EXPECT_EQ(screens[screens.size() - 2], dialogs);
    EXPECT_EQ(screens.back(), popups);
}

TEST(LaunchTest, TheDeveloperCornerAndEveryKeyChangeNothing) {
    LaunchWorld world;
    REQUIRE_LAUNCH(world);
    ASSERT_TRUE(world.driver().runToRootScene());
    world.driver().runFrames(10);
    // The file's text is kept before the input and compared after it, so a change that the screen
    // does not show is caught too.
    const std::string before =
        ve::FileUtils::getInstance()->getStringFromFile(world.writable("PlayerData.data"));
    ve::EventDispatcher* dispatcher = ve::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchCustomEvent(Events::DEVELOPER_CORNER_TOUCHED);
    // Sweeps the key codes from 0 to 199, pressed and released, whether or not a code has a name.
    for (int key = 0; key < 200; ++key) {
        dispatcher->dispatchKey(static_cast<ve::EventKeyboard::KeyCode>(key), true);
        dispatcher->dispatchKey(static_cast<ve::EventKeyboard::KeyCode>(key), false);
    }
    GameDriver::tap(195, 315);  // the home screen's top-right corner
    world.driver().runFrames(10);
    EXPECT_EQ(GameDriver::screenName(), std::string("Home"));
    EXPECT_EQ(ve::FileUtils::getInstance()->getStringFromFile(world.writable("PlayerData.data")),
              before);
}

TEST(LaunchTest, BackgroundStopsTheClockAndPausesTheSoundsForegroundBringsThemBack) {
    LaunchWorld world;
    REQUIRE_LAUNCH(world);
    ASSERT_TRUE(world.driver().runToRootScene());
    const int music = AudioActionsManager::getInstance()->getBackgroundMusicId();
    ASSERT_GE(music, 0);
    world.driver().headless().enterBackground();
    EXPECT_FALSE(ve::Director::getInstance()->isAnimating());
    EXPECT_EQ(ve::AudioEngine::getState(music), ve::AudioEngine::AudioState::PAUSED);
    world.driver().headless().enterForeground();
    EXPECT_TRUE(ve::Director::getInstance()->isAnimating());
    EXPECT_EQ(ve::AudioEngine::getState(music), ve::AudioEngine::AudioState::PLAYING);
    // The return empties the list of remembered ids, so the next trip to the background starts
    // from nothing.
    EXPECT_TRUE(BackgroundAudio::getPausedIds().empty());
}

// The Java side reports a watched video on a thread of its own.
void rewardFromAnotherThread(const std::string& placement) {
    // The thread is joined before returning, so the native call has finished and what is left is
    // the work it queued for the main thread. The placement is copied into the thread.
    std::thread java([placement] {
        host::JavaRegistry::getInstance().callNativeMethod(host::kUnityAdsClass, "reward",
                                                           "(Ljava/lang/String;)V", {placement});
    });
    java.join();
}

TEST(LaunchTest, ARewardFromAnotherThreadCreditsOnceOnTheMainThread) {
    LaunchWorld world;
    REQUIRE_LAUNCH(world);
    ASSERT_TRUE(world.driver().runToRootScene());
    PlayerDataManager* player = PlayerDataManager::getInstance();
    const unsigned ads = player->getAdsNumber();
    rewardFromAnotherThread("rewardedVideo");
    EXPECT_EQ(player->getAdsNumber(), ads);  // nothing until the main thread runs it
    world.driver().runFrames(3);
    // The number counts down: one reward lowers it by one, and the interstitial placement below
    // leaves it as it is.
    EXPECT_EQ(player->getAdsNumber(), ads - 1);
    rewardFromAnotherThread("interstitial");
    world.driver().runFrames(3);
    EXPECT_EQ(player->getAdsNumber(), ads - 1);
}

TEST(LaunchTest, ARewardDuringLoadingIsDropped) {
    LaunchWorld world;
    REQUIRE_LAUNCH(world);
    // Three frames bring the loading scene in and run two stages, so the root scene does not exist
    // yet.
    world.driver().runFrames(3);
    ve::ScopedLogCapture log;
    rewardFromAnotherThread("rewardedVideo");
    world.driver().runFrames(1);
    EXPECT_TRUE(log.contains("gameScene is still NULL"));
    ASSERT_TRUE(world.driver().runToRootScene());
    world.driver().runFrames(3);
    // A full count shows that the reward was dropped and not kept for later.
    EXPECT_EQ(PlayerDataManager::getInstance()->getAdsNumber(),
              PlayerDataManager::getInstance()->getAdsMax());
}

// The version check of the first loading stage.
struct VersionRow {
    const char* name;
    const char* playerFile;  // null: no file; starting with '!': written as it is, unsealed
    // True also means that updateData should ask the host for one removal.
    bool changed;
};

class VersionCheckTest : public ::testing::TestWithParam<VersionRow> {};

TEST_P(VersionCheckTest, OnlyTheSameVersionTextAsksNoRemoval) {
    const VersionRow row = GetParam();
    LaunchWorld world;
    // There is no launch here, so the test itself points FileUtils at the world's folder before
    // Cache looks for the player file.
    ve::FileUtils::getInstance()->setWritablePath(world.writable(""));
    if (row.playerFile != nullptr) {
        std::ofstream file(world.writable("PlayerData.data"), std::ios::binary);
        // The mark is cut off and the rest goes in raw; text without the mark is sealed first.
        file << (row.playerFile[0] == '!' ? std::string(row.playerFile + 1)
                                          : envelope::seal(row.playerFile));
    }
    EXPECT_EQ(Cache::versionWasChanged(), row.changed);

    host::RecordingJavaSide java;
    // The method has to be recorded before updateData runs: where it is not found, updateData
    // returns before its preloading, as the test below shows.
    java.record(host::kActivityClass, "removeUpdaterAndPlayerData", "()V");
    ve::ScopedLogCapture log;
    Cache::updateData();
    EXPECT_EQ(java.calls().size(), row.changed ? 1u : 0u);
    // The limit of 40 and the log line show that updateData went on past the version check.
    EXPECT_EQ(ve::AudioEngine::getMaxAudioInstance(), 40);
    EXPECT_TRUE(log.contains("Cache: All files has been preloaded"));
}

// The Equal row holds the running version as literal text, so it has to change together with
// Settings::version. The same digits as a number, or the right text inside an array, still count
// as a change.
INSTANTIATE_TEST_SUITE_P(
    Files, VersionCheckTest,
    ::testing::Values(VersionRow{"Equal", R"({"Version": "0.9.3.9"})", false},
                      VersionRow{"OtherText", R"({"Version": "0.9.3.8"})", true},
                      VersionRow{"Number", R"({"Version": 939})", true},
                      VersionRow{"NoMember", R"({"Language": "en"})", true},
                      VersionRow{"NoFile", nullptr, true},
                      VersionRow{"Unreadable", "!this is not an envelope", true},
                      VersionRow{"NotAnObject", R"(["0.9.3.9"])", true}),
    [](const ::testing::TestParamInfo<VersionRow>& info) { return std::string(info.param.name); });

// No host method is recorded here, so the removal call finds nothing and updateData ends before
// the preloading line.
TEST(VersionCheckTest, WithoutTheHostsMethodTheCheckReturnsAtOnce) {
    LaunchWorld world;
    ve::FileUtils::getInstance()->setWritablePath(world.writable(""));
    ve::ScopedLogCapture log;
    Cache::updateData();
    EXPECT_FALSE(log.contains("All files has been preloaded"));
}

// Bad input: the game logs it, reaches its root scene and loses nothing of the player's.
struct BadContentRow {
    const char* name;
    std::vector<std::string> removed;                          // files of the pack taken away
    std::vector<std::pair<std::string, std::string>> garbled;  // files replaced by this text
    // A piece of the message expected in the log for at least one of the damaged files.
    const char* logged;
};

class BadContentTest : public ::testing::TestWithParam<BadContentRow> {};

TEST_P(BadContentTest, TheGameLogsItAndReachesTheRootScene) {
    const BadContentRow row = GetParam();
    // Checked before the copy, which would throw on an empty path.
    if (launch_test::builtContent().empty()) {
        GTEST_SKIP() << "the content pack is not built";
    }
    // Beside the world's own folder, which it empties when it starts.
    const std::filesystem::path content =
        std::filesystem::temp_directory_path() /
        ("velmora-content-" + std::to_string(::getpid()) + "-" + row.name) / "content";
    std::filesystem::remove_all(content.parent_path());
    std::filesystem::create_directories(content.parent_path());
    // The damage is done to a copy, so the built pack stays whole for other tests.
    std::filesystem::copy(launch_test::builtContent(), content,
                          std::filesystem::copy_options::recursive);
    for (const std::string& file : row.removed) {
        std::filesystem::remove(content / file);
    }
    for (const auto& [file, text] : row.garbled) {
        std::ofstream(content / file, std::ios::binary) << text;
    }
    LaunchWorld world;
    // The folder must be set and the capture started before the launch, so that nothing is read
    // from the built pack or logged unseen.
    world.setContentFolder(content.string());
    ve::ScopedLogCapture log;
    REQUIRE_LAUNCH(world);
    ASSERT_TRUE(world.driver().runToRootScene());
    world.driver().runFrames(60);
    EXPECT_EQ(GameDriver::screenName(), std::string("Home"));
    EXPECT_TRUE(log.contains(row.logged)) << row.logged;
    std::filesystem::remove_all(content.parent_path());
}

// The damaged textures lie mostly in the HD folder, so the default launch has to choose that class
// for those rows to test something. A row's name also goes into the folder and the test name.
INSTANTIATE_TEST_SUITE_P(
    Content, BadContentTest,
    ::testing::Values(BadContentRow{"SettingsFiles",
                                    {"Settings/Insects.data"},
                                    {{"Settings/Levels.data", "not an envelope"},
                                     {"Settings/OtherSettings.data", "QUJD"}},
                                    "wasn't uploaded"},
                      BadContentRow{"SpriteSheets",
                                    {"Textures/HD/buffs.png"},
                                    {{"Textures/HD/cloud.plist", "<plist><dict><key>frames"},
                                     {"Textures/HD/comix.png", "not a picture"}},
                                    "buffs.png"},
                      BadContentRow{"LoadingPictures",
                                    {"Textures/HD/loading.png", "Textures/bar.png"},
                                    {},
                                    "No loading picture"}),
    [](const ::testing::TestParamInfo<BadContentRow>& info) {
        return std::string(info.param.name);
    });

// An unreadable player file goes aside alone: the readable achievements and an account's copy
// beside it stay where they are and the achievements keep their progress.
TEST(BadPlayerFileTest, AnUnreadablePlayerFileAloneGoesAsideAndTheGameStartsAfresh) {
    LaunchWorld world;
    world.useDesktopActivity();
    ve::FileUtils::getInstance()->setWritablePath(world.writable(""));
    // Writes the text as it is, so a caller seals what should be readable.
    const auto put = [&world](const std::string& name, const std::string& text) {
        std::ofstream(world.writable(name), std::ios::binary) << text;
    };
    put("PlayerData.data", "broken progress");
    // Progress 7 is the value looked for again at the end, to tell achievements that were kept
    // from ones that were reset.
    put("PlayerAchievements.data",
        envelope::seal(R"([{"Name": "PlayedGames", "CurrentGoal": 10, "Progress": 7,
                            "AllAchieved": false}])"));
    const std::string copy = envelope::seal(R"({"NumberGameCurrency": 999, "Version": "x"})");
    put("PlayerData1234.data", copy);
    ve::ScopedLogCapture log;
    REQUIRE_LAUNCH(world);
    ASSERT_TRUE(world.driver().runToRootScene());
    EXPECT_EQ(GameDriver::screenName(), std::string("Home"));
    EXPECT_TRUE(log.contains("was unreadable and is kept as"));
    const auto contents = [&world](const std::string& name) {
        // Reads the bytes as they lie, unlike decode, so a file can be compared with what was put
        // there.
        std::ifstream file(world.writable(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(contents("PlayerData.data.broken"), "broken progress");
    EXPECT_EQ(contents("PlayerData1234.data"), copy);
    // The unreadable file went to .broken; a name with .removed would mean that something else had
    // been put aside too.
    for (const auto& entry : std::filesystem::directory_iterator(world.writable(""))) {
        EXPECT_EQ(entry.path().string().find(".removed"), std::string::npos) << entry.path();
    }
    const rapidjson::Document fresh = world.decode("PlayerData.data");
    ASSERT_TRUE(fresh.HasMember("Version"));
    EXPECT_STREQ(fresh["Version"].GetString(), Settings::version.c_str());
    const rapidjson::Document achievements = world.decode("PlayerAchievements.data");
    ASSERT_TRUE(achievements.IsArray());
    // Without this flag the loop would pass silently when the achievement is missing.
    bool played = false;
    for (const auto& element : achievements.GetArray()) {
        if (json::getString(element, "Name") == "PlayedGames") {
            played = true;
            EXPECT_EQ(json::getInt(element, "Progress"), 7);
        }
    }
    EXPECT_TRUE(played);
}

}  // namespace
