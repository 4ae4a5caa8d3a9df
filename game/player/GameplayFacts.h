#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/data/InsectSettings.h"

class GameSessionStatistics;
class Insect;

// What a finished session tells the player's progress.
struct SessionFacts {
    unsigned level = 0;
    unsigned time = 0;  // whole seconds
    int32_t score = 0;
    bool levelUpped = false;
};

// What an insect in a gameplay event tells the player's progress.
struct InsectFacts {
    std::string name;
    InsectType type = InsectType::None;
    bool eaten = false;  // its own eaten mark: eaten, not bitten
    float calories = 0.0f;
};

// How the player's progress reads the gameplay's objects that reach it in event payloads (the
// session's statistics, an insect).
class GameplayFacts {
public:
    using InsectReader = std::function<InsectFacts(const Insect&)>;

    static SessionFacts of(const GameSessionStatistics& statistics);
    // Nothing for a null insect.
    static std::optional<InsectFacts> of(const Insect* insect);

    // An insect needs its animation to exist: tests without one read stand-ins through their own
    // reader. The default reads the real insect.
    static void setInsectReader(InsectReader reader);
    static void resetInsectReader();
};
