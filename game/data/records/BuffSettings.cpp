/*
 * Turns one buff's JSON into a typed record and answers lookups on its parameters. The constructor
 * maps the data name to a BuffType and sorts the parameters into a text map and a number map. The
 * accessors never fail: a missing key gives a neutral value, and wholeParameter builds on
 * floatParameter to add range checks.
 */
#include "game/data/records/BuffSettings.h"

#include <cmath>

#include "engine/base/Log.h"

// The match is exact and case-sensitive. Main is left out of the table, so its name gives None
// like an unknown one.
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
    const auto found = buffsTypes.find(name);
    return found == buffsTypes.end() ? BuffType::None : found->second;
}

// type is computed from the member name, which works because name is declared before type in the
// struct; members are initialised in declaration order.
BuffSettings::BuffSettings(const json::Value& value)
    : name(json::getString(value, "Name")), type(toBuffType(name)) {
    for (const auto& parameter : json::getObject(value, "Parameters").GetObject()) {
        const std::string key = json::asString(parameter.name);
        if (parameter.value.IsString()) {
            stringParameters[key] = json::asString(parameter.value);
        } else {
            // Whatever is not a string goes through the number conversion, so a key is found only
            // by the accessor of its own kind.
            floatParameters[key] = json::asFloat(parameter.value);
        }
    }
}

float BuffSettings::floatParameter(const std::string& key) const {
    const auto found = floatParameters.find(key);
    return found != floatParameters.end() ? found->second : 0.0f;
}

uint16_t BuffSettings::wholeParameter(const std::string& key) const {
    constexpr float kMax = 65535.0f;
    const float value = floatParameter(key);
    // NaN needs its own test because its comparisons are false, and converting it or an
    // out-of-range float to uint16_t is undefined. Thus 70000 gives 65535, -2.5 gives 0 and 12.9
    // passes on to be cut to 12.
    if (std::isnan(value) || value < 0 || value > kMax) {
        const float held = std::isnan(value) || value < 0 ? 0 : kMax;
        ve::Log::warning("data", "buff %s: %s %g is outside 0..65535, %g is used", name.c_str(),
                         key.c_str(), static_cast<double>(value), static_cast<double>(held));
        return static_cast<uint16_t>(held);
    }
    return static_cast<uint16_t>(std::trunc(value));
}

std::string BuffSettings::stringParameter(const std::string& key) const {
    const auto found = stringParameters.find(key);
    return found != stringParameters.end() ? found->second : std::string();
}
