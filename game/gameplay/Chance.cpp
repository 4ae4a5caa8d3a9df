/*
 * Runs one shared weighted pick over four kinds of table, each overload telling it only where an
 * entry keeps its chance. The pick yields an index, which is then turned back into a name or
 * pointer.
 */
#include "game/gameplay/Chance.h"

#include "engine/base/Random.h"

namespace {

// The index of the chosen chance; -1 for none.
template <typename Container, typename ChanceOf>
int choose(const Container& entries, ChanceOf chanceOf) {
    if (entries.empty()) {
        return -1;
    }
    const double draw = ve::Random::real01();
    float sum = 0;
    int index = 0;
    for (const auto& entry : entries) {
        sum += static_cast<float>(chanceOf(entry));
        // With chances 0.2, 0.5 and 0.3 and a draw of 0.6, the sums run 0.2, then 0.7, and index 1
        // is taken.
        if (draw <= sum) {
            return index;
        }
        ++index;
    }
    // Reached when the chances add up to less than the draw, be it through rounding or a table
    // that does not total 1.
    return static_cast<int>(entries.size()) - 1;
}

template <typename Container>
auto at(const Container& entries, int index) {
    auto iterator = entries.begin();
    // Steps through the container, since map iterators cannot jump; the index must lie inside it.
    std::advance(iterator, index);
    return iterator;
}

}  // namespace

std::string Chance::ChooseObjectBasedOnProbabilities(const std::map<std::string, double>& map) {
    const int index = choose(map, [](const auto& entry) { return entry.second; });
    return index < 0 ? std::string() : at(map, index)->first;
}

const FlyZone* Chance::ChooseObjectBasedOnProbabilities(const FlyPattern::Zones& zones) {
    const int index = choose(zones, [](const auto& entry) { return entry.second.chanceAppear; });
    return index < 0 ? nullptr : &at(zones, index)->second;
}

const FlyTransit* Chance::ChooseObjectBasedOnProbabilities(
    const std::vector<FlyTransit>& transits) {
    const int index = choose(transits, [](const FlyTransit& transit) { return transit.chance; });
    return index < 0 ? nullptr : &transits[index];
}

const FlyTransitMethod* Chance::ChooseObjectBasedOnProbabilities(
    const std::vector<FlyTransitMethod>& methods) {
    const int index = choose(methods, [](const FlyTransitMethod& method) { return method.chance; });
    return index < 0 ? nullptr : &methods[index];
}
