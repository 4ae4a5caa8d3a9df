/*
 * Checks how the json:: helpers read values out of a parsed rapidjson document when a key is
 * absent or holds another type. The tests share one constant document, kSettings, and query it by
 * key, by array index or through find and has. The common rule is that a misfit does not fail: it
 * reads as the caller's default, zero, an empty container or a null value.
 */
#include "game/data/JsonReader.h"

#include <gtest/gtest.h>

namespace {

rapidjson::Document parse(const char* json) {
    rapidjson::Document document;
    document.Parse(json);
    return document;
}

// The numbers sit around the limits of the integer types. 3000000000 is above the int maximum of
// 2147483647 but fits unsigned, while 2^63 is one more than the int64_t maximum. The two powers
// carry a ".0", so rapidjson stores them as doubles and the integer readers must range-check a
// real value.
const rapidjson::Document kSettings = parse(R"({
    "Int": 7, "Negative": -2, "Big": 3000000000, "Real": 2.75, "Huge": 1e300,
    "TwoToThe63": 9223372036854775808.0, "TwoToThe31": 2147483648.0,
    "Text": "bee", "True": true, "False": false, "One": 1, "TrueText": "true",
    "Array": [1, "two", 3.5], "Object": {"a": 1}, "Null": null})");

TEST(JsonReaderTest, NumbersReadWhenTheyFitAndOtherwiseAsMissing) {
    const struct {
        const char* key;
        int asInt;
        unsigned asUnsigned;
        int64_t asInt64;
        double asDouble;
    } cases[] = {
        {"Int", 7, 7, 7, 7},
        {"Negative", -2, 0, -2, -2},
        {"Big", 0, 3000000000u, 3000000000, 3e9},
        {"Real", 2, 2, 2, 2.75},  // integers take the integer part
        {"Huge", 0, 0, 0, 1e300},
        {"TwoToThe63", 0, 0, 0, 9223372036854775808.0},
        {"TwoToThe31", 0, 2147483648u, 2147483648, 2147483648.0},
        {"Text", 0, 0, 0, 0},
        {"True", 0, 0, 0, 0},
        {"Array", 0, 0, 0, 0},
        {"Null", 0, 0, 0, 0},
        {"Missing", 0, 0, 0, 0},
    };
    // The trace names the key, since a failure in a loop would otherwise not tell which row broke.
    for (const auto& numberCase : cases) {
        SCOPED_TRACE(numberCase.key);
        EXPECT_EQ(json::getInt(kSettings, numberCase.key), numberCase.asInt);
        EXPECT_EQ(json::getUnsigned(kSettings, numberCase.key), numberCase.asUnsigned);
        EXPECT_EQ(json::getInt64(kSettings, numberCase.key), numberCase.asInt64);
        EXPECT_DOUBLE_EQ(json::getDouble(kSettings, numberCase.key), numberCase.asDouble);
        EXPECT_FLOAT_EQ(json::getFloat(kSettings, numberCase.key),
                        static_cast<float>(numberCase.asDouble));
    }
    // The default covers both an absent key and a value of the wrong type, so a caller cannot tell
    // the two apart by it.
    EXPECT_EQ(json::getInt(kSettings, "Missing", 5), 5);
    EXPECT_EQ(json::getInt(kSettings, "Text", 5), 5);
}

TEST(JsonReaderTest, ABooleanIsTrueOnlyForTheLiteralTrue) {
    EXPECT_TRUE(json::getBool(kSettings, "True"));
    for (const char* key : {"False", "One", "TrueText", "Null", "Missing"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(json::getBool(kSettings, key));
    }
}

TEST(JsonReaderTest, TextsArraysAndObjectsOfTheWrongTypeReadEmpty) {
    EXPECT_EQ(json::getString(kSettings, "Text"), "bee");
    EXPECT_EQ(json::getString(kSettings, "Int"), "");
    EXPECT_EQ(json::getString(kSettings, "Missing", "fallback"), "fallback");

    EXPECT_EQ(json::size(json::getArray(kSettings, "Array")), 3u);
    // A mismatch still yields a value of the requested type, here an empty array in place of the
    // object, so a caller can iterate over the result without checking it.
    EXPECT_TRUE(json::getArray(kSettings, "Object").IsArray());
    EXPECT_EQ(json::size(json::getArray(kSettings, "Object")), 0u);
    EXPECT_EQ(json::size(json::getObject(kSettings, "Object")), 1u);
    EXPECT_TRUE(json::getObject(kSettings, "Array").IsObject());
    EXPECT_EQ(json::size(json::getObject(kSettings, "Missing")), 0u);
}

TEST(JsonReaderTest, ElementsOutOfRangeAndMembersOfNonObjectsReadAsMissing) {
    const json::Value& array = json::getArray(kSettings, "Array");
    EXPECT_EQ(json::asInt(json::at(array, 0)), 1);
    EXPECT_EQ(json::asString(json::at(array, 1)), "two");
    // The array has three elements, so index 3 is the first one past the end.
    EXPECT_TRUE(json::at(array, 3).IsNull());
    EXPECT_TRUE(json::at(kSettings, 0).IsNull());  // not an array

    EXPECT_EQ(json::find(array, "a"), nullptr);
    EXPECT_EQ(json::getInt(array, "a"), 0);
    EXPECT_EQ(json::find(kSettings, nullptr), nullptr);
    // A member holding null is present for has, although the typed readers treat it like a missing
    // one.
    EXPECT_TRUE(json::has(kSettings, "Null"));
    EXPECT_FALSE(json::has(kSettings, "Missing"));
    EXPECT_EQ(json::size(json::nullValue()), 0u);
}

}  // namespace
