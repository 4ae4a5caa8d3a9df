/*
 * Sorts the insect kinds by type and keeps a list of names beside them. Loading runs from
 * initWithFile through initWithDocument to addInsectSettings, which stores the kind and then
 * preloads its animation and sounds. The lookups scan the lists in order, so the first match wins.
 */
#include "game/data/records/InsectsSettings.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "game/data/Cache.h"
#include "game/data/JsonParser.h"

namespace {

constexpr const char* kTag = "InsectsSettings";

// The order matters: getInsectType tries the types in this sequence.
constexpr InsectType kTypes[] = {InsectType::Usual, InsectType::Agressive, InsectType::FreeBonus,
                                 InsectType::PaidBonus};

void appendOnce(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        names.push_back(name);
    }
}

}  // namespace

// Creates an empty list for each of the four types. addInsectSettings drops a type without an
// entry, and getInsectType uses at(), which would throw on a missing one.
InsectsSettings::InsectsSettings() {
    for (const InsectType type : kTypes) {
        settingsByType_[type];
        namesByType_[type];
    }
}

// The delegated constructor has to run first to create the entries. The result of the read is not
// passed on, so after a failed read the object is simply empty.
InsectsSettings::InsectsSettings(const std::string& fileName) : InsectsSettings() {
    initWithFile(fileName);
}

bool InsectsSettings::initWithFile(const std::string& fileName) {
    const auto document = JsonParser::parseSettings(fileName, rapidjson::kArrayType);
    if (!document) {
        return false;
    }
    initWithDocument(*document);
    return true;
}

void InsectsSettings::initWithDocument(const json::Value& document) {
    for (const auto& element : json::asArray(document).GetArray()) {
        const std::string type = json::getString(element, "Type");
        if (type == "Usual") {
            addInsectSettings(InsectSettings(element, InsectType::Usual));
        } else if (type == "Agressive") {
            addInsectSettings(InsectSettings(element, InsectType::Agressive));
        } else if (type == "Bonus") {
            // The element is read twice because the record picks its time members by type.
            addInsectSettings(InsectSettings(element, InsectType::PaidBonus));
            addInsectSettings(InsectSettings(element, InsectType::FreeBonus));
        }
    }
}

// A kind of type None has no list and is ignored. Names are kept once but records are not merged:
// two subtypes of one name give one name and two records.
void InsectsSettings::addInsectSettings(const InsectSettings& settings) {
    const InsectType type = *settings.type;
    if (!settingsByType_.contains(type)) {
        return;
    }
    appendOnce(allNames_, *settings.name);
    appendOnce(namesByType_[type], *settings.name);
    settingsByType_[type].push_back(settings);
    // A failed animation is only logged; the kind stays listed and its sounds are still preloaded.
    if (!Cache::preloadAnimation(settings.sett.gafFile)) {
        ve::Log::error(kTag, "Insect %s has no animation: file \"%s\" missing or unreadable",
                       settings.name->c_str(), settings.sett.gafFile.c_str());
    }
    for (const auto& [key, file] : settings.sounds) {
        std::string path = file;  // the record keeps the bare file name
        Cache::preloadSound(path);
    }
}

// A "Bonus" name is listed under both bonus types and is answered as FreeBonus, which comes before
// PaidBonus in kTypes.
InsectType InsectsSettings::getInsectType(const std::string& name) const {
    for (const InsectType type : kTypes) {
        const auto& names = namesByType_.at(type);
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            return type;
        }
    }
    return InsectType::None;
}

const std::vector<std::string>& InsectsSettings::getInsectsNames(const InsectType& type) const {
    // A static list, so that the returned reference stays valid after the call.
    static const std::vector<std::string> none;
    const auto found = namesByType_.find(type);
    return found == namesByType_.end() ? none : found->second;
}

const std::vector<InsectSettings>& InsectsSettings::getInsectsSettings(
    const InsectType& type) const {
    static const std::vector<InsectSettings> none;
    const auto found = settingsByType_.find(type);
    return found == settingsByType_.end() ? none : found->second;
}

// The result points into the type's vector. Adding another kind of that type may reallocate the
// vector and leave the pointer dangling, so finish loading before keeping one.
const InsectSettings* InsectsSettings::getInsectSettings(const InsectType& type,
                                                         const std::string& name,
                                                         unsigned subtype) const {
    for (const InsectSettings& settings : getInsectsSettings(type)) {
        if (*settings.name == name && settings.subtype == subtype) {
            return &settings;
        }
    }
    return nullptr;
}

const InsectSettings* InsectsSettings::getInsectSettings(const std::string& name,
                                                         unsigned subtype) const {
    for (const InsectType type :
         {InsectType::Usual, InsectType::Agressive, InsectType::FreeBonus}) {
        if (const InsectSettings* settings = getInsectSettings(type, name, subtype)) {
            return settings;
        }
    }
    return nullptr;
}
