#pragma once

#include <string>

#include "tools/velmora-balance/SessionRecord.h"

class GameDriver;

namespace balance {

// Plays the level the caller has just started on the launched game, as a non-paying player, until
// the root scene reaches the results report or the game-over screen (or leaves the session):
// taps from the scripted player only while the session plays, every pop-up answered once its
// buttons take touches. Fills the record's end, time, stars, eaten insects and what was met.
class SessionPlay {
public:
    explicit SessionPlay(GameDriver& driver) : driver_(driver) {}

    void play(SessionRecord& record);

private:
    GameDriver& driver_;
};

}  // namespace balance
