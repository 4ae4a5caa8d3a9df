/*
 * Loads the tips into a map by level number, keeping just one language's text for each.
 */
#include "game/data/records/PopupsData.h"

#include "engine/base/Log.h"
#include "game/data/JsonParser.h"
#include "game/data/Settings.h"
#include "game/data/records/DataTypes.h"

bool PopupsData::preload() {
    const auto document = JsonParser::parseSettings("Popups.data", rapidjson::kArrayType);
    if (!document) {
        return false;
    }
    // The language is read once, at loading; changing the setting later does not alter texts
    // already stored.
    readDocument(*document, Settings::en);
    return true;
}

void PopupsData::readDocument(const json::Value& document, bool english) {
    const json::Value& elements = json::asArray(document);
    for (rapidjson::SizeType i = 0; i < elements.Size(); ++i) {
        ve::Log::info("Data", "PRELOAD popup %d - begin", static_cast<int>(i));
        PopupData popup;
        popup.text = json::getString(elements[i], english ? "Text_EN" : "Text_RU");
        popup.level = static_cast<uint16_t>(json::getUnsigned(elements[i], "Level"));
        // Only an exact 1 selects one option; any other number, such as 0 or 3, becomes 2.
        popup.options = json::getInt(elements[i], "Options") == 1 ? 1 : 2;
        popups_.emplace(popup.level, std::move(popup));
        ve::Log::info("Data", "PRELOAD popup %d - end", static_cast<int>(i));
    }
}

const PopupData* PopupsData::getPopup(uint16_t level) const {
    const auto found = popups_.find(level);
    // Points into the map, so the result must not outlive this record.
    return found == popups_.end() ? nullptr : &found->second;
}
