/*
 * Checks how GSData reads whole numbers out of JSON, and that an object taken from a list stays
 * readable after the answer it came from is destroyed.
 */
#include "services/backend/GSData.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using backend::GSData;

TEST(GSDataTest, WholeNumbersReadOnlyWhatFits) {
    struct Case {
        const char* json;
        std::optional<int64_t> expected;
    };
    // Fractions are cut toward zero, so -40.9 gives -40. Numbers beyond the int64_t range give no
    // value instead of a clamped or wrapped one: 9.3e18 is just above the maximum of about
    // 9.22e18. Strings, booleans and null are not converted.
    const Case cases[] = {
        {R"({"n": 40})", 40},
        {R"({"n": -5})", -5},
        {R"({"n": 9223372036854775807})", INT64_MAX},
        {R"({"n": 40.9})", 40},
        {R"({"n": -40.9})", -40},
        {R"({"n": 1e18})", 1'000'000'000'000'000'000},
        {R"({"n": 9.3e18})", std::nullopt},
        {R"({"n": 1e300})", std::nullopt},
        {R"({"n": -1e300})", std::nullopt},
        {R"({"n": 18446744073709551615})", std::nullopt},
        {R"({"n": "40"})", std::nullopt},
        {R"({"n": true})", std::nullopt},
        {R"({"n": null})", std::nullopt},
        {R"({"m": 1})", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GSData::fromJSON(c.json).GetLong("n"), c.expected) << c.json;
    }
}

TEST(GSDataTest, ViewsOfAnAnswerOutliveTheirParent) {
    std::optional<GSData> entry;
    {
        const GSData answer = GSData::fromJSON(R"({"data": [{"rank": 2}, 7, {"rank": 1e300}]})");
        const auto entries = answer.GetGSDataObjectList("data");
        ASSERT_TRUE(entries);
        ASSERT_EQ(entries->size(), 2u) << "elements that are not objects are left out";
        // The copy leaves the block while the answer and its list do not, so it must keep the data
        // it reads alive.
        entry = (*entries)[0];
        // Index 1 is the third element of the array, since the 7 was left out.
        EXPECT_EQ((*entries)[1].GetLong("rank"), std::nullopt);
    }
    EXPECT_EQ(entry->GetLong("rank"), 2);
    EXPECT_TRUE(GSData::fromJSON("not json").GetMemberNames().empty());
}

}  // namespace
