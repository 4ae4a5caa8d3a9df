/*
 * Checks how command-line words become LaunchOptions and how the log level is chosen from them.
 * parse returns an optional: a refusal leaves it empty and puts the reason in the error string.
 * chosenLogLevel then weighs the parsed option against the environment variable's text, which the
 * tests pass in themselves instead of setting the environment.
 */
#include "game/app/LaunchOptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct LogLevelRow {
    const char* name;
    std::vector<std::string> arguments;
    // VELMORA_LOG_LEVEL, or null when it is not set.
    const char* variable;
    ve::LogLevel level;
    // Whether a warning is due; such a row must have a variable, because the expected text is
    // built from it.
    bool warns;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const LogLevelRow& row, std::ostream* out) {
    *out << row.name;
}

class LogLevelTest : public ::testing::TestWithParam<LogLevelRow> {};

TEST_P(LogLevelTest, TheOptionWinsThenTheVariableThenWarnings) {
    const LogLevelRow& row = GetParam();
    std::string error;
    const auto options = LaunchOptions::parse(row.arguments, error);
    ASSERT_TRUE(options) << error;
    std::string warning;
    EXPECT_EQ(options->chosenLogLevel(row.variable, warning), row.level);
    EXPECT_EQ(!warning.empty(), row.warns) << warning;
    // The message repeats the bad word: loud gives VELMORA_LOG_LEVEL=loud followed by the accepted
    // words.
    if (row.warns) {
        EXPECT_EQ(warning, std::string("VELMORA_LOG_LEVEL=") + row.variable +
                               " is not debug, info, warn or error: warnings and errors show");
    }
}

// An empty variable counts as not set and brings no warning, and with an option given a bad
// variable is not even mentioned. The words are compared with their case, so INFO is as bad as
// loud.
INSTANTIATE_TEST_SUITE_P(
    Choices, LogLevelTest,
    ::testing::Values(
        LogLevelRow{"Default", {}, nullptr, ve::LogLevel::Warning, false},
        LogLevelRow{"EmptyVariable", {}, "", ve::LogLevel::Warning, false},
        LogLevelRow{"OptionDebug", {"--log-level", "debug"}, nullptr, ve::LogLevel::Debug, false},
        LogLevelRow{"OptionInfo", {"--log-level", "info"}, nullptr, ve::LogLevel::Info, false},
        LogLevelRow{"OptionWarn", {"--log-level", "warn"}, nullptr, ve::LogLevel::Warning, false},
        LogLevelRow{"OptionError", {"--log-level", "error"}, nullptr, ve::LogLevel::Error, false},
        LogLevelRow{"Variable", {}, "info", ve::LogLevel::Info, false},
        LogLevelRow{
            "OptionBeatsVariable", {"--log-level", "error"}, "debug", ve::LogLevel::Error, false},
        LogLevelRow{
            "OptionBeatsABadVariable", {"--log-level", "info"}, "loud", ve::LogLevel::Info, false},
        LogLevelRow{"BadVariable", {}, "loud", ve::LogLevel::Warning, true},
        LogLevelRow{"VariableWordsAreExact", {}, "INFO", ve::LogLevel::Warning, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedRow {
    std::vector<std::string> arguments;
    const char* error;
};

TEST(LaunchOptionsTest, BadWordsAreRefusedWithTheReason) {
    // Level words are matched with their case, an option at the end without its value gets a
    // message of its own, and the restart count takes neither a negative number, a word nor a
    // fraction.
    const RefusedRow rows[] = {
        {{"--log-level", "verbose"}, "bad value for --log-level: verbose"},
        {{"--log-level", "Warn"}, "bad value for --log-level: Warn"},
        {{"--log-level"}, "--log-level needs a value"},
        {{"--restarts", "-1"}, "bad value for --restarts: -1"},
        {{"--restarts", "two"}, "bad value for --restarts: two"},
        {{"--restarts", "1.5"}, "bad value for --restarts: 1.5"},
    };
    for (const RefusedRow& row : rows) {
        std::string error;
        EXPECT_FALSE(LaunchOptions::parse(row.arguments, error)) << row.error;
        EXPECT_EQ(error, row.error);
    }
}

TEST(LaunchOptionsTest, HelpAsksForTheUsageWhateverElseIsGiven) {
    // The first list names its type so that the loop can deduce it for the others. The third shows
    // that help is found between other options.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, {"-h"}, {"--headless", "-h", "--seconds", "2"}}) {
        std::string error;
        const auto options = LaunchOptions::parse(arguments, error);
        ASSERT_TRUE(options) << error;
        EXPECT_TRUE(options->help);
    }
    std::string error;
    EXPECT_FALSE(LaunchOptions::parse({"--seconds", "2"}, error)->help);
}

}  // namespace
