#include "game/player/GameplayFacts.h"

#include <utility>

#include "engine/base/ProcessState.h"
#include "game/gameplay/GameSessionStatistics.h"
#include "game/gameplay/Insect.h"

namespace {

InsectFacts readInsect(const Insect& insect) {
    return InsectFacts{insect.getName(), insect.getType(), insect.isEated(), insect.getCalories()};
}

GameplayFacts::InsectReader& insectReader() {
    static GameplayFacts::InsectReader reader = readInsect;
    return reader;
}

}  // namespace

SessionFacts GameplayFacts::of(const GameSessionStatistics& statistics) {
    return SessionFacts{statistics.getLevel(), statistics.getTime(), statistics.getScores(),
                        statistics.levelUpped};
}

std::optional<InsectFacts> GameplayFacts::of(const Insect* insect) {
    if (insect == nullptr) {
        return std::nullopt;
    }
    return insectReader()(*insect);
}

void GameplayFacts::setInsectReader(InsectReader reader) {
    insectReader() = std::move(reader);
}

void GameplayFacts::resetInsectReader() {
    insectReader() = readInsect;
}

namespace {

const ve::ProcessStore restoredOnReset{"GameplayFacts", &GameplayFacts::resetInsectReader};

}  // namespace
