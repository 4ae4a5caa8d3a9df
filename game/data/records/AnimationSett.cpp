/*
 * Reads an animation's names and its mixing table from JSON; a target animation listed twice keeps
 * the last time.
 */
#include "game/data/records/AnimationSett.h"

#include "game/data/JsonReader.h"

AnimationSett::AnimationSett(const rapidjson::Value& value)
    : name(json::getString(value, "Name")), skeletonName(json::getString(value, "SkeletonName")) {
    for (const auto& element : json::getArray(value, "Mixing").GetArray()) {
        mixing[json::getString(element, "ToAnimation")] = json::getFloat(element, "Time");
    }
}
