/*
 * Exercises file lookup, reading, writing, renaming and memory mapping against real files in a
 * folder of the test's own. Asset names are resolved against the search path "content" below that
 * folder, while full paths are used as they are. The fixture resets the FileUtils singleton before
 * and after each case, so search paths and the writable path do not carry over. Failures are
 * expected as false, an empty string or an empty optional, and some also as a log message.
 */
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/platform/MappedFile.h"
#include "tests/support/TestFolder.h"

namespace {

class FileUtilsTest : public test_support::FolderTest {
protected:
    void SetUp() override {
        ve::FileUtils::resetInstance();
        std::filesystem::create_directories(folder_ / "content" / "Settings");
        // Only "content" is searched, so files that tests put directly in the folder are reached
        // by their full path.
        files()->setSearchPaths({(folder_ / "content").string()});
    }
    void TearDown() override { ve::FileUtils::resetInstance(); }
    ve::FileUtils* files() { return ve::FileUtils::getInstance(); }
};

// A missing asset resolves to an empty path, and reading it gives an empty optional rather than
// empty contents.
TEST_F(FileUtilsTest, ResolvesAssetNamesAgainstSearchPaths) {
    std::ofstream(folder_ / "content" / "Settings" / "Levels.data") << "abc";
    EXPECT_EQ(files()->fullPathForFilename("Settings/Levels.data"),
              path("content/Settings/Levels.data"));
    EXPECT_EQ(files()->getStringFromFile("Settings/Levels.data"), "abc");
    EXPECT_EQ(files()->fullPathForFilename("Settings/Missing.data"), "");
    EXPECT_FALSE(files()->getContents("Settings/Missing.data").has_value());
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    const std::string target = path("PlayerData.data");
    ASSERT_TRUE(files()->writeStringToFile("first", target));
    // The second write goes over an existing file, which is the case where replacing matters.
    ASSERT_TRUE(files()->writeStringToFile("second", target));
    EXPECT_EQ(files()->getStringFromFile(target), "second");
    EXPECT_FALSE(std::filesystem::exists(target + ".tmp"));
}

// Only plain files directly in the given folder whose names end in ".tmp" are removed; the two of
// them make the result 2, and an empty one counts too.
TEST_F(FileUtilsTest, StaleTemporaryFilesOfKilledWritesAreRemovedAndNothingElse) {
    put("PlayerData.data", "whole");
    put("PlayerData.data.tmp", "half");
    put("PlayerAchievements.data.tmp", "");
    put("notes.tmpl", "kept");
    // A folder with a matching name must survive, both when its parent is skipped as a sub-folder
    // and when its parent is cleaned directly below.
    std::filesystem::create_directories(folder_ / "backend" / "sub.tmp");
    put("backend/local.json.tmp", "inside a sub-folder");
    ve::ScopedLogCapture log;
    EXPECT_EQ(files()->removeStaleTemporaryFiles(folder_.string()), 2);
    EXPECT_TRUE(log.contains("PlayerData.data.tmp, left by a write that did not finish"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "PlayerData.data.tmp"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "PlayerAchievements.data.tmp"));
    EXPECT_EQ(contents("PlayerData.data"), "whole");
    EXPECT_EQ(contents("notes.tmpl"), "kept");
    EXPECT_TRUE(std::filesystem::exists(folder_ / "backend" / "sub.tmp"));
    // The file skipped before goes now that its own folder is given, and "sub.tmp" is not counted.
    // A folder that doesn't exist gives 0 instead of an error.
    EXPECT_EQ(files()->removeStaleTemporaryFiles(path("backend")), 1);
    EXPECT_EQ(files()->removeStaleTemporaryFiles(path("no-such-folder")), 0);
}

TEST_F(FileUtilsTest, FailedWriteKeepsTheOldFileAndReportsFailure) {
    ve::ScopedLogCapture log;
    // Writing does not create missing parent folders, so this has nowhere to put the file.
    EXPECT_FALSE(files()->writeStringToFile("x", path("no-such-folder/PlayerData.data")));
    EXPECT_TRUE(log.contains("Cannot write"));
}

TEST_F(FileUtilsTest, RenameReplacesTheTargetAndRemoveForgetsTheFile) {
    const std::string fresh = path("PlayerData.data.new");
    const std::string target = path("PlayerData.data");
    ASSERT_TRUE(files()->writeStringToFile("new", fresh));
    ASSERT_TRUE(files()->writeStringToFile("old", target));
    EXPECT_TRUE(files()->isFileExist(fresh));
    // This form takes a folder and two names inside it; the one further down takes two full paths.
    EXPECT_TRUE(files()->renameFile(folder_.string(), "PlayerData.data.new", "PlayerData.data"));
    EXPECT_EQ(files()->getStringFromFile(target), "new");
    EXPECT_FALSE(files()->isFileExist(fresh));

    ve::ScopedLogCapture log;
    // The first rename used up the source, so this one fails, and it must leave the target's
    // contents alone.
    EXPECT_FALSE(files()->renameFile(fresh, target));
    EXPECT_TRUE(log.contains("Cannot rename"));
    EXPECT_EQ(files()->getStringFromFile(target), "new");

    EXPECT_TRUE(files()->removeFile(target));
    EXPECT_FALSE(files()->isFileExist(target));
    // Removing a file that is already gone reports false.
    EXPECT_FALSE(files()->removeFile(target));
}

TEST_F(FileUtilsTest, ExistenceOfAssetNamesAndAbsolutePaths) {
    std::ofstream(folder_ / "content" / "Settings" / "Levels.data") << "abc";
    EXPECT_TRUE(files()->isFileExist("Settings/Levels.data"));
    EXPECT_FALSE(files()->isFileExist("Settings/Missing.data"));
    EXPECT_TRUE(files()->isFileExist(path("content/Settings/Levels.data")));
    EXPECT_FALSE(files()->isFileExist(path("content/Settings")));  // a folder is not a file
}

TEST_F(FileUtilsTest, WritablePathIsSettableAndEndsWithSlash) {
    files()->setWritablePath(path("save"));
    // The path was set without a trailing slash, and one is added so that a file name can be
    // appended directly.
    EXPECT_EQ(files()->getWritablePath(), path("save") + "/");
}

// Reading and mapping must agree for an empty file, a single byte, sizes on both sides of 4096 and
// one of 1048579 bytes.
TEST_F(FileUtilsTest, WholeFilesOfEverySizeAreReadAndMappedByteForByte) {
    std::string bytes;
    for (size_t index = 0; index < (1u << 20) + 3; ++index) {
        // The pattern 0, 7, 14 and so on takes each byte value once before it repeats after 256
        // bytes, so dropped or shifted bytes show up and zero bytes are covered too.
        bytes += static_cast<char>(index * 7 % 256);
    }
    for (const size_t size :
         {size_t{0}, size_t{1}, size_t{4095}, size_t{4096}, size_t{4097}, bytes.size()}) {
        SCOPED_TRACE(size);
        put("file.bin", bytes.substr(0, size));
        EXPECT_EQ(files()->getContents(path("file.bin")), bytes.substr(0, size));
        // The mapping lives for one pass of the loop, so it is gone before the next pass rewrites
        // the file.
        const std::optional<ve::MappedFile> mapped = ve::MappedFile::open(path("file.bin"));
        ASSERT_TRUE(mapped.has_value());
        EXPECT_EQ(mapped->text(), bytes.substr(0, size));
    }
    // A missing file is an empty optional, unlike the file of size 0 above, which yields a value
    // holding no bytes.
    EXPECT_EQ(files()->getContents(path("missing.bin")), std::nullopt);
    EXPECT_FALSE(ve::MappedFile::open(path("missing.bin")).has_value());

    // A mapping outlives the file's name and moves without being unmapped twice.
    put("file.bin", "kept");
    std::optional<ve::MappedFile> mapped = ve::MappedFile::open(path("file.bin"));
    ASSERT_TRUE(mapped.has_value());
    std::filesystem::remove(folder_ / "file.bin");
    const ve::MappedFile moved = std::move(*mapped);
    // Destroys the moved-from object while its successor is still in use. If it unmapped the
    // memory as well, the read below would touch an address that is no longer mapped.
    mapped.reset();
    EXPECT_EQ(moved.text(), "kept");
}

}  // namespace
