/*
 * Loads the insects' names and descriptions in one language and looks them up by insect key.
 * preload parses the file and passes the current language flag to readDocument, which stores only
 * the texts of that language.
 */
#include "game/data/records/DataDescriptions.h"

#include "engine/base/Log.h"
#include "game/data/JsonParser.h"
#include "game/data/Settings.h"
#include "game/data/records/DataTypes.h"

bool DataDescriptions::preload() {
    const auto document = JsonParser::parseSettings("Descriptions.data", rapidjson::kArrayType);
    if (!document) {
        return false;
    }
    // The language is fixed at this point. After a change of Settings::en a new record has to be
    // loaded, since reading again into this one keeps the existing entries.
    readDocument(*document, Settings::en);
    return true;
}

void DataDescriptions::readDocument(const json::Value& document, bool english) {
    for (const auto& element : json::asArray(document).GetArray()) {
        const std::string insect = json::getString(element, "Insect");
        ve::Log::info("Data", "PRELOAD descriptions insect: %s - begin", insect.c_str());
        InsectDescription description;
        description.name = json::getString(element, english ? "Name_EN" : "Name_RU");
        description.description =
            json::getString(element, english ? "Description_EN" : "Description_RU");
        description.openLevel = json::getInt(element, "OpenLevel");
        descriptions_.emplace(insect, std::move(description));
        ve::Log::info("Data", "PRELOAD descriptions insect: %s - end", insect.c_str());
    }
}

// The pointer leads into the map: adding entries leaves it valid, destroying or replacing the
// record does not.
const InsectDescription* DataDescriptions::getDescription(const std::string& insect) const {
    const auto found = descriptions_.find(insect);
    return found == descriptions_.end() ? nullptr : &found->second;
}
