/*
 * Tests the table of localized strings and the conversion of numbers to text. StringsManager reads
 * a sealed file from the Settings folder when it is created, choosing it by Settings::en, so the
 * flag and the file must be set before create is called. Faulty files and unknown keys give empty
 * strings. The conversion is checked under a changed global locale.
 */
#include "game/data/StringsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <locale>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/data/Envelope.h"
#include "game/data/Settings.h"
#include "game/data/StringManager.h"
#include "tests/support/TestFolder.h"

namespace {

class StringsManagerTest : public test_support::FolderTest {
protected:
    void SetUp() override {
        ve::FileUtils::resetInstance();
        // The folder has to exist first, since an output stream does not create directories.
        std::filesystem::create_directories(folder_ / "Settings");
        ve::FileUtils::getInstance()->setSearchPaths({folder_.string()});
    }
    void TearDown() override {
        StringsManager::resetInstance();
        ve::FileUtils::resetInstance();
        // The language flag is static and would otherwise stay English for later tests.
        Settings::en = false;
    }
    void putStrings(const std::string& name, const std::string& json) const {
        // The text is sealed as the manager expects it, and binary mode keeps the bytes unchanged
        // on platforms that translate line ends.
        std::ofstream(folder_ / "Settings" / name, std::ios::binary) << envelope::seal(json);
    }
};

TEST_F(StringsManagerTest, ReadsTheFileOfTheChosenLanguage) {
    putStrings("StringsEN.data", R"({"play": "Play"})");
    putStrings("StringsRU.data", R"({"play": "Играть"})");

    Settings::en = false;
    EXPECT_EQ(StringsManager::create()->getString("play"), "Играть");
    Settings::en = true;
    // A second create reads the file again under the new flag, and getInstance then returns this
    // new manager.
    StringsManager* english = StringsManager::create();
    EXPECT_EQ(StringsManager::getInstance(), english);
    EXPECT_EQ(english->getString("play"), "Play");
}

// Here the JSON parser itself decodes the escape into a line feed. A value that is not a string,
// such as the count 3, reads as empty, and a lookup that fails also logs the key.
TEST_F(StringsManagerTest, ARepeatedKeyKeepsItsFirstTextAndAMissingKeyIsEmpty) {
    putStrings("StringsRU.data", R"({"title": "first\nline", "title": "second", "count": 3})");
    const StringsManager* strings = StringsManager::create();
    EXPECT_EQ(strings->getString("title"), "first\nline");
    EXPECT_EQ(strings->getString("count"), "");
    ve::ScopedLogCapture log;
    EXPECT_EQ(strings->getString("missing"), "");
    EXPECT_TRUE(log.contains("missing"));
}

// Three failures end the same way: contents that are no envelope, an empty file, and a well sealed
// text whose top level is an array instead of an object.
TEST_F(StringsManagerTest, AnUnreadableFileLeavesTheTableEmpty) {
    for (const char* contents : {"not an envelope", ""}) {
        std::ofstream(folder_ / "Settings" / "StringsRU.data") << contents;
        EXPECT_EQ(StringsManager::create()->getString("play"), "");
    }
    putStrings("StringsRU.data", R"(["play"])");
    EXPECT_EQ(StringsManager::create()->getString("play"), "");
}

// Writes a comma for the decimal point and a dot between groups. The "\3" is a character of value
// 3, the group length, so a stream using this locale would write 65535 as 65.535.
struct GroupedThousands : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(StringManagerTest, WritesNumbersAsAStandardStreamInTheCLocale) {
    // The locale takes ownership of the new facet. The call returns the former global locale,
    // which the last statement restores.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new GroupedThousands));
    EXPECT_EQ(StringManager::toString<unsigned short>(65535), "65535");
    EXPECT_EQ(StringManager::toString<int>(-3), "-3");
    EXPECT_EQ(StringManager::toString<unsigned int>(4000000000u), "4000000000");
    EXPECT_EQ(StringManager::toString<unsigned long long>(18446744073709551615ull),
              "18446744073709551615");
    EXPECT_EQ(StringManager::toString<float>(100.0f), "100");
    EXPECT_EQ(StringManager::toString<float>(0.1f), "0.1");
    EXPECT_EQ(StringManager::toString<double>(2.5), "2.5");
    // The default stream precision is six significant digits, so 1234567 is rounded and written
    // with an exponent. Small values change to that form below 0.0001.
    EXPECT_EQ(StringManager::toString<double>(1234567.0), "1.23457e+06");
    EXPECT_EQ(StringManager::toString<double>(0.0001), "0.0001");
    EXPECT_EQ(StringManager::toString<double>(0.00001), "1e-05");
    EXPECT_EQ(StringManager::toString<const char*>("nectar"), "nectar");
    // A null pointer gives an empty string; inserting it into a stream would be undefined.
    EXPECT_EQ(StringManager::toString<const char*>(nullptr), "");
    std::locale::global(previous);
}

}  // namespace
