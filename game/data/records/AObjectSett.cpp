/*
 * Builds the record from one JSON object: plain members are read in the initialiser list, points,
 * colours and name maps in the body.
 */
#include "game/data/records/AObjectSett.h"

namespace {

// A repeated member name keeps the last value.
std::map<std::string, std::string> readTextMap(const json::Value& object) {
    std::map<std::string, std::string> texts;
    // GetObject requires an object value; rapidjson asserts on any other type.
    for (const auto& member : object.GetObject()) {
        texts[json::asString(member.name)] = json::asString(member.value);
    }
    return texts;
}

}  // namespace

AObjectSett::AObjectSett(const json::Value& value)
    : gafFile(json::getString(value, "GAFFile")),
      collisionCircleCenter(json::getString(value, "CollisionCircleCenter")),
      collisionCircleRadius(json::getFloat(value, "CollisionCircleRadius")),
      size(json::getFloat(value, "Size")) {
    collisionCircleOffset = json::asPoint(json::getArray(value, "CollisionCircleOffset"));
    // Components are taken by index and a missing one reads as 0, so [1, 0, 0] gives an alpha of
    // 0, not 1.
    collisionCircleColor = json::asColor4F(json::getArray(value, "CollisionCircleColor"));
    objects = readTextMap(json::getObject(value, "Objects"));
    sequences = readTextMap(json::getObject(value, "Sequences"));
}
