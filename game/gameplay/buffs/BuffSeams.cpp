/*
 * Holds two replaceable callbacks as process-wide state and forwards calls to them. Setters,
 * reset() and callers all go through the same accessor references, so a change takes effect at the
 * next call.
 */
#include "game/gameplay/buffs/BuffSeams.h"

#include "engine/base/Log.h"

namespace {

BuffSeams::BlockedNectar& blockedNectar() {
    // Built on first use and empty until wired.
    static BuffSeams::BlockedNectar wired;
    return wired;
}

BuffSeams::Parallax& parallax() {
    static BuffSeams::Parallax wired;
    return wired;
}

}  // namespace

void BuffSeams::setBlockedNectar(BlockedNectar function) {
    blockedNectar() = std::move(function);
}

void BuffSeams::setParallax(Parallax function) {
    parallax() = std::move(function);
}

void BuffSeams::reset() {
    blockedNectar() = nullptr;
    parallax() = nullptr;
}

void BuffSeams::addBlockedGameCurrency(unsigned amount) {
    // Calling an empty std::function would throw, hence the test first.
    if (!blockedNectar()) {
        ve::Log::warning("gameplay", "no player data wired: %u blocked nectar is not added",
                         amount);
        return;
    }
    blockedNectar()(amount);
}

void BuffSeams::runParallax(const std::string& name) {
    if (!parallax()) {
        ve::Log::warning("gameplay", "no background wired: parallax %s does not run", name.c_str());
        return;
    }
    parallax()(name);
}
