// Two copies of the real program on one writable folder: the second is refused at once and
// touches no file there, not even a save the first copy has under way; the lock is dropped by
// an exec, so the language restart takes it again.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/app/FolderLock.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestFolder.h"

namespace {

const std::string kProgram = std::string(VELMORA_BIN_DIR) + "/velmora";

// Every file under the folder with its bytes and its modification time.
std::map<std::string, std::string> snapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        std::stringstream bytes;
        if (entry.is_regular_file()) {
            bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        }
        bytes << '@' << entry.last_write_time().time_since_epoch().count();
        files[std::filesystem::relative(entry.path(), folder).string()] = bytes.str();
    }
    return files;
}

std::string contents(const std::filesystem::path& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

TEST(SecondCopyTest, ASecondCopyOnAFolderInUseExitsAtOnceTouchingNothing) {
    if (!std::filesystem::exists(kProgram)) {
        GTEST_SKIP() << "the program is not built";
    }
    const std::filesystem::path root = test_support::freshTestFolder();
    const std::filesystem::path folder = root / "writable";
    std::filesystem::create_directories(folder);
    const pid_t first = test_support::startProgram(
        {kProgram, "--headless", "--seconds", "600", "--writable", folder.string()},
        (root / "first.txt").string(), (root / "first.txt").string());
    ASSERT_GT(first, 0);
    // The first copy is at home once its achievements are written after the player file.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(folder / "PlayerAchievements.data") &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Frozen mid-save: its temporary file stands where a save would leave it.
    ::kill(first, SIGSTOP);
    std::ofstream(folder / "PlayerData.data.tmp") << "a save under way";
    const auto before = snapshot(folder);
    ASSERT_TRUE(before.count("PlayerData.data"));

    const auto started = std::chrono::steady_clock::now();
    const pid_t second = test_support::startProgram(
        {kProgram, "--headless", "--seconds", "5", "--writable", folder.string()},
        (root / "second.txt").string(), (root / "second.txt").string());
    ASSERT_GT(second, 0);
    const int code = test_support::exitCodeOf(second);
    const auto took = std::chrono::steady_clock::now() - started;
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);

    EXPECT_EQ(code, 1);
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_EQ(snapshot(folder), before);
    const std::string said = contents(root / "second.txt");
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(folder.string()), std::string::npos) << said;
    std::filesystem::remove_all(root);
}

// The restart execs the program again in the same process: the new image must find the folder
// free, while the folder stays refused to any other process before the exec.
TEST(SecondCopyTest, AnExecDropsTheLockForTheRestartedProgram) {
    const std::filesystem::path root = test_support::freshTestFolder();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        std::string problem;
        const char taken = FolderLock::take(root.string(), problem) ? 1 : 0;
        (void)!::write(ready[1], &taken, 1);
        ::close(ready[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // As the restart does: the same process, a new program, which takes the folder itself.
        const std::string script = "flock -n '" + root.string() + "' true";
        ::execl("/bin/sh", "sh", "-c", script.c_str(), nullptr);
        ::_exit(127);
    }
    ::close(ready[1]);
    char taken = 0;
    ASSERT_EQ(::read(ready[0], &taken, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(taken, 1);
    std::string problem;
    EXPECT_FALSE(FolderLock::take(root.string(), problem)) << "a second process took it";
    EXPECT_FALSE(problem.empty());
    EXPECT_EQ(test_support::exitCodeOf(child), 0)
        << "the program after the exec could not take the folder";
    std::filesystem::remove_all(root);
}

}  // namespace
