/*
 * Draws come from one shared state: a queue of scripted values is used up first, and only when it
 * is empty does the Mersenne twister advance. Integers and reals have separate queues, so
 * scripting one leaves the other random. ProcessState::resetAll() empties both queues but keeps
 * the engine's position, so a repeatable sequence needs a call to seed().
 */
#include "engine/base/Random.h"

#include <algorithm>
#include <chrono>

#include "engine/base/ProcessState.h"

namespace ve {
namespace {

const ProcessStore scriptDroppedOnReset{"Random", &Random::clearScript};

struct RandomState {
    // The fixed seed makes runs that never reseed repeat the same draws.
    std::mt19937 engine{5489u};
    std::deque<int> scriptedInts;
    std::deque<double> scriptedReals;
};

// Built on first use, so it is ready even for callers running during static initialisation.
RandomState& state() {
    static RandomState instance;
    return instance;
}

}  // namespace

void Random::seed(uint32_t seed) {
    state().engine.seed(seed);
}

void Random::seedFromClock() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    // The cast keeps 32 bits; the XOR folds the upper half in first.
    seed(static_cast<uint32_t>(ticks ^ (ticks >> 32)));
}

std::mt19937& Random::engine() {
    return state().engine;
}

int Random::intInRange(int low, int high) {
    // Both clamp and the distribution require low <= high.
    if (low > high) {
        std::swap(low, high);
    }
    RandomState& random = state();
    if (!random.scriptedInts.empty()) {
        const int value = random.scriptedInts.front();
        random.scriptedInts.pop_front();
        // A queued 9 asked for in [1, 6] gives 6 and is used up.
        return std::clamp(value, low, high);
    }
    return std::uniform_int_distribution<int>(low, high)(random.engine);
}

double Random::real01() {
    RandomState& random = state();
    if (!random.scriptedReals.empty()) {
        const double value = random.scriptedReals.front();
        random.scriptedReals.pop_front();
        // Not clamped, unlike integers: a queued 1.5 comes back as 1.5.
        return value;
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(random.engine);
}

void Random::scriptInts(std::initializer_list<int> values) {
    state().scriptedInts.insert(state().scriptedInts.end(), values);
}

void Random::scriptReals(std::initializer_list<double> values) {
    state().scriptedReals.insert(state().scriptedReals.end(), values);
}

void Random::clearScript() {
    state().scriptedInts.clear();
    state().scriptedReals.clear();
}

size_t Random::scriptedIntsLeft() {
    return state().scriptedInts.size();
}
size_t Random::scriptedRealsLeft() {
    return state().scriptedReals.size();
}

}  // namespace ve
