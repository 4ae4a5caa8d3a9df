#include "game/player/GameplayFacts.h"

#include <utility>

#include "engine/base/Log.h"

namespace {

struct Readers {
    GameplayFacts::SessionReader session;
    GameplayFacts::InsectReader insect;
    bool sessionMissReported = false;
    bool insectMissReported = false;
};

// Once per run: the events keep coming, the line says it all the first time.
void reportMissingReader(bool& reported, const char* what) {
    if (!reported) {
        reported = true;
        ve::Log::warning("player", "No reader of %s: such events are not counted", what);
    }
}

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
        reportMissingReader(readers().sessionMissReported, "session statistics");
        return std::nullopt;
    }
    return readers().session(statistics);
}

std::optional<InsectFacts> GameplayFacts::of(const Insect* insect) {
    if (insect == nullptr) {
        return std::nullopt;
    }
    if (!readers().insect) {
        reportMissingReader(readers().insectMissReported, "insects");
        return std::nullopt;
    }
    return readers().insect(*insect);
}
