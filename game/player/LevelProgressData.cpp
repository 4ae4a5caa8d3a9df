/*
 * Turns one level's record into JSON and back, bending what does not fit instead of failing.
 * Numbers are cut to the range of their field and an unknown state becomes Locked, so a damaged
 * record still loads. The separate readability check applies the same range test to the raw JSON,
 * which lets a caller learn that the loaded record differs from the stored one.
 */
#include "game/player/LevelProgressData.h"

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "game/data/JsonReader.h"

namespace {

// The value must be a number, since the last branch calls GetDouble on it. Fractions are judged by
// their whole part: 7.9 fits as 7, and -0.5 fits an unsigned field as 0.
template <typename Integer>
bool fitsIn(const rapidjson::Value& value) {
    constexpr Integer low = std::numeric_limits<Integer>::min();
    constexpr Integer high = std::numeric_limits<Integer>::max();
    if (value.IsInt64()) {
        return value.GetInt64() >= low && value.GetInt64() <= high;
    }
    // Reached only by integers above the signed 64-bit maximum, as smaller ones already passed
    // IsInt64.
    if (value.IsUint64()) {
        return value.GetUint64() <= high;
    }
    const double whole = std::trunc(value.GetDouble());
    return whole >= low && whole <= high;
}

// A number past the field's range reads as the nearest end of it (a best score beyond 32 bits is
// the highest score, not "none"), logged.
template <typename Integer>
Integer clampedMember(const rapidjson::Value& record, const char* key, Integer fallback) {
    const rapidjson::Value* value = json::find(record, key);
    if (value == nullptr || !value->IsNumber()) {
        return fallback;
    }
    if (fitsIn<Integer>(*value)) {
        // Both arms of the choice become double, which holds each 32-bit integer exactly, so
        // nothing is lost for the field types used here.
        return static_cast<Integer>(value->IsInt64() ? value->GetInt64()
                                                     : std::trunc(value->GetDouble()));
    }
    // The sign picks the end of the range: a BestScore of 3000000000 reads as 2147483647, and an
    // FBRank of -5 reads as 0.
    const bool below = value->IsInt64() ? value->GetInt64() < 0 : value->GetDouble() < 0;
    const Integer clamped =
        below ? std::numeric_limits<Integer>::min() : std::numeric_limits<Integer>::max();
    ve::Log::warning("player", "Level %u: %s is beyond its range and reads as %lld",
                     json::getUnsigned(record, "Level"), key, static_cast<long long>(clamped));
    return clamped;
}

}  // namespace

LevelProgressData LevelProgressData::fromJson(const rapidjson::Value& value) {
    LevelProgressData record(json::getUnsigned(value, "Level"));
    record.completedNumber = clampedMember<int32_t>(value, "CompletedNumber", 0);
    const int state = json::getInt(value, "State");
    // Checked before the cast, so the enum only ever takes one of its four named values from a
    // file.
    if (state >= Locked && state <= Current) {
        record.state = static_cast<LevelState>(state);
    } else {
        ve::Log::warning("player", "Level %u has the unknown state %d: read as locked",
                         record.level, state);
    }
    record.bestScore = clampedMember<int32_t>(value, "BestScore", -1);
    record.scoreOfBestTime = clampedMember<int32_t>(value, "ScoreOfBestTime", -1);
    record.fbRank = clampedMember<uint32_t>(value, "FBRank", 0);
    record.bestTime = clampedMember<int32_t>(value, "BestTime", -1);
    record.recievedStars = clampedMember<uint32_t>(value, "RecievedStars", 0);
    record.eatenFreeBee = clampedMember<uint32_t>(value, "EatenFreeBee", 0);
    record.played = json::getBool(value, "Played");
    return record;
}

// Walks the members that are present, so an absent one does not count against the record.
bool LevelProgressData::isFullyReadable(const rapidjson::Value& value) {
    if (!value.IsObject()) {
        return false;
    }
    for (const auto& member : value.GetObject()) {
        const std::string name = json::asString(member.name);
        const bool isUnsigned = name == "Level" || name == "FBRank" || name == "RecievedStars" ||
                                name == "EatenFreeBee";
        // Worked out for unknown names too; the list of names below then discards the result for
        // them.
        const bool fits = name == "Played" ? member.value.IsBool()
                                           : member.value.IsNumber() &&
                                                 (isUnsigned ? fitsIn<uint32_t>(member.value)
                                                             : fitsIn<int32_t>(member.value));
        if (!fits && (name == "Level" || name == "CompletedNumber" || name == "State" ||
                      name == "BestScore" || name == "ScoreOfBestTime" || name == "FBRank" ||
                      name == "BestTime" || name == "RecievedStars" || name == "EatenFreeBee" ||
                      name == "Played")) {
            return false;
        }
    }
    const int state = json::getInt(value, "State", Locked);
    return state >= Locked && state <= Current;
}

rapidjson::Value LevelProgressData::toJson(rapidjson::Document::AllocatorType& allocator) const {
    rapidjson::Value object(rapidjson::kObjectType);
    object.AddMember("Level", level, allocator);
    object.AddMember("CompletedNumber", completedNumber, allocator);
    // Written as a plain number, the form fromJson compares with the range of states.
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
