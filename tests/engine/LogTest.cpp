/*
 * Checks that log lines reach the innermost living capture, fully formatted, and that lines below
 * the minimum level are dropped.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

namespace {

using ve::Log;
using ve::LogLevel;
using ve::ScopedLogCapture;

TEST(LogTest, CaptureCollectsTaggedLinesAndGivesTheSinkBackWhenItEnds) {
    ScopedLogCapture outer;
    {
        // While this capture lives it takes the lines away from the outer one; its end at the
        // closing brace hands them back.
        ScopedLogCapture inner;
        Log::warning("files", "Cannot write %s (%d)", "PlayerData.data", 3);
        ASSERT_EQ(inner.lines().size(), 1u);
        EXPECT_EQ(inner.lines()[0].level, LogLevel::Warning);
        EXPECT_EQ(inner.lines()[0].tag, "files");
        EXPECT_EQ(inner.lines()[0].message, "Cannot write PlayerData.data (3)");
    }
    Log::error("audio", "after");
    EXPECT_EQ(outer.count("Cannot write"), 0u);
    EXPECT_TRUE(outer.contains("after"));
}

TEST(LogTest, LinesBelowTheMinimumLevelAreDropped) {
    ScopedLogCapture log;
    Log::setMinimumLevel(LogLevel::Warning);
    Log::debug("t", "debug");
    Log::info("t", "info");
    Log::warning("t", "warning");
    Log::error("t", "error");
    // The level is set through a static call and outlives the test, so it is put back for later
    // ones.
    Log::setMinimumLevel(LogLevel::Debug);
    EXPECT_FALSE(log.contains("debug"));
    EXPECT_FALSE(log.contains("info"));
    EXPECT_TRUE(log.contains("warning"));
    EXPECT_TRUE(log.contains("error"));
}

}  // namespace
