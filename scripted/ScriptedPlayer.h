#pragma once

#include <map>

#include "engine/math/Vec2.h"
#include "game/gameplay/insects/InsectsMap.h"

class Insect;
class Plant;

namespace scripted {

// The scripted player: taps when an insect it may eat will be over the plant's head, below the
// head's highest reach, by the time the head has risen to it, judging the insect's course by its
// last step.
class ScriptedPlayer {
public:
    // The insect to tap at now, or null.
    const Insect* target(const Plant& plant, const InsectsMap& insects);

private:
    std::map<const Insect*, ve::Vec2> lastPositions_;
};

}  // namespace scripted
