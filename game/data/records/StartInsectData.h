#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "game/data/JsonReader.h"

// One insect present when a session starts (an element of a level's "StartInsects"). The order,
// the name and the possible insects are cells shared by every copy.
struct StartInsectData {
    StartInsectData() = default;
    explicit StartInsectData(const json::Value& value);

    std::shared_ptr<const uint16_t> order = std::make_shared<const uint16_t>(0);
    // "Random" draws one of the possible insects.
    std::shared_ptr<const std::string> name = std::make_shared<const std::string>();
    bool paid = false;
    unsigned subtype = 0;  // read only when "PossibleInsects" is absent
    // Insect name to subtype; null when the element gives no "PossibleInsects".
    std::shared_ptr<const std::map<std::string, int>> possibleInsects;
};
