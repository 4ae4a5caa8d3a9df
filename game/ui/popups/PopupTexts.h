#pragma once

#include <string>

// The pop-ups' words in the player's language: the splash texts and the localised strings. A key
// the data lacks shows as an empty text and is logged with its key, so a missing line is found
// without a pop-up refusing to open.
class PopupTexts {
public:
    static std::string splash(const std::string& key);
    static std::string localised(const std::string& key);
};
