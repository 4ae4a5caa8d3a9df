#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "game/data/Settings.h"

namespace data_test {

// A JSON snippet as a document; the test fails on a snippet that does not parse.
inline rapidjson::Document parse(const std::string& json) {
    rapidjson::Document document;
    document.Parse(json.c_str());
    EXPECT_FALSE(document.HasParseError()) << json;
    return document;
}

// Sets the vertical margin and the language for one test and restores them after.
class ScopedScreen {
public:
    ScopedScreen(float offsetY, bool english)
        : offsetY_(Settings::offsetY), english_(Settings::en) {
        Settings::offsetY = offsetY;
        Settings::en = english;
    }
    ~ScopedScreen() {
        Settings::offsetY = offsetY_;
        Settings::en = english_;
    }
    ScopedScreen(const ScopedScreen&) = delete;
    ScopedScreen& operator=(const ScopedScreen&) = delete;

private:
    float offsetY_;
    bool english_;
};

}  // namespace data_test
