#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/data/records/InsectSettings.h"

// Every insect kind, sorted by type, with their names.
class InsectsSettings {
public:
    InsectsSettings();
    explicit InsectsSettings(const std::string& fileName);

    // False when the file cannot be read.
    bool initWithFile(const std::string& fileName);
    // The kinds of a parsed "Insects.data" (an array); a "Bonus" element gives a paid and a free
    // kind, the paid one first; an element of any other "Type" is skipped.
    void initWithDocument(const json::Value& document);

    // Adds a copy and preloads its animation and sounds.
    void addInsectSettings(const InsectSettings& settings);

    // The first of the types 0 to 3 whose names hold the name; InsectType::None when none does.
    InsectType getInsectType(const std::string& name) const;
    // Empty for InsectType::None.
    const std::vector<std::string>& getInsectsNames(const InsectType& type) const;
    const std::vector<std::string>& getAllInsectsNames() const { return allNames_; }
    const std::vector<InsectSettings>& getInsectsSettings(const InsectType& type) const;

    // Null when no kind of that type has that name and subtype.
    const InsectSettings* getInsectSettings(const InsectType& type, const std::string& name,
                                            unsigned subtype) const;
    // Searches the types 0, 1 and 2 in that order, never the paid bonuses.
    const InsectSettings* getInsectSettings(const std::string& name, unsigned subtype) const;

private:
    std::map<InsectType, std::vector<InsectSettings>> settingsByType_;
    std::map<InsectType, std::vector<std::string>> namesByType_;
    std::vector<std::string> allNames_;
};
