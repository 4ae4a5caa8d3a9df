/*
 * Checks how JSON state files on disk survive bad input. A write that JSON cannot represent must
 * be refused and leave the earlier contents in place, and a state file that cannot be loaded must
 * be kept aside by either class that owns one. Both tests compare whole file contents, so key
 * order and spacing count too.
 */
#include "services/backend/JsonFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "BackendTestFolder.h"
#include "engine/base/Log.h"
#include "services/backend/DurableQueue.h"
#include "services/backend/LocalBackend.h"

namespace {

std::string contentsOf(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

TEST(JsonFileTest, AValueJsonCannotHoldIsNotWrittenAndTheOldFileStays) {
    BackendTestFolder folder;
    const std::string path = folder.file("state.json");
    rapidjson::Document state(rapidjson::kObjectType);
    state.AddMember("players", 2, state.GetAllocator());
    ASSERT_TRUE(backend::JsonFile::write(state, path));
    EXPECT_EQ(contentsOf(path), R"({"players":2})");

    for (const double odd :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        // The player count is 3 here and 2 on disk, so even a partial write of this document would
        // show in the comparison below.
        rapidjson::Document broken(rapidjson::kObjectType);
        broken.AddMember("players", 3, broken.GetAllocator());
        broken.AddMember("time", odd, broken.GetAllocator());
        // A new capture for each value keeps the message logged for NaN from satisfying the check
        // for infinity.
        ve::ScopedLogCapture log;
        EXPECT_FALSE(backend::JsonFile::write(broken, path));
        EXPECT_TRUE(log.contains("not written: it would hold a number JSON cannot hold"));
        EXPECT_EQ(contentsOf(path), R"({"players":2})");
    }
}

// Each corrupt state file is kept under its own name: a later one never overwrites an earlier.
TEST(JsonFileTest, CorruptStateFilesAreKeptUnderNumberedNames) {
    const struct {
        const char* file;
        void (*load)();
    } owners[] = {
        {"backend/local.json", [] { backend::LocalBackend local; }},
        {"backend/durable.json",
         [] {
             backend::DurableQueue queue(ve::FileUtils::getInstance()->getWritablePath() +
                                         "backend/durable.json");
         }},
    };
    for (const auto& owner : owners) {
        SCOPED_TRACE(owner.file);
        BackendTestFolder folder;
        std::filesystem::create_directories(folder.file("backend"));
        // The first two texts do not parse. The third is valid JSON, but its top level is a
        // string, which counts as corrupt too.
        for (const char* corrupt : {"[1,", "{not json", "\"text\""}) {
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before the owner loads it.
            std::ofstream(folder.file(owner.file)) << corrupt;
            ve::ScopedLogCapture log;
            owner.load();
            EXPECT_TRUE(log.contains("corrupt; kept as"));
        }
        EXPECT_EQ(contentsOf(folder.file(owner.file) + ".corrupt"), "[1,");
        EXPECT_EQ(contentsOf(folder.file(owner.file) + ".corrupt2"), "{not json");
        EXPECT_EQ(contentsOf(folder.file(owner.file) + ".corrupt3"), "\"text\"");
    }
}

}  // namespace
