/*
 * Checks that JsonDocumentReader turns JSON text into RapidJSON documents without losing
 * precision, text or order, and that bad input leaves a null document and a reason. Numbers are
 * compared with strtod, nesting is tried on both sides of kMaxDepth, and the in-place parser is
 * held to the results of the copying one. Documents are mostly compared through `written`, which
 * turns them back into text.
 */
#include "engine/base/JsonDocumentReader.h"

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using ve::JsonDocumentReader;

// The text shows what a comparison of values hides: -0.0 differs from 0.0, an integer 0 from a
// double 0.0, and members keep their order.
std::string written(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// Depth 2 with square brackets gives "[[]]". Braces would not do, since a nested object needs a
// key in front of it.
std::string nested(size_t depth, char open, char close) {
    return std::string(depth, open) + std::string(depth, close);
}

TEST(JsonDocumentReaderTest, NumbersAreReadCorrectlyRoundedAndWrittenBackTheSame) {
    const char* numbers[] = {
        "0",
        "-0",
        "1",
        "-1",
        "4294967295",
        "-2147483648",
        "9223372036854775807",
        "-9223372036854775808",
        "18446744073709551615",
        "18446744073709551616",
        "0.1",
        "2.5",
        "-0.0",
        "1e-7",
        "0.30000000000000004",
        "1.7976931348623157e308",
        "4.9e-324",
        "2.2250738585072014e-308",
        "0e308",
        "0.0e-99999",
        "0e400",
        "0.000e+400",
        "-0.0E99999",
        "1e-400",
        "-1e-99999",
        "2e-324",
        "1234567890123456789012345678901234567890e-30",
        "0.000000000000000000001e300",
        "3.141592653589793238462643383279502884197169399375105820974944592307816406286"};
    for (const char* number : numbers) {
        SCOPED_TRACE(number);
        rapidjson::Document document;
        // The array gives every number the same place in the document, read back as document[0].
        ASSERT_TRUE(JsonDocumentReader::parse(std::string("[") + number + "]", document));
        // glibc's strtod rounds correctly: the reference value.
        EXPECT_EQ(document[0].GetDouble(), std::strtod(number, nullptr));
        rapidjson::Document again;
        ASSERT_TRUE(JsonDocumentReader::parse(written(document), again));
        // The equality with strtod above treats 0 and -0 as the same; writing, reading and writing
        // again also has to keep the sign and the digits.
        EXPECT_EQ(written(again), written(document));
    }
    rapidjson::Document integers;
    ASSERT_TRUE(
        JsonDocumentReader::parse("[-0, 4294967295, -2147483649, 18446744073709551615]", integers));
    EXPECT_EQ(written(integers), "[0,4294967295,-2147483649,18446744073709551615]");
    // Each number sits at the edge of a type: 4294967295 is the largest unsigned 32-bit value,
    // -2147483649 is one below the smallest signed one and needs 64 bits, and the last is the
    // largest unsigned 64-bit value. A whole -0 becomes the integer 0.
    EXPECT_TRUE(integers[0].IsInt() && integers[1].IsUint() && integers[2].IsInt64() &&
                integers[3].IsUint64());
}

TEST(JsonDocumentReaderTest, EveryFailureSaysWhyAndLeavesNull) {
    const struct {
        std::string text;
        // Null means that just the failure and the null document are checked, not the wording.
        const char* reason;
    } cases[] = {
        // The reader refuses some by their exponent or digits, the rest by their value.
        {"[1e309]", nullptr},
        {"[\"0e400\", 1e400]", nullptr},
        {"[1" + std::string(400, '0') + "]", nullptr},
        {"{\"a\": -1.8e308}", "a number beyond the range of a double"},
        {"[123456789012345678901234567890e290]", "a number beyond the range of a double"},
        {"[99.9e307]", "a number beyond the range of a double"},
        {nested(JsonDocumentReader::kMaxDepth + 1, '[', ']'), "arrays or objects nested too deep"},
        {nested(100000, '[', ']'), "arrays or objects nested too deep"},
        {"[1, 2", "Missing a comma or ']' after an array element."},
        {"", "The document is empty."},
        {"[] []", "The document root must not be followed by other values."},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.text.substr(0, 60));
        rapidjson::Document document;
        // Starts from an object, so that IsNull below proves the failed parse cleared it.
        document.SetObject();
        std::string error;
        EXPECT_FALSE(JsonDocumentReader::parse(example.text, document, &error));
        EXPECT_TRUE(document.IsNull());
        if (example.reason != nullptr) {
            // Cuts off the position so that the wording alone is compared. If there is no
            // position, find returns npos and the whole message is kept.
            EXPECT_EQ(error.substr(0, error.find(" at offset")), example.reason);
        }
    }
}

