/*
 * Builds a table from buff type to the buff types allowed beside it, and hands out copies of its
 * rows. Names become types through BuffSettings::toBuffType, and names that map to None are
 * dropped on both sides. The whole table is filled in the constructor and only read afterwards.
 */
#include "game/data/records/BuffsRespawnSettings.h"

#include "engine/base/Log.h"

namespace {

// A rule the data keeps for the plant's bite, which is no buff of its own.
constexpr const char* kOpenPlantMouth = "OpenPlantMouth";

}  // namespace

BuffsRespawnSettings::BuffsRespawnSettings(const json::Value& document) {
    ve::Log::info("Data", "PRELOAD buffs - begin");
    // A document that is not an array is replaced by an empty one, which leaves the table empty.
    for (const auto& element : json::asArray(document).GetArray()) {
        const std::string name = json::getString(element, "Name");
        if (name == kOpenPlantMouth) {
            continue;
        }
        ve::Log::info("Data", "PRELOAD buff %s - begin", name.c_str());
        std::vector<BuffType> allowed;
        for (const auto& allowedName : json::getArray(element, "AllowExistBuffs").GetArray()) {
            const std::string text = json::asString(allowedName);
            if (text == kOpenPlantMouth) {
                continue;
            }
            ve::Log::info("Data", "PRELOAD allow buff %s", text.c_str());
            const BuffType allowedType = BuffSettings::toBuffType(text);
            if (allowedType != BuffType::None) {
                // An unknown name is logged above but not stored, so the list can be shorter than
                // the one in the file.
                allowed.push_back(allowedType);
            }
        }
        const BuffType type = BuffSettings::toBuffType(name);
        if (type != BuffType::None) {
            // The list may be moved from here, so it must not be used after this line.
            allowExistBuffs_.emplace(type, std::move(allowed));  // the first element counts
        }
        ve::Log::info("Data", "PRELOAD buff %s - end", name.c_str());
    }
    ve::Log::info("Data", "PRELOAD buffs - end");
}

// An empty result has two meanings: no entry for the type, or an entry that allows nothing.
std::vector<BuffType> BuffsRespawnSettings::getAllowExistBuffs(BuffType type) const {
    const auto found = allowExistBuffs_.find(type);
    return found == allowExistBuffs_.end() ? std::vector<BuffType>{} : found->second;
}
