/*
 * Turns one buff's JSON record into a name, a type looked up from that name, and parameters sorted
 * into a string map and a float map.
 */
#include "game/data/BuffSettings.h"

BuffType BuffSettings::toBuffType(const std::string& name) {
    static const std::map<std::string, BuffType> buffsTypes = {
        {"UpInsectsCalories", BuffType::UpInsectsCalories},
        {"UpInsectsScores", BuffType::UpInsectsScores},
        {"UpPlantSpeed", BuffType::UpPlantSpeed},
        {"EatInsects", BuffType::EatInsects},
        {"InsectsToPattern", BuffType::InsectsToPattern},
        {"UpInsectsSize", BuffType::UpInsectsSize},
        {"DisableWaspsDamage", BuffType::DisableWaspsDamage},
        {"FreezeSatietyScale", BuffType::FreezeSatietyScale},
        {"SatietyToScores", BuffType::SatietyToScores},
        {"RespawnInsects", BuffType::RespawnInsects},
        {"UpGameCurrency", BuffType::UpGameCurrency},
        {"SlowMotion", BuffType::SlowMotion},
        {"Cannibal", BuffType::Cannibal},
        {"InsectsCouples", BuffType::InsectsCouples},
        {"FrightWasps", BuffType::FrightWasps},
    };
    // The match is exact, case included; an unlisted name gives None, not an error.
    const auto found = buffsTypes.find(name);
    return found == buffsTypes.end() ? BuffType::None : found->second;
}

// `type` is worked out from the member `name`, so `name` must stay declared before `type` in the
// class.
BuffSettings::BuffSettings(const json::Value& value)
    : name(json::getString(value, "Name")), type(toBuffType(name)) {
    for (const auto& parameter : json::getObject(value, "Parameters").GetObject()) {
        const std::string key = json::asString(parameter.name);
        // The JSON type picks the map: a value "x" goes to the strings, a value 2 to the floats. A
        // key repeated with the same kind of value keeps the last one.
        if (parameter.value.IsString()) {
            stringParameters[key] = json::asString(parameter.value);
        } else {
            floatParameters[key] = json::asFloat(parameter.value);
        }
    }
}
