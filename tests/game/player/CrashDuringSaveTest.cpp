// A save killed at any moment leaves the player file whole: a child process starts the game on
// the file and saves in a loop, the parent kills it with SIGKILL at random moments, and the file
// always decodes to the old or a newer content, never to something unreadable.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "game/data/JsonReader.h"
#include "tests/game/PlayerTestSupport.h"

namespace {

using player_test::PlayerWorld;

constexpr int kKills = 300;

// Says on `ready` when the game has started, then saves for ever.
[[noreturn]] void saveForEver(int ready) {
    PlayerFiles::resetWriter();  // the real enciphered, atomic write
    PlayerDataManager* player = PlayerDataManager::create();
    const char started = 1;
    (void)!::write(ready, &started, 1);
    for (;;) {
        player->addGameCurrency(1);
    }
}

TEST(CrashDuringSaveTest, TheFileAlwaysDecodesToTheOldOrANewerContent) {
    PlayerWorld world;
    world.loadSettings();
    PlayerDataManager::create();
    PlayerDataManager::resetInstance();
    const std::string path = world.playerFile();
    int previous = world.playerDocument()["NumberGameCurrency"].GetInt();
    const int first = previous;

    std::mt19937 random(19);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    for (int kill = 0; kill < kKills; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            saveForEver(ready[1]);
        }
        char started = 0;
        ::close(ready[1]);
        ASSERT_EQ(::read(ready[0], &started, 1), 1) << "the child did not start at kill " << kill;
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself at kill " << kill;

        const auto document = JsonParser::parseFile(path, false, true);
        ASSERT_NE(document, nullptr) << "unreadable after kill " << kill;
        const int nectar = json::getInt(*document, "NumberGameCurrency");
        ASSERT_GE(nectar, previous) << "older than the last content after kill " << kill;
        previous = nectar;
        ve::FileUtils::getInstance()->removeStaleTemporaryFiles(world.writable(""));
    }
    EXPECT_FALSE(std::filesystem::exists(path + ".broken"));
    // The kills landed among the saves, not only before the first one.
    EXPECT_GT(previous, first + kKills / 4);
}

}  // namespace
