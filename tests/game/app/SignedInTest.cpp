// The whole game on the desktop's own services, signed in with a local profile that has a friend:
// the profile pictures come from the writable folder and no request leaves the machine.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/textures/Image.h"
#include "engine/textures/TextureCache.h"
#include "game/data/Events.h"
#include "game/player/RemoteSprite.h"
#include "tests/game/support/LaunchWorld.h"

namespace {

using launch_test::LaunchWorld;

void writePicture(const std::string& path, int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), 180);
    ve::Image image;
    ASSERT_TRUE(image.initWithRawData(pixels.data(), width, height, false));
    ASSERT_TRUE(image.saveToFile(path));
}

// Runs frames (the pictures come from the HTTP client's worker) until the texture cache holds the
// social id's picture, or a few seconds pass; its size, or zero.
ve::Size pictureOf(GameDriver& driver, const std::string& socialId) {
    const std::string key = RemoteSprite::profilePictureURL(socialId);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        if (ve::Texture2D* texture = ve::TextureCache::getInstance()->getTextureForKey(key)) {
            return texture->getContentSize();
        }
        driver.runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ve::Size::ZERO;
}

TEST(SignedInTest, ALocalProfileWithAFriendSeesLocalPicturesAndNoOutsideHostIsAsked) {
    LaunchWorld world;
    world.useDesktopServices();
    std::filesystem::create_directories(world.writable("backend"));
    std::filesystem::create_directories(world.writable("avatars"));
    std::ofstream(world.writable("social-profile.json")) << R"({"id": "1001", "name": "Ann"})";
    std::ofstream(world.writable("backend/friends.json")) << R"({"friends": ["1002"]})";
    // The friend played level 1 on this machine before.
    std::ofstream(world.writable("backend/local.json"))
        << R"({"nextPlayer": 2, "players": {"player-1": {"socialId": "1002", "displayName": "Bob"}},)"
           R"( "leaderboards": {"LEVELS.LEVEL.1": {"player-1": {"SCORE": 900, "TIME": 60,)"
           R"( "LEVEL": 1}}}})";
    writePicture(world.writable("avatars/1001.png"), 5, 3);
    writePicture(world.writable("avatars/1002.png"), 6, 4);

    ve::ScopedLogCapture log;
    ASSERT_TRUE(world.launch()) << "the content pack is not built";
    ASSERT_TRUE(world.driver().runToRootScene());
    GameDriver::tap(100, 115);  // the home screen's sign-in button
    EXPECT_EQ(pictureOf(world.driver(), "1001"), ve::Size(5, 3)) << "the own picture at home";

    Events::ShowLevelButtonPressedData level(1);
    ve::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        Events::SHOW_LEVEL_BUTTON_PRESSED, &level);
    EXPECT_EQ(pictureOf(world.driver(), "1002"), ve::Size(6, 4)) << "the friend's on the ladder";

    EXPECT_FALSE(log.contains("outside host"));
}

}  // namespace
