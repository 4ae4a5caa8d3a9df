/*
 * Checks how the command line for a relaunch is built from the current options and the progress of
 * the run. The arguments of a row are parsed and handed on with its progress, and the result is
 * compared with the expected line or refusal. An accepted line is then parsed again, which keeps
 * what restartCommandLine() writes in step with what LaunchOptions reads.
 */
#include "game/app/RestartCommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Line = std::vector<std::string>;

struct RestartRow {
    // Becomes the suffix of the test's name, so it must be unique among the rows and use only
    // characters GoogleTest accepts there.
    const char* name;
    Line arguments;
    // In order: seconds already run, taps done, screenshots written.
    RunProgress progress;
    // Nothing: the restart is refused.
    std::optional<Line> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const RestartRow& row, std::ostream* out) {
    *out << row.name;
}

class RestartCommandLineTest : public ::testing::TestWithParam<RestartRow> {};

TEST_P(RestartCommandLineTest, CarriesTheScriptForward) {
    const RestartRow& row = GetParam();
    std::string error;
    const auto options = LaunchOptions::parse(row.arguments, error);
    ASSERT_TRUE(options) << error;
    const auto line = restartCommandLine("/opt/velmora", *options, row.progress);
    // Past the return below, both optionals hold a line and can be dereferenced.
    ASSERT_EQ(line.has_value(), row.expected.has_value());
    if (!line) {
        return;
    }
    EXPECT_EQ(*line, *row.expected);
    // The relaunched program reads its line as the options it was built from.
    const auto again = LaunchOptions::parse({line->begin() + 1, line->end()}, error);
    ASSERT_TRUE(again) << error;
    // The first element is the program path, which parse() is not given.
    EXPECT_EQ(again->arguments(), Line(line->begin() + 1, line->end()));
}

// Times shrink by the seconds run: after 2 s, a tap at 4.5 moves to 2.5 and 10 seconds become 8,
// while 2.25 - 2.5 is raised to 0. Options come out in the order of arguments(), so --seconds
// precedes --screenshot even where the row gives it last. With --seconds, a count of 19 may still
// become 20 but 20 is refused; without a script, 20 goes on to 21.
INSTANTIATE_TEST_SUITE_P(
    Scripts, RestartCommandLineTest,
    ::testing::Values(
        RestartRow{"PlayersWindow", {}, {12.5, 0, 0}, Line{"/opt/velmora", "--restarts", "1"}},
        RestartRow{"FoldersAndSeedStay",
                   {"--headless", "--seed", "7", "--writable", "/tmp/w"},
                   {0, 0, 0},
                   Line{"/opt/velmora", "--headless", "--seed", "7", "--writable", "/tmp/w",
                        "--restarts", "1"}},
        RestartRow{"TapsDoneAreDroppedAndThePendingMoveBack",
                   {"--headless", "--seconds", "10", "--tap", "1:33,140", "--tap", "2:140,270",
                    "--tap", "4.5:60,270"},
                   {2, 2, 0},
                   Line{"/opt/velmora", "--headless", "--seconds", "8", "--tap", "2.5:60,270",
                        "--restarts", "1"}},
        RestartRow{"ATapAlreadyDueBecomesZero",
                   {"--headless", "--seconds", "6", "--tap", "2:1,2", "--tap", "2.25:3,4"},
                   {2.5, 1, 0},
                   Line{"/opt/velmora", "--headless", "--seconds", "3.5", "--tap", "0:3,4",
                        "--restarts", "1"}},
        RestartRow{"ScreenshotsWrittenAreDropped",
                   {"--screenshot", "0:a.png", "--screenshot", "3:b.png", "--seconds", "4"},
                   {1.5, 0, 1},
                   Line{"/opt/velmora", "--seconds", "2.5", "--screenshot", "1.5:b.png",
                        "--restarts", "1"}},
        RestartRow{"SecondsRunOutBecomeZero",
                   {"--headless", "--seconds", "2", "--restarts", "3"},
                   {2.25, 0, 0},
                   Line{"/opt/velmora", "--headless", "--seconds", "0", "--restarts", "4"}},
        RestartRow{"TheTwentiethRestartOfAScriptIsTheLast",
                   {"--seconds", "60", "--restarts", "19"},
                   {1, 0, 0},
                   Line{"/opt/velmora", "--seconds", "59", "--restarts", "20"}},
        RestartRow{"TheTwentyFirstIsRefused",
                   {"--headless", "--seconds", "60", "--restarts", "20"},
                   {1, 0, 0},
                   std::nullopt},
        RestartRow{"APlayersWindowIsNeverRefused",
                   {"--seed", "3", "--restarts", "20"},
                   {1, 0, 0},
                   Line{"/opt/velmora", "--seed", "3", "--restarts", "21"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
