/*
 * Copies a parsed JSON object into plain settings, keeping the insects in file order, duplicates
 * included.
 */
#include "game/gameplay/debug/InsectGraphicsDebugSettings.h"

#include "game/data/JsonReader.h"

DebugGameplayGraphicsType DebugGameplayGraphicsType::read(const rapidjson::Value& value) {
    DebugGameplayGraphicsType settings;
    settings.drawInsectsCollisionCircle = json::getBool(value, "DrawInsectsCollisionCircle");
    for (const auto& insect : json::getArray(value, "Insects").GetArray()) {
        // The order is narrowed to 16 bits, so the file's number must lie within -32768 to 32767.
        settings.insects.push_back({static_cast<int16_t>(json::getInt(insect, "Order")),
                                    json::getString(insect, "InsectName")});
    }
    return settings;
}
