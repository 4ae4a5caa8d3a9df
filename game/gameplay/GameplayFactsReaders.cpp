/*
 * Copies a session's statistics and an insect into plain fact structs, and install() registers
 * both readers with GameplayFacts.
 */
#include "game/gameplay/GameplayFactsReaders.h"

#include "game/gameplay/GameSessionStatistics.h"
#include "game/gameplay/Insect.h"
#include "game/player/GameplayFacts.h"

namespace {

// The values go in by position, so their order must follow that of SessionFacts.
SessionFacts readSession(const GameSessionStatistics& statistics) {
    return SessionFacts{statistics.getLevel(), statistics.getTime(), statistics.getScores(),
                        statistics.levelUpped};
}

InsectFacts readInsect(const Insect& insect) {
    return InsectFacts{insect.getName(), insect.getType(), insect.isEated(), insect.getCalories()};
}

}  // namespace

void GameplayFactsReaders::install() {
    GameplayFacts::setReaders(readSession, readInsect);
}
