/*
 * Builds the record of one insect kind from an element of the insects file. The type comes from
 * the caller, not from the element, and decides which fly time and respawn members are read, so
 * one element can be read twice under two types. Intervals stay as formula texts; nothing is
 * evaluated here.
 */
#include "game/data/records/InsectSettings.h"

#include "engine/base/Log.h"

namespace {

// Element 0 is the minimum and element 1 the maximum; their order is not checked, since both are
// texts.
StringInterval readStringInterval(const json::Value& array) {
    return {json::asString(json::at(array, 0)), json::asString(json::at(array, 1))};
}

// Clamps before narrowing: 300 gives 255 and -5 gives 0. The cast alone would wrap 300 to 44.
uint8_t readColorByte(const json::Value& value) {
    const int number = json::asInt(value);
    return static_cast<uint8_t>(number < 0 ? 0 : number > 255 ? 255 : number);
}

}  // namespace

// The table is built on the first call and reused afterwards. Code that looks up a sound has to
// use the mapped key, for example "arrive" for the member "Arrival".
std::string InsectSettings::soundKey(const std::string& soundsMember) {
    static const std::map<std::string, std::string> keys = {
        {"Die", "die"},
        {"Arrival", "arrive"},
        {"WaspFright", "fright_sound"},
        {"SafeWaspArrive", "safe_arrive_sound"},
        {"SafeWaspDie", "safe_die_sound"},
        {"SmileWasp", "smile_sound"},
        {"CannibalActivation", "activation_sound"},
        {"CannibalFed", "fed_sound"},
        {"FinishSlowMotion", "normalize_slow_motion"},
        {"FastJump", "fast_jump"},
        {"CoupleAppeared", "couple_appeared"},
    };
    const auto found = keys.find(soundsMember);
    return found == keys.end() ? soundsMember : found->second;
}

InsectSettings::InsectSettings(const json::Value& value, InsectType insectType)
    : sett(value), type(std::make_shared<const InsectType>(insectType)) {
    // "Name" wins when both members are present; "InsectName" is read just when "Name" is absent.
    const std::string readName = json::has(value, "Name") ? json::getString(value, "Name")
                                                          : json::getString(value, "InsectName");
    name = std::make_shared<const std::string>(readName);
    ve::Log::info("Data", "PRELOAD insect settings %s - begin", readName.c_str());
    speed = std::make_shared<const float>(json::getFloat(value, "Speed"));
    subtype = json::getUnsigned(value, "Subtype");
    caloriesFactor = json::getFloat(value, "CaloriesFactor");
    scoreFactor = json::getFloat(value, "ScoreFactor");
    height = std::make_shared<const float>(json::getFloat(value, "Height"));
    for (const auto& sound : json::getObject(value, "Sounds").GetObject()) {
        // Two members that map to one key, such as "Die" and "die", keep the one that comes first
        // in the file.
        sounds.emplace(soundKey(json::asString(sound.name)), json::asString(sound.value));
    }
    arrivalSoundDelay = json::getFloat(value, "ArrivalSoundDelay");
    const json::Value& mask = json::getArray(value, "DebugColorMask");
    debugColorMask = std::make_shared<const DataColor3B>(
        DataColor3B{readColorByte(json::at(mask, 0)), readColorByte(json::at(mask, 1)),
                    readColorByte(json::at(mask, 2))});
    // Only the paid type reads the "Paid" members. Usual and agressive insects take the "Free"
    // ones, like the free bonus.
    const bool paid = insectType == InsectType::PaidBonus;
    flyTime = readStringInterval(json::getArray(value, paid ? "PaidFlyTime" : "FreeFlyTime"));
    respawnDelay =
        readStringInterval(json::getArray(value, paid ? "PaidRespawnDelay" : "FreeRespawnDelay"));
    std::map<std::string, double> patterns;
    for (const auto& pattern : json::getObject(value, "FlyPatterns").GetObject()) {
        const std::string patternName = json::asString(pattern.name);
        ve::Log::info("Data", "PRELOAD insect settings %s pattern name - begin",
                      patternName.c_str());
        patterns.emplace(patternName, json::asDouble(pattern.value));
        ve::Log::info("Data", "PRELOAD insect settings %s pattern name - end", patternName.c_str());
    }
    // The map becomes const here, so patterns have to be collected before this point. Copies of
    // the record share it.
    flyPatterns = std::make_shared<const std::map<std::string, double>>(std::move(patterns));
    const json::Value& buffsArray = json::getArray(value, "Buffs");
    for (rapidjson::SizeType i = 0; i < buffsArray.Size(); ++i) {
        ve::Log::info("Data", "PRELOAD insect settings buff %d - begin", static_cast<int>(i));
        buffs.emplace_back(buffsArray[i]);
        ve::Log::info("Data", "PRELOAD insect settings buff %d - end", static_cast<int>(i));
    }
    ve::Log::info("Data", "PRELOAD insect settings %s - end", readName.c_str());
}
