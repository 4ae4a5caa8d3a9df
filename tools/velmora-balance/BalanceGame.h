#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "scripted/GameLaunch.h"
#include "tools/velmora-balance/Economy.h"
#include "tools/velmora-balance/SessionRecord.h"

namespace balance {

// The game of one worker process on a content folder: a fresh launch for every session or
// economy player, in its own writable folder, with the game's error lines counted.
class BalanceGame {
public:
    BalanceGame(std::string content, std::filesystem::path writable);
    ~BalanceGame();
    BalanceGame(const BalanceGame&) = delete;
    BalanceGame& operator=(const BalanceGame&) = delete;

    // The facts of every level of the pack and the nectar of a usual grade-up from the case
    // that gives them cheapest; false when the game does not boot on it.
    bool packFacts(std::vector<LevelFacts>& facts, double& gradeUpPrice);
    // One session of the level from a new player file, the random engine seeded first.
    SessionRecord playSession(Grades grades, unsigned level, unsigned seed);
    // Wall milliseconds of the last session's boot (launch to the root scene) and play.
    double lastBootMilliseconds() const { return bootMilliseconds_; }
    double lastPlayMilliseconds() const { return playMilliseconds_; }
    // One economy player from a new file through the levels up to `lastLevel`.
    EconomyPlayer playEconomy(unsigned player, unsigned lastLevel);

private:
    bool boot(unsigned seed);

    class ErrorCount;
    std::shared_ptr<ErrorCount> errors_;
    scripted::GameLaunch launch_;
    double bootMilliseconds_ = 0;
    double playMilliseconds_ = 0;
};

}  // namespace balance
