#pragma once

#include <map>
#include <memory>
#include <string>

// The texts of the screens by key, in the player's language: "StringsEN.data" when
// `Settings::en` is set, "StringsRU.data" otherwise.
class StringsManager {
public:
    // Reads the file of the current language anew; the new instance replaces the earlier one.
    static StringsManager* create();
    // The newest instance, or null before create().
    static StringsManager* getInstance();
    static void resetInstance();

    bool init();
    // The text under the key; an empty text (and a warning) for a key the table lacks.
    const std::string& getString(const std::string& key) const;

private:
    StringsManager() = default;

    std::map<std::string, std::string> strings_;
};
