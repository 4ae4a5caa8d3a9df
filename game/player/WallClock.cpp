/*
 * Answers from a replaceable function when one is set and from std::time otherwise; an empty
 * function is the normal state, so a reset just clears it.
 */
#include "game/player/WallClock.h"

#include "engine/base/ProcessState.h"

#include <ctime>
#include <utility>

namespace {

WallClock::Source& source() {
    static WallClock::Source current;
    return current;
}

}  // namespace

int64_t WallClock::now() {
    if (source()) {
        return source()();
    }
    return static_cast<int64_t>(std::time(nullptr));
}

void WallClock::setSource(Source newSource) {
    source() = std::move(newSource);
}

void WallClock::resetSource() {
    source() = nullptr;
}

namespace {

const ve::ProcessStore restoredOnReset{"WallClock", &WallClock::resetSource};

}  // namespace
