#pragma once

#include <string>

// The pop-ups' texts in the player's language. A key the data lacks shows as an empty text and is
// logged with its key, so a missing line is found without a pop-up refusing to open.
class SplashTexts {
public:
    static std::string get(const std::string& key);
};
