/*
 * Builds a start insect from its JSON element: a "PossibleInsects" object becomes a shared map,
 * and without one the plain "Subtype" is read instead.
 */
#include "game/data/records/StartInsectData.h"

StartInsectData::StartInsectData(const json::Value& value)
    : order(std::make_shared<const uint16_t>(
          static_cast<uint16_t>(json::getUnsigned(value, "Order")))),
      name(std::make_shared<const std::string>(json::getString(value, "Name"))),
      paid(json::getBool(value, "Paid")) {
    const json::Value* possible = json::find(value, "PossibleInsects");
    // A value that is not an object counts as absent; an empty object still gives an empty map,
    // not null.
    if (possible == nullptr || !possible->IsObject()) {
        subtype = json::getUnsigned(value, "Subtype");
        return;
    }
    std::map<std::string, int> insects;
    for (const auto& member : possible->GetObject()) {
        insects.emplace(json::asString(member.name), json::asInt(member.value));
    }
    possibleInsects = std::make_shared<const std::map<std::string, int>>(std::move(insects));
}
