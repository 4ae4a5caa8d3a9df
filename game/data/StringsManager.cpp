/*
 * Fills a map from a JSON object of key-to-text pairs and answers lookups from it. create() loads
 * the instance before it puts it in the slot, so getInstance() does not hand out a table that is
 * still being read. A failed load still counts as success and leaves the table empty, so lookups
 * then warn and yield empty texts.
 */
#include "game/data/StringsManager.h"

#include "engine/base/InstanceSlot.h"
#include "engine/base/Log.h"
#include "game/data/JsonParser.h"
#include "game/data/JsonReader.h"
#include "game/data/Settings.h"

namespace {

constexpr const char* kTag = "StringsManager";

}  // namespace

StringsManager* StringsManager::create() {
    std::unique_ptr<StringsManager> instance(new StringsManager());
    instance->init();
    ve::InstanceSlot<StringsManager>::set(std::move(instance));
    return getInstance();
}

StringsManager* StringsManager::getInstance() {
    return ve::InstanceSlot<StringsManager>::get();
}

void StringsManager::resetInstance() {
    ve::InstanceSlot<StringsManager>::reset();
}

bool StringsManager::init() {
    const char* fileName = Settings::en ? "StringsEN.data" : "StringsRU.data";
    const auto document = JsonParser::parseFile(fileName, true, true);
    if (!document) {
        return true;
    }
    if (!document->IsObject()) {
        ve::Log::error(kTag, "%s holds no object of texts", fileName);
        return true;
    }
    for (const auto& member : document->GetObject()) {
        // A repeated key keeps its first text.
        strings_.emplace(json::asString(member.name), json::asString(member.value));
    }
    return true;
}

const std::string& StringsManager::getString(const std::string& key) const {
    // Static, so the reference returned for a missing key stays valid after the call.
    static const std::string empty;
    const auto found = strings_.find(key);
    if (found == strings_.end()) {
        ve::Log::warning(kTag, "No text for the key \"%s\"", key.c_str());
        return empty;
    }
    return found->second;
}
