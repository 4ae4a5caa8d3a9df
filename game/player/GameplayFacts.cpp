#include "game/player/GameplayFacts.h"

#include <utility>

#include "engine/base/Log.h"

namespace {

struct Readers {
    GameplayFacts::SessionReader session;
    GameplayFacts::InsectReader insect;
};

Readers& readers() {
    static Readers current;
    return current;
}

}  // namespace

void GameplayFacts::setSessionReader(SessionReader reader) {
    readers().session = std::move(reader);
}

void GameplayFacts::setInsectReader(InsectReader reader) {
    readers().insect = std::move(reader);
}

void GameplayFacts::resetReaders() {
    readers() = Readers();
}

std::optional<SessionFacts> GameplayFacts::of(const GameSessionStatistics& statistics) {
    if (!readers().session) {
        ve::Log::warning("player", "No reader of session statistics: the session is not counted");
        return std::nullopt;
    }
    return readers().session(statistics);
}

std::optional<InsectFacts> GameplayFacts::of(const Insect* insect) {
    if (insect == nullptr) {
        return std::nullopt;
    }
    if (!readers().insect) {
        ve::Log::warning("player", "No reader of insects: the insect is not counted");
        return std::nullopt;
    }
    return readers().insect(*insect);
}
