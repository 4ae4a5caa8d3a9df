/*
 * Converts one level record to and from JSON. Reading is lenient: fromJson fills gaps with
 * defaults and turns an unknown state into Locked, while isFullyReadable tells from the same value
 * whether anything would be lost that way. The member names are spelled out in all three methods
 * and have to match: a name changed in only one of them would make saved values read back as
 * defaults or escape the check.
 */
#include "game/player/LevelProgressData.h"

#include "engine/base/Log.h"
#include "game/data/JsonReader.h"

LevelProgressData LevelProgressData::fromJson(const rapidjson::Value& value) {
    LevelProgressData record(json::getUnsigned(value, "Level"));
    record.completedNumber = json::getInt(value, "CompletedNumber");
    const int state = json::getInt(value, "State");
    // Checked before the cast, since the file may hold another number: 3 becomes Current, 4 leaves
    // the record Locked as it was built.
    if (state >= Locked && state <= Current) {
        record.state = static_cast<LevelState>(state);
    } else {
        ve::Log::warning("player", "Level %u has the unknown state %d: read as locked",
                         record.level, state);
    }
    // A missing result has to read as -1, the mark for none, because 0 is a possible score.
    record.bestScore = json::getInt(value, "BestScore", -1);
    record.scoreOfBestTime = json::getInt(value, "ScoreOfBestTime", -1);
    record.fbRank = json::getUnsigned(value, "FBRank");
    record.bestTime = json::getInt(value, "BestTime", -1);
    record.recievedStars = json::getUnsigned(value, "RecievedStars");
    record.eatenFreeBee = json::getUnsigned(value, "EatenFreeBee");
    record.played = json::getBool(value, "Played");
    return record;
}

bool LevelProgressData::isFullyReadable(const rapidjson::Value& value) {
    if (!value.IsObject()) {
        return false;
    }
    for (const auto& member : value.GetObject()) {
        const std::string name = json::asString(member.name);
        const bool fits = name == "Played" ? member.value.IsBool() : member.value.IsNumber();
        // A member of the wrong type fails the check only if its name is listed here, so a new
        // field has to be added to this list as well.
        if (!fits && (name == "Level" || name == "CompletedNumber" || name == "State" ||
                      name == "BestScore" || name == "ScoreOfBestTime" || name == "FBRank" ||
                      name == "BestTime" || name == "RecievedStars" || name == "EatenFreeBee" ||
                      name == "Played")) {
            return false;
        }
    }
    // A missing State counts as Locked and passes; -1 or 4 fails.
    const int state = json::getInt(value, "State", Locked);
    return state >= Locked && state <= Current;
}

rapidjson::Value LevelProgressData::toJson(rapidjson::Document::AllocatorType& allocator) const {
    rapidjson::Value object(rapidjson::kObjectType);
    object.AddMember("Level", level, allocator);
    object.AddMember("CompletedNumber", completedNumber, allocator);
    // Stored as its number, which makes the enum's values part of the file format: renumbering
    // them would change the meaning of saved records.
    object.AddMember("State", static_cast<int32_t>(state), allocator);
    object.AddMember("BestScore", bestScore, allocator);
    object.AddMember("ScoreOfBestTime", scoreOfBestTime, allocator);
    object.AddMember("FBRank", fbRank, allocator);
    object.AddMember("BestTime", bestTime, allocator);
    object.AddMember("RecievedStars", recievedStars, allocator);
    object.AddMember("EatenFreeBee", eatenFreeBee, allocator);
    object.AddMember("Played", played, allocator);
    return object;
}
