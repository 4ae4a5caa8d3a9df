#pragma once

#include <functional>
#include <map>
#include <string>

// What spawning asks of the player's saved state. The gameplay layer wires the player data in;
// unwired, a player owns no paid bonuses, may get the free bee and has grade 1 of every insect.
struct SpawnPlayerData {
    std::function<bool()> isEnabledBonuses = [] { return false; };
    std::function<void()> enableBonuses = [] {};
    std::function<std::map<std::string, unsigned>()> getAvailablePaidBonuses = [] {
        return std::map<std::string, unsigned>{};
    };
    std::function<void(const std::string&)> spendPaidBonus = [](const std::string&) {};
    std::function<bool()> isBannedFreeBee = [] { return false; };
    std::function<unsigned(const std::string&)> getInsectGrade = [](const std::string&) {
        return 1u;
    };
    // The player option "GoOnUnlockedLevel" is 1.
    std::function<bool()> goesOnUnlockedLevel = [] { return false; };
};
