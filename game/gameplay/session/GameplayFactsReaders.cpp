/*
 * Turns a session's statistics and an insect into the plain facts records GameplayFacts works
 * with; install hands it both reader functions, and HeadLayer::init calls that before any session
 * can start.
 */
#include "game/gameplay/session/GameplayFactsReaders.h"

#include "game/gameplay/insects/Insect.h"
#include "game/gameplay/session/GameSessionStatistics.h"
#include "game/player/GameplayFacts.h"

namespace {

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
