/*
 * Loads one language's texts from a flat JSON object of key and text pairs, turning written
 * line-feed marks into real ones before storing them.
 */
#include "game/data/records/SplashScreensData.h"

#include "engine/base/Log.h"
#include "game/data/JsonParser.h"
#include "game/data/Settings.h"
#include "game/data/records/DataTypes.h"

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // An empty pattern is found at every position, so the loop below would not end.
    if (from.empty()) {
        return;
    }
    size_t position = 0;
    while ((position = text.find(from, position)) != std::string::npos) {
        text.replace(position, from.size(), to);
        // Skipping the inserted text keeps it from being searched again; otherwise replacing "a"
        // with "aa" would go on forever.
        position += to.size();
    }
}

bool SplashScreensData::preload() {
    const auto document = JsonParser::parseSettings(
        Settings::en ? "SplashScreensEN.data" : "SplashScreensRU.data", rapidjson::kObjectType);
    if (!document) {
        return false;
    }
    readDocument(*document);
    return true;
}

void SplashScreensData::readDocument(const json::Value& document) {
    for (const auto& member : json::asObject(document).GetObject()) {
        const std::string key = json::asString(member.name);
        std::string text = json::asString(member.value);
        // The first literal is two characters, a backslash and "n"; the second is a single line
        // feed.
        replaceAll(text, "\\n", "\n");
        ve::Log::info("Data", "PRELOAD splash screens key: %s value: %s begin", key.c_str(),
                      text.c_str());
        ve::Log::info("Data", "PRELOAD splash screens key: %s value: %s end", key.c_str(),
                      text.c_str());
        texts_.emplace(key, std::move(text));
    }
}

std::string SplashScreensData::getText(const std::string& key) const {
    const auto found = texts_.find(key);
    return found == texts_.end() ? std::string{} : found->second;
}
