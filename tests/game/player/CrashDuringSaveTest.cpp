// A save killed at any moment leaves the player file whole: a child process starts the game on
// the file and saves in a loop, the parent kills it with SIGKILL at random moments, and the file
// always decodes to the old or a newer content, never to something unreadable.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "game/data/JsonReader.h"
#include "tests/game/PlayerTestSupport.h"
#include "tests/support/ProgramRun.h"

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

// The real program, headless, winning level 1 and killed at random around the level's end (from
// the session's stop to the files the win writes), then started again: both files decode, no saved
// win, star or best score is lost, the score total equals the best scores' sum and no temporary
// file is left. The rounds run side by side, each in a folder of its own.
namespace whole_program {

const std::string kBin = VELMORA_BIN_DIR;
// More rounds for a longer run: VELMORA_KILL_ROUNDS=N.
constexpr int kDefaultRounds = 10;
// The kills land after this many file replacements past the level end's start, and up to 10 more.
constexpr int kFirstKill = 10;
constexpr int kKillSpan = 11;

struct LevelRecord {
    int state = 0;
    int stars = 0;
    int64_t best = -1;
};

pid_t spawn(std::vector<std::string> arguments, const std::string& output = "/dev/null") {
    return test_support::startProgram(std::move(arguments), output);
}

int waitFor(pid_t child) {
    return test_support::exitCodeOf(child);
}

// The file as `velmora-data decode` prints it; null when it does not decode.
std::unique_ptr<rapidjson::Document> decoded(const std::filesystem::path& file) {
    const std::string printed = file.string() + ".printed";
    const bool decodes =
        waitFor(spawn({kBin + "/velmora-data", "decode", file.string()}, printed)) == 0;
    std::stringstream text;
    text << std::ifstream(printed).rdbuf();
    std::filesystem::remove(printed);
    auto document = std::make_unique<rapidjson::Document>();
    if (!decodes || document->Parse(text.str().c_str()).HasParseError()) {
        return nullptr;
    }
    return document;
}

std::map<int, LevelRecord> levelRecords(const std::filesystem::path& file) {
    std::map<int, LevelRecord> records;
    const auto document = decoded(file);
    if (!document || !document->IsObject() || !document->HasMember("LevelsProgress")) {
        return records;
    }
    for (const auto& record : (*document)["LevelsProgress"].GetArray()) {
        records[json::getInt(record, "Level")] = {json::getInt(record, "State"),
                                                  json::getInt(record, "RecievedStars"),
                                                  json::getInt64(record, "BestScore")};
    }
    return records;
}

// Level 1 from the home screen's play button, its tip closed, then the plant snapping four
// times a second: with the default seed it wins within a minute of game time.
std::vector<std::string> winningRun(const std::filesystem::path& folder) {
    std::vector<std::string> arguments{kBin + "/velmora", "--headless",    "--seconds", "75",
                                       "--writable",      folder.string(), "--tap",     "1:100,25",
                                       "--tap",           "2:100,4"};
    for (int tap = 0; tap < 280; ++tap) {
        arguments.push_back("--tap");
        arguments.push_back(std::to_string(3 + tap * 0.25) + ":100,160");
    }
    return arguments;
}

struct Round {
    std::string problems;
    bool killed = false;
};

// Kills the winning run `renamesAfterLevelEnd` file replacements after the level's end began
// (its second write of the achievements file), `delay` later.
Round killAroundTheLevelsEnd(const std::filesystem::path& folder, int renamesAfterLevelEnd,
                             std::chrono::microseconds delay) {
    Round round;
    std::filesystem::create_directories(folder);
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ::inotify_add_watch(watch, folder.c_str(), IN_MOVED_TO);
    const pid_t child = spawn(winningRun(folder));
    if (child < 0) {
        round.problems = "the program did not start";
        return round;
    }
    bool ended = false;
    int achievementsWrites = 0;
    int afterLevelEnd = -1;
    alignas(inotify_event) char buffer[4096];
    while (afterLevelEnd < renamesAfterLevelEnd) {
        pollfd ready{watch, POLLIN, 0};
        if (::poll(&ready, 1, 200) <= 0) {
            if (::waitpid(child, nullptr, WNOHANG) == child) {
                ended = true;  // the run ended before the kill: a round without a kill
                break;
            }
            continue;
        }
        const ssize_t length = ::read(watch, buffer, sizeof buffer);
        for (ssize_t offset = 0; offset < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (afterLevelEnd >= 0) {
                ++afterLevelEnd;
            } else if (std::string(event->name) == "PlayerAchievements.data" &&
                       ++achievementsWrites == 2) {
                afterLevelEnd = 0;
            }
        }
    }
    if (!ended) {
        std::this_thread::sleep_for(delay);
        round.killed = ::kill(child, SIGKILL) == 0;
        ::waitpid(child, nullptr, 0);
    }
    ::close(watch);

    const std::map<int, LevelRecord> killed = levelRecords(folder / "PlayerData.data");
    if (waitFor(spawn({kBin + "/velmora", "--headless", "--writable", folder.string()})) != 0) {
        round.problems += " the restart failed;";
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        files.push_back(entry.path());
    }
    for (const std::filesystem::path& file : files) {
        const std::string name = file.filename().string();
        if (name.size() > 4 && name.substr(name.size() - 4) == ".tmp") {
            round.problems += " " + name + " remains;";
        }
        if (name.size() > 5 && name.substr(name.size() - 5) == ".data" && !decoded(file)) {
            round.problems += " " + name + " does not decode;";
        }
    }
    const std::map<int, LevelRecord> restarted = levelRecords(folder / "PlayerData.data");
    int64_t bestSum = 0;
    for (const auto& [level, record] : restarted) {
        bestSum += std::max<int64_t>(record.best, 0);
    }
    for (const auto& [level, before] : killed) {
        const LevelRecord after = restarted.count(level) ? restarted.at(level) : LevelRecord{};
        const bool wonBefore = before.state == LevelProgressData::Completed;
        if ((wonBefore && after.state != LevelProgressData::Completed) ||
            after.stars < before.stars || after.best < before.best) {
            round.problems += " level " + std::to_string(level) + " lost progress;";
        }
    }
    const auto achievements = decoded(folder / "PlayerAchievements.data");
    double total = -1;
    if (achievements && achievements->IsArray()) {
        for (const auto& element : achievements->GetArray()) {
            if (json::getString(element, "Name") == "GotScore") {
                total = json::getDouble(element, "Progress");
            }
        }
    }
    if (total != static_cast<double>(bestSum)) {
        round.problems += " the score total " + std::to_string(total) + " is not the sum " +
                          std::to_string(bestSum) + ";";
    }
    return round;
}

TEST(CrashDuringSaveTest, TheProgramKilledAroundALevelsEndKeepsTheWinAndItsTotal) {
    if (!std::filesystem::exists(kBin + "/velmora") ||
        !std::filesystem::exists(kBin + "/velmora-data")) {
        GTEST_SKIP() << "the program is not built";
    }
    const char* asked = std::getenv("VELMORA_KILL_ROUNDS");
    const int rounds = asked != nullptr ? std::max(1, std::atoi(asked)) : kDefaultRounds;
    const std::filesystem::path root = test_support::freshTestFolder();
    // The kills step through the replacements from the session's stop to the win's own
    // saves, each a random moment after its replacement.
    std::mt19937 random(23);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    std::vector<std::pair<int, std::chrono::microseconds>> kills;
    for (int round = 0; round < rounds; ++round) {
        kills.emplace_back(kFirstKill + round % kKillSpan,
                           std::chrono::microseconds(delayMicroseconds(random)));
    }
    std::vector<Round> results(static_cast<size_t>(rounds));
    constexpr int kSideBySide = 10;
    for (int first = 0; first < rounds; first += kSideBySide) {
        std::vector<std::thread> running;
        for (int round = first; round < std::min(rounds, first + kSideBySide); ++round) {
            running.emplace_back([&, round] {
                results[static_cast<size_t>(round)] = killAroundTheLevelsEnd(
                    root / std::to_string(round), kills[static_cast<size_t>(round)].first,
                    kills[static_cast<size_t>(round)].second);
            });
        }
        for (std::thread& thread : running) {
            thread.join();
        }
    }
    int killedRounds = 0;
    for (int round = 0; round < rounds; ++round) {
        const Round& result = results[static_cast<size_t>(round)];
        EXPECT_EQ(result.problems, "") << "round " << round << " (kill "
                                       << kills[static_cast<size_t>(round)].first << " after "
                                       << "the level's end began)";
        killedRounds += result.killed ? 1 : 0;
    }
    EXPECT_GT(killedRounds, 0);
    std::filesystem::remove_all(root);
}

}  // namespace whole_program
