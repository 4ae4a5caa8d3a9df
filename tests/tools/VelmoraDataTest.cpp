/*
 * Runs the velmora-data command-line tool as a child process and judges it by its exit status, its
 * output and the files it writes. Encoding and decoding are checked on a small sample first and
 * then on every settings file of the built content, where a round trip must give back the same
 * bytes. The formula command is checked by its printed result. Status 0 means success, 1 a failed
 * job and 2 wrong arguments. Tests that handle files work in the fixture's folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/data/Envelope.h"
#include "tests/support/TestFolder.h"
#include "tests/tools/support/VelmoraDataRun.h"

namespace {

using test_support::ToolRun;

using test_support::runVelmoraData;

class VelmoraDataTest : public test_support::FolderTest {};

TEST_F(VelmoraDataTest, EncodeWritesTheEnvelopeAndDecodeReadsItBack) {
    const std::string pretty =
        "{\n    \"Language\": \"en\",\n    \"Levels\": [\n        1,\n        2.5,\n        -3\n"
        "    ],\n    \"Name\": \"Velmora\",\n    \"Sound\": true\n}";
    put("in.json", R"({"Language":"en","Levels":[1,2.5,-3],"Name":"Velmora","Sound":true})");

    const ToolRun encode = runVelmoraData("encode " + path("in.json") + " " + path("out.data"));
    ASSERT_EQ(encode.status, 0) << encode.output;
    // The envelope holds the indented text followed by four spaces, 124 characters and then 128 in
    // all. A sample of another length may need another number of spaces.
    EXPECT_EQ(envelope::open(contents("out.data")), pretty + std::string(4, ' '));

    const ToolRun decode = runVelmoraData("decode " + path("out.data"));
    EXPECT_EQ(decode.status, 0);
    EXPECT_EQ(decode.output, pretty + "\n");

    // The decoded text has line breaks and indents that in.json lacks, yet encoding it must give
    // the same bytes: the result depends on the JSON, not on its layout.
    put("decoded.json", decode.output);
    ASSERT_EQ(runVelmoraData("encode " + path("decoded.json") + " " + path("again.data")).status,
              0);
    EXPECT_EQ(contents("again.data"), contents("out.data"));
}

TEST_F(VelmoraDataTest, DecodeFailsWithTheReadersMessage) {
    put("plain.data", R"({"Language": "en"})");
    // A file without an envelope and a file that does not exist must fail with the same message,
    // each naming its own path.
    for (const std::string name : {"plain.data", "missing.data"}) {
        const ToolRun run = runVelmoraData("decode " + path(name));
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find("File " + path(name) + " wasn't uploaded. It has problems"),
                  std::string::npos)
            << run.output;
    }
}

TEST_F(VelmoraDataTest, EncodeFailsOnBadJsonAndLeavesNoFile) {
    put("bad.json", "{");
    EXPECT_EQ(runVelmoraData("encode " + path("bad.json") + " " + path("out.data")).status, 1);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "out.data"));
}

TEST_F(VelmoraDataTest, DecodeAndEncodeRoundTripTheContentBuildsSettings) {
    const std::filesystem::path settings =
        std::filesystem::path(VELMORA_BIN_DIR) / "content" / "Settings";
    ASSERT_TRUE(std::filesystem::is_directory(settings)) << "the content build writes " << settings;
    // Each file decoded and encoded again, all at once: the tool is slow to start under the
    // sanitizers. A file that fails to decode or encode is missing below.
    const char* const roundTrip = R"(tool="$1"; out="$3"; cd "$2" || exit 1
for file in *.data; do
  ("$tool" decode "$file" > "$out/$file.json" && "$tool" encode "$out/$file.json" "$out/$file") &
done
wait)";
    // The script is passed to sh in single quotes, so it must not contain one itself. The word sh
    // after it fills $0, which makes the tool, the settings folder and the output folder $1 to $3.
    const ToolRun run = test_support::runShell(std::string("sh -c '") + roundTrip + "' sh " +
                                               test_support::kVelmoraDataTool + " '" +
                                               settings.string() + "' '" + folder_.string() + "'");
    // A plain wait returns 0 even if a background job failed, so this status does not speak for
    // the single files; the comparison below does.
    ASSERT_EQ(run.status, 0) << run.output;
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(settings)) {
        SCOPED_TRACE(entry.path().string());
        std::ifstream stream(entry.path(), std::ios::binary);
        std::ostringstream original;
        original << stream.rdbuf();
        EXPECT_EQ(contents(entry.path().filename().string()), original.str());
        ++files;
    }
    EXPECT_GT(files, 0u);
}

TEST(VelmoraDataFormulaTest, EvaluatesAsTheGameDoes) {
    // In the first case the time 3 lies within {0;10}, so the interval counts as 1 and 2*1+0.5
    // gives 2.5. Without a game time it counts as 0 and only x is left.
    const struct {
        const char* arguments;
        int status;
        const char* output;
    } cases[] = {
        {"'Bee*{0;10}+x' Bee=2 x=0.5 --game-time 3", 0, "2.5\n"},
        {"'Bee*{0;10}+x' Bee=2 x=0.5", 0, "0.5\n"},
        {"'0.1+0.2'", 0, "0.30000000000000004\n"},
        {"'3+'", 1, "Invalid equation.\n"},
        {"'x+1'", 1, "Unable to find the variable 'x'.\n"},
    };
    for (const auto& formulaCase : cases) {
        SCOPED_TRACE(formulaCase.arguments);
        const ToolRun run = runVelmoraData(std::string("formula ") + formulaCase.arguments);
        EXPECT_EQ(run.status, formulaCase.status);
        EXPECT_EQ(run.output, formulaCase.output);
    }
}

TEST_F(VelmoraDataTest, WrongArgumentsPrintTheUsage) {
    // Besides missing commands and operands, the list has a variable without a value and an option
    // without its number.
    for (const char* arguments : {"", "unknown", "decode", "encode one", "formula",
                                  "formula 1 x=", "formula 1 --game-time"}) {
        SCOPED_TRACE(arguments);
        const ToolRun run = runVelmoraData(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.output.find("usage: velmora-data"), std::string::npos);
    }
}

TEST(VelmoraDataLinkTest, OnlyTheCheckProgramLoadsTheEnginesImageAndAudioLibraries) {
    // Loading them took most of a decode run's time; `check` starts its own program for them.
    const ToolRun tool = test_support::runShell("ldd " + test_support::kVelmoraDataTool);
    ASSERT_EQ(tool.status, 0) << tool.output;
    EXPECT_EQ(tool.output.find("libSDL2"), std::string::npos) << tool.output;
    // The second half also shows that the name searched for is one ldd really prints when the
    // library is loaded; otherwise the first check could pass for nothing.
    const ToolRun check =
        test_support::runShell("ldd " + test_support::kVelmoraDataTool + "-check");
    ASSERT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find("libSDL2"), std::string::npos) << check.output;
}

}  // namespace
