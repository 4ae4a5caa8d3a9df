#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/data/records/InsectSettings.h"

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
// session's statistics, an insect). The gameplay installs the readers (GameplayFactsReaders);
// unwired, nothing is read and the first read says so once.
class GameplayFacts {
public:
    using SessionReader = std::function<SessionFacts(const GameSessionStatistics&)>;
    using InsectReader = std::function<InsectFacts(const Insect&)>;

    // Nothing while unwired.
    static std::optional<SessionFacts> of(const GameSessionStatistics& statistics);
    // Nothing for a null insect or while unwired.
    static std::optional<InsectFacts> of(const Insect* insect);

    static void setReaders(SessionReader session, InsectReader insect);
    // An insect needs its animation to exist: tests without one read stand-ins through their own
    // reader.
    static void setInsectReader(InsectReader reader);
    // Both back to unwired.
    static void resetReaders();
};