TEST(JsonDocumentReaderTest, NestingUpToTheLimitIsRead) {
    rapidjson::Document document;
    ASSERT_TRUE(
        JsonDocumentReader::parse(nested(JsonDocumentReader::kMaxDepth, '[', ']'), document));
    std::string objects;
    // Opens kMaxDepth - 1 objects, and the innermost "{}" is the last level. With a limit of 3 the
    // text would be {"a":{"a":{}}}.
    for (int level = 1; level < JsonDocumentReader::kMaxDepth; ++level) {
        objects += "{\"a\":";
    }
    objects += "{}" + std::string(JsonDocumentReader::kMaxDepth - 1, '}');
    EXPECT_TRUE(JsonDocumentReader::parse(objects, document));
    // One array around the deepest allowed object is too much, so arrays and objects count towards
    // the same limit.
    EXPECT_FALSE(JsonDocumentReader::parse("[" + objects + "]", document));
}

// The same characters appear as a key, as a string and as a number, and only the number may be
// read as zero. The second key holds an escaped quote, after which the text is still inside the
// string.
TEST(JsonDocumentReaderTest, AZeroWithAHugeExponentIsZeroAndStringsKeepTheirText) {
    rapidjson::Document document;
    ASSERT_TRUE(JsonDocumentReader::parse(
        R"({"0e400": "0.000e+400", "s\"0e400": [0.000e+400, -0E400, 1e2]})", document));
    EXPECT_EQ(written(document), R"({"0e400":"0.000e+400","s\"0e400":[0.0,-0.0,100.0]})");
}

TEST(JsonDocumentReaderTest, TextAndMembersAreKept) {
    rapidjson::Document document;
    ASSERT_TRUE(JsonDocumentReader::parse(
        R"({"Name": "Bee\u00e9", "List": [true, false, null], "Empty": {}})", document));
    EXPECT_EQ(written(document), R"({"Name":"Beeé","List":[true,false,null],"Empty":{}})");
}

// The copying parser is the reference. The texts mix escapes, edge numbers, depth limits and
// broken input, so failures have to match as closely as successes.
TEST(JsonDocumentReaderTest, ReadingInPlaceGivesTheSameDocumentsAndFailures) {
    const std::string texts[] = {
        R"({"Name": "Bee\u00e9 \"x\"\n\t\\", "Li\u0073t": [true, false, null, "", {}]})",
        "[0, -0, 4294967295, -2147483649, 18446744073709551615, 0.1, 1e-400, 2.5e10]",
        "  [\"\\ud83d\\ude00\", 1]  ",
        nested(JsonDocumentReader::kMaxDepth, '[', ']'),
        nested(JsonDocumentReader::kMaxDepth + 1, '[', ']'),
        "[1.8e308]",
        "[1e309]",
        R"({"k\"0e400\\": "0e400", "v": [0e400, -0.00E+999, 0.0e-5, 10e-1]})",
        "[0e400, 10e400]",
        "{\"a\": 1,}",
        "[\"\\uZZZZ\"]",
        "[] x",
        "",
        "\xef\xbb\xbf[1]",
        "\xbb[1]",
        "\xef\xbf{",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 60));
        rapidjson::Document copied;
        std::string copiedError;
        const bool read = JsonDocumentReader::parse(text, copied, &copiedError);

        // Parsing in place overwrites its input, and the document's strings may point into it.
        // Each text therefore gets its own buffer, declared before the document so that it
        // outlives it.
        std::string buffer = text;
        rapidjson::Document inPlace;
        std::string inPlaceError;
        EXPECT_EQ(JsonDocumentReader::parseInSitu(buffer.data(), inPlace, &inPlaceError), read);
        EXPECT_EQ(inPlaceError, copiedError);
        EXPECT_EQ(written(inPlace), written(copied));
        // Comparing values ignores the order of members and the sign of zero, which the written
        // text above covers.
        EXPECT_EQ(inPlace, copied);
    }
}

}  // namespace
