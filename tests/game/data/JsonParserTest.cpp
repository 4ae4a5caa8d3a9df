/*
 * Checks reading and writing of JSON documents, plain or inside the envelope, on real files in a
 * temporary folder. parseFile and parseEncipheredFileInPlace return null and log one line on
 * failure; writeDocument returns false and leaves an existing file as it was. The writing tests
 * compare the bytes on disk with known text or with serialise's output, and then read them back.
 * The build's own key is used here, so fixed enciphered bytes hold only for a build with the
 * matching key.
 */
#include "game/data/JsonParser.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/data/Envelope.h"
#include "tests/support/TestFolder.h"

namespace {

// The part shared by the failure messages, without file name or reason, so its absence shows that
// no file was reported.
constexpr const char* kFailure = "wasn't uploaded. It has problems";

class JsonParserTest : public test_support::FolderTest {
protected:
    // The reset comes first so that the search path is set on the new instance.
    void SetUp() override {
        ve::FileUtils::resetInstance();
        std::filesystem::create_directories(folder_ / "Settings");
        ve::FileUtils::getInstance()->setSearchPaths({folder_.string()});
    }
    void TearDown() override { ve::FileUtils::resetInstance(); }
};

// Parses without checking for errors, so it must be given valid JSON. Parse copies the strings
// into the document, which therefore does not depend on the text afterwards.
rapidjson::Document documentOf(const char* json) {
    rapidjson::Document document;
    document.Parse(json);
    return document;
}

TEST_F(JsonParserTest, ReadsTheSettingsFolderAndFullPaths) {
    put("Settings/Levels.data", envelope::seal(R"({"Levels": [1, 2]})"));
    put("PlayerData.data", envelope::seal(R"({"Language": "en"})"));

    // With the second argument true the name is looked up in the Settings folder; with false it is
    // used as a path, as for the player's file below. The third says whether the file is
    // enciphered.
    const auto settings = JsonParser::parseFile("Levels.data", true, true);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ((*settings)["Levels"].Size(), 2u);

    const auto player = JsonParser::parseFile(path("PlayerData.data"), false, true);
    ASSERT_NE(player, nullptr);
    EXPECT_STREQ((*player)["Language"].GetString(), "en");
}

// An empty array is a valid document and must not be confused with a failed read, which gives
// null.
TEST_F(JsonParserTest, TheEnvelopeOfAnEmptyArrayReadsAsAnEmptyArray) {
    put("Settings/Empty.data", envelope::seal("[]"));
    const auto document = JsonParser::parseFile("Empty.data", true, true);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->IsArray());
    EXPECT_TRUE(document->Empty());
}

TEST_F(JsonParserTest, EveryFailureYieldsNullAndTheOneMessage) {
    const struct {
        const char* what;
        const char* fileText;  // null: no file at all
        bool enciphered;
        // Offsets count from 0 in the opened text. In {"a": } the closing brace, where a value
        // should be, is character 6; in [] x the extra text starts at 3.
        const char* why;  // what the line says after "It has problems: "
    } failures[] = {
        {"missing", nullptr, true, "its envelope cannot be opened"},
        {"empty", "", true, "its envelope cannot be opened"},
        {"not Base64", "!!!! ???? ****\n", true, "its envelope cannot be opened"},
        {"not a whole number of blocks", "5xA2fW19eGVZMdNxJr3qQpXgSs8=\n", true,
         "its envelope cannot be opened"},
        {"no markers", "QsfmFnpGK0VP+ssybLnEDGsyDCtjZNLCLXbpFBe0jtM=\n", true,
         "its envelope cannot be opened"},
        {"JSON error", "TmkbAAE7ECHQd4PnBiEFpGg6TwqO1pqiBPqOzTGd7+U=\n", true,  // {"a": }
         "Invalid value. at offset 6"},
        {"text after the root", "07v8GnlJ8wMzs1lh4Q3gWpaTU0ChVtYw0Mmg57lkxG4=\n", true,  // [] x
         "The document root must not be followed by other values. at offset 3"},
        {"plain JSON read as enciphered", R"({"Language": "en"})", true,
         "its envelope cannot be opened"},
        {"enciphered read as plain", "EQmIY/vEamNFEupXcWIi74RHgAn4kE6sKmlyhV1eOjc=\n", false,
         "Invalid value. at offset 0"},
        {"plain JSON error", "{", false, "Missing a name for object member. at offset 1"},
        {"a number beyond a double", "[1e400]", false,
         "Number too big to be stored in double. at offset 1"},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.what);
        // Clears the previous row's file, so that a row without text really finds none. Removing a
        // file that does not exist is no error.
        std::filesystem::remove(folder_ / "Settings" / "Broken.data");
        if (failure.fileText) {
            put("Settings/Broken.data", failure.fileText);
        }
        ve::ScopedLogCapture log;
        EXPECT_EQ(JsonParser::parseFile("Broken.data", true, failure.enciphered), nullptr);
        // The line names the file as the caller gave it, without the Settings folder. Together
        // with the check on the total below, this shows that one failure logs one line and nothing
        // else.
        EXPECT_EQ(log.count("File Broken.data wasn't uploaded. It has problems: " +
                            std::string(failure.why)),
                  1u);
        EXPECT_EQ(log.lines().size(), 1u);
        // The in-place reader only takes enciphered files, so the plain rows do not apply to it.
        // It gets a full path and names that in its message; the capture is still the same one,
        // hence two lines in all.
        if (failure.enciphered) {
            const std::string file = path("Settings/Broken.data");
            EXPECT_EQ(JsonParser::parseEncipheredFileInPlace(file), nullptr);
            EXPECT_EQ(log.count("File " + file + " wasn't uploaded. It has problems"), 1u);
            EXPECT_EQ(log.lines().size(), 2u);
        }
    }
}

