/*
 * Hands session statistics and insects to two installed functions and returns what they make of
 * them, or nothing while the one needed is absent. Both functions and the reported flag sit in one
 * function-local static, so the wiring is process-wide and exists from its first use.
 */
#include "game/player/GameplayFacts.h"

#include <utility>

#include "engine/base/Log.h"

namespace {

struct Readers {
    GameplayFacts::SessionReader session;
    GameplayFacts::InsectReader insect;
    bool unwiredReported = false;
};

Readers& readers() {
    static Readers wired;
    return wired;
}

// Whether the reader is there; an absent one is logged the first time since the last wiring.
template <class Reader>
bool wired(const Reader& reader) {
    if (reader) {
        return true;
    }
    // Both readers share the flag: once an absent session reader is logged, an absent insect
    // reader stays silent until the next wiring.
    if (!readers().unwiredReported) {
        readers().unwiredReported = true;
        ve::Log::warning("player",
                         "no gameplay readers installed: the gameplay's facts are not read");
    }
    return false;
}

}  // namespace

std::optional<SessionFacts> GameplayFacts::of(const GameSessionStatistics& statistics) {
    if (!wired(readers().session)) {
        return std::nullopt;
    }
    return readers().session(statistics);
}

std::optional<InsectFacts> GameplayFacts::of(const Insect* insect) {
    if (insect == nullptr || !wired(readers().insect)) {
        return std::nullopt;
    }
    return readers().insect(*insect);
}

void GameplayFacts::setReaders(SessionReader session, InsectReader insect) {
    // Replacing the whole struct also clears the flag.
    readers() = Readers{std::move(session), std::move(insect)};
}

void GameplayFacts::setInsectReader(InsectReader reader) {
    readers().insect = std::move(reader);
    readers().unwiredReported = false;
}

void GameplayFacts::resetReaders() {
    readers() = Readers{};
}
