#pragma once

#include <functional>
#include <string>

// What buffs ask of parts built outside the gameplay core: the player's blocked nectar (the
// currency bonus) and the parallax background's named transitions. The gameplay layer wires
// them; unwired, a call logs a warning and does nothing.
class BuffSeams {
public:
    using BlockedNectar = std::function<void(unsigned amount)>;
    using Parallax = std::function<void(const std::string& name)>;

    static void setBlockedNectar(BlockedNectar blockedNectar);
    static void setParallax(Parallax parallax);
    // Both back to unwired (tests, the end of a gameplay layer).
    static void reset();

    static void addBlockedGameCurrency(unsigned amount);
    static void runParallax(const std::string& name);
};