TEST_F(JsonParserTest, PlainJsonReadsWithoutTheEnvelope) {
    put("Settings/Plain.json", R"({"Language": "en"})");
    ve::ScopedLogCapture log;
    EXPECT_NE(JsonParser::parseFile("Plain.json", true, false), nullptr);
    EXPECT_FALSE(log.contains(kFailure));
}

TEST_F(JsonParserTest, WritesTheBytesOfTheOpensslCommandLine) {
    // The expected bytes depend on the key material, so under another key the test is skipped
    // rather than failed.
    if (EnvelopeKey::fromBuild() != EnvelopeKey{{0x4a, 0x69, 0x34, 0x5b, 0x74, 0x4b, 0x65, 0x77,
                                                 0x52, 0x2b, 0x6f, 0x42, 0x6d, 0x20, 0x37, 0x7a},
                                                {0x6b, 0x65, 0x62, 0x62, 0x68, 0x74, 0x73, 0x75,
                                                 0x75, 0x77, 0x7a, 0x79, 0x72, 0x63, 0x6c, 0x00}}) {
        GTEST_SKIP() << "built with other key material";
    }
    // Written compactly here, but writeDocument lays it out with line breaks and four-space
    // indents before sealing, and the expected bytes are those of the laid-out text.
    const rapidjson::Document document = documentOf(
        R"({"Language": "en", "Levels": [1, 2.5, -3], "Name": "Velmora", "Sound": true})");
    ASSERT_TRUE(JsonParser::writeDocument(document, path("PlayerData.data"), true));
    EXPECT_EQ(contents("PlayerData.data"),
              "UsSOvT4hvFOTc0Z3CNWBfjum/N7Hr6AQM0x84thriyCri1sP5GQ2vXPZXoKt6HUKLRfSxIuy\n"
              "lndDLuznK5vGoXefDuk16D8mrfv5Ih4/1Rgj0IqE6AU2K9lcP/t6CJdm76HwpU408HrkjjNR\n"
              "p88P53NMQZaBreVBMUuJEkUpCERUcFPo1LsSgeRj+xBx3gc/\n");
}

TEST_F(JsonParserTest, RoundTripsWhateverThePaddingLength) {
    // {"N": "x..."} serialises to 15 + n characters: 29 to 44 cover every padding length.
    for (size_t letters = 14; letters < 30; ++letters) {
        rapidjson::Document document;
        document.SetObject();
        // The letters are copied into the document's allocator, since the temporary string is gone
        // after this statement. The name "N" is a literal and is only referred to.
        document.AddMember("N",
                           rapidjson::Value(std::string(letters, 'x'), document.GetAllocator()),
                           document.GetAllocator());
        const std::string json = JsonParser::serialise(document).value();
        SCOPED_TRACE(json.size());
        ASSERT_TRUE(JsonParser::writeDocument(document, path("RoundTrip.data"), true));
        const auto read = JsonParser::parseFile(path("RoundTrip.data"), false, true);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(*read, document);
        // Checks the opened text as well as the parsed document, because parsing would hide a
        // wrong number of trailing spaces.
        EXPECT_EQ(envelope::open(contents("RoundTrip.data")),
                  json + std::string(16 - json.size() % 16, ' '));
    }
}

TEST_F(JsonParserTest, NumbersReadAndWrittenAgainKeepEveryDigit) {
    // Laid out the way serialise writes, so whole texts can be compared. The long numbers need all
    // their digits: a parse that is off by the last bit would change the final one.
    const std::string json = "[\n    1.0166666666666667,\n    1.0133333333333335,\n    0.1\n]";
    const auto document = JsonParser::parseText(json, "numbers", false);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(JsonParser::serialise(*document), json);
}

