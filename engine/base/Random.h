#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace ve {

// The one random engine of the game (Mersenne twister). Every roll and choice draws from it.
// Tests that check exact draws queue scripted values instead of relying on a seeded sequence.
class Random {
public:
    static void seed(uint32_t seed);
    static void seedFromClock();
    static std::mt19937& engine();

    // Uniform integer in [low, high], both ends included (the ends may come in either order).
    static int intInRange(int low, int high);
    // Uniform real in [0, 1).
    static double real01();

    // Scripted draws are used first, in order; a scripted integer outside the asked range is
    // clamped.
    static void scriptInts(std::initializer_list<int> values);
    static void scriptReals(std::initializer_list<double> values);
    static void clearScript();
    static size_t scriptedIntsLeft();
    static size_t scriptedRealsLeft();
};

}  // namespace ve
