#pragma once

#include <map>
#include <string>

#include "game/data/records/CasesSettings.h"
#include "game/data/records/InsectSettings.h"

class PlayerDataManager;

// What a bonus case gives: paid bonuses drawn by chance from its list and insect grade-ups from
// its boosters, taken from the one random engine. The draws change the player's bonuses and
// grades in memory only; the purchase spends the nectar after a draw that gave something, so the
// spend's save writes the nectar, the bonuses and the grades together.
class CaseDraw {
public:
    // What one insect received from a case.
    struct Received {
        int gradeUps = 0;
        int bonuses = 0;
    };
    using ReceivedInsects = std::map<std::string, Received>;

    enum class Outcome {
        NotSold,          // a case with a negative cost
        NotEnoughNectar,  // nothing drawn, nothing spent
        NothingReceived,  // nothing drawable: nothing spent, nothing saved
        Bought,           // drawn, spent and saved
    };
    struct Purchase {
        Outcome outcome = Outcome::NotSold;
        ReceivedInsects received;
    };

    // The case tile's purchase: rolls 0..99, boosters capped by the grade spread of each kind.
    static Purchase buyFromTile(const InsectsCaseData& caseData, PlayerDataManager& player);
    // The shop screen's older purchase: rolls 1..100, boosters without the cap.
    static Purchase buyFromShop(const InsectsCaseData& caseData, PlayerDataManager& player);

    // The draws alone (in memory, nothing spent or saved).
    static ReceivedInsects drawForTile(const InsectsCaseData& caseData, PlayerDataManager& player);
    static ReceivedInsects drawForShop(const InsectsCaseData& caseData, PlayerDataManager& player);

    // The grade an insect kind may be raised to: ceil((1 + the spread factor) × the mean grade of
    // the opened insects of that type), computed anew for every pick so that it follows the
    // grades raised so far.
    static int gradeCap(const PlayerDataManager& player, InsectType type, float spreadFactor);
};