TEST_F(JsonParserTest, PlainWritingWritesThePrettyText) {
    // Plain output is the indented text alone, with no padding and no newline at the end.
    ASSERT_TRUE(JsonParser::writeDocument(documentOf(R"({"a":[1,{"b":null}]})"), path("Plain.json"),
                                          false));
    EXPECT_EQ(
        contents("Plain.json"),
        "{\n    \"a\": [\n        1,\n        {\n            \"b\": null\n        }\n    ]\n}");
}

// Three ways for a write to fail: while bytes go out, while the document is turned into text, and
// when the target folder is missing. After each one the earlier file must be unchanged byte for
// byte, so the target may not be emptied before the new content is complete.
TEST_F(JsonParserTest, AFailedWriteLeavesTheOldFileWhole) {
    const rapidjson::Document old = documentOf(R"({"Nectar": 100})");
    ASSERT_TRUE(JsonParser::writeDocument(old, path("PlayerData.data"), true));
    const std::string oldBytes = contents("PlayerData.data");
    const rapidjson::Document bigger = documentOf(R"({"Nectar": 200, "Padding": "0123456789"})");

    // A full disk: the file size limit stops the write half-way.
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Going over the size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write fail with an error instead, so this has to come before the limit is lowered.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after the limit is lifted, since the test program's own
    // output could be cut off by it too.
    const bool written = JsonParser::writeDocument(bigger, path("PlayerData.data"), true);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    // Put back after the limit, so there is no moment when a small limit meets the default action.
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(contents("PlayerData.data"), oldBytes);

    // A number JSON cannot hold.
    rapidjson::Document notANumber = documentOf(R"({"Nectar": 1})");
    // JSON has no form for NaN, so turning the document into text fails.
    notANumber["Nectar"].SetDouble(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(JsonParser::writeDocument(notANumber, path("PlayerData.data"), true));
    EXPECT_EQ(contents("PlayerData.data"), oldBytes);

    // A folder that does not exist.
    EXPECT_FALSE(JsonParser::writeDocument(bigger, path("Missing/PlayerData.data"), true));
    EXPECT_EQ(contents("PlayerData.data"), oldBytes);
}

// What JsonParser::print writes, read back from a file.
std::string printed(const rapidjson::Value& document, bool& whole) {
    // An unnamed temporary file that disappears when it is closed.
    std::FILE* file = std::tmpfile();
    whole = JsonParser::print(document, file);
    // The position right after printing is the number of bytes written, so it must be read before
    // rewind.
    std::string text(static_cast<size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    // Shrinks the text to what was really read, so a short read shows up as a difference in the
    // comparison.
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    return text;
}

TEST_F(JsonParserTest, AFileReadInPlaceIsPrintedAsSerialiseWritesIt) {
    // Escapes, every kind of number, nesting, and a text longer than the printer's buffer.
    const rapidjson::Document document = documentOf(
        R"({"Name": "Bee\u00e9 \"x\"\n\\", "Levels": [1, 2.5, -3, 4294967296, 1e-7, 0.1],)"
        R"( "Nested": {"a": [[], {}, null, true]}, "Long": [)"
        R"("0123456789012345678901234567890123456789012345678901234567890123456789",)"
        R"("0123456789012345678901234567890123456789012345678901234567890123456789"]})");
    // 500 copies of the sample make a text that cannot fit the printer's buffer at once, so it has
    // to go out in several parts. The size check after the loop makes sure the array stays that
    // large if the sample is changed.
    rapidjson::Document big;
    big.SetArray();
    for (int copy = 0; copy < 500; ++copy) {
        // A deep copy in big's own allocator. PushBack moves the value it is given, so passing the
        // sample itself would empty it.
        big.PushBack(rapidjson::Value(document, big.GetAllocator()), big.GetAllocator());
    }
    const rapidjson::Document* const originals[] = {&document, &big};
    for (const rapidjson::Document* original : originals) {
        ASSERT_TRUE(JsonParser::writeDocument(*original, path("PlayerData.data"), true));
        // The document is a member of what is returned, so read has to stay alive for as long as
        // read->document is used.
        const auto read = JsonParser::parseEncipheredFileInPlace(path("PlayerData.data"));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->document, *original);
        // Starts as the opposite of the expected result, so a print that reported nothing would be
        // noticed. The NaN case below starts from true for the same reason.
        bool whole = false;
        EXPECT_EQ(printed(read->document, whole), JsonParser::serialise(*original).value());
        EXPECT_TRUE(whole);
    }
    EXPECT_GT(JsonParser::serialise(big)->size(), 65536u);

    rapidjson::Document notANumber = documentOf(R"({"Nectar": 1})");
    notANumber["Nectar"].SetDouble(std::numeric_limits<double>::quiet_NaN());
    bool whole = true;
    // The text is ignored here, as a failed print may have written a part of it; only the returned
    // flag counts.
    printed(notANumber, whole);
    EXPECT_FALSE(whole);
}

}  // namespace
