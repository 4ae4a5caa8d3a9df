#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/data/records/FlyPattern.h"

// The weighted choice of insect flight: one uniform draw U in [0, 1), and the first entry at
// which the running sum of chances (single precision) reaches U. When the sum never reaches U the
// last entry is taken; an empty table gives nothing.
class Chance {
public:
    // A pattern name of an insect's "FlyPatterns" weights; empty for an empty map.
    static std::string ChooseObjectBasedOnProbabilities(const std::map<std::string, double>& map);
    // A zone by "ChanceAppear"; null for a pattern without zones.
    static const FlyZone* ChooseObjectBasedOnProbabilities(const FlyPattern::Zones& zones);
    // A transit by "Chance"; null for an empty list.
    static const FlyTransit* ChooseObjectBasedOnProbabilities(
        const std::vector<FlyTransit>& transits);
    // A method by "Chance"; null for an empty list.
    static const FlyTransitMethod* ChooseObjectBasedOnProbabilities(
        const std::vector<FlyTransitMethod>& methods);
};
