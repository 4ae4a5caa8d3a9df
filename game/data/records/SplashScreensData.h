#pragma once

#include <map>
#include <string>

#include "game/data/JsonReader.h"

// Replaces every occurrence of `from`, left to right, continuing after each inserted `to`.
void replaceAll(std::string& text, const std::string& from, const std::string& to);

// The pop-ups' texts by key, in the current language ("SplashScreensEN.data" or
// "SplashScreensRU.data").
class SplashScreensData {
public:
    // False when the file cannot be read (the record stays empty).
    bool preload();
    // The data writes a line feed as a backslash and "n"; a repeated key keeps the first.
    void readDocument(const json::Value& document);

    const std::map<std::string, std::string>& getTexts() const { return texts_; }
    // Empty text for an unknown key.
    std::string getText(const std::string& key) const;

private:
    std::map<std::string, std::string> texts_;
};
