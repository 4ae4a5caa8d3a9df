#pragma once

#include <string>

// The store's game-services identifiers, one per role. They are issued by the store's console for
// the product and given by the deployment in "store-identifiers.json" in the writable folder
// (members named as below); a role the file does not name keeps its role name.
struct StoreIdentifiers {
    std::string achievementLevels10 = "achievementLevels10";
    std::string achievementLevels25 = "achievementLevels25";
    std::string achievementLevels50 = "achievementLevels50";
    std::string achievementLevels100 = "achievementLevels100";
    std::string achievementHighGradeInsect = "achievementHighGradeInsect";
    std::string achievementSocialLogin = "achievementSocialLogin";
    std::string achievementWatchedAd = "achievementWatchedAd";
    std::string achievementRevivalBought = "achievementRevivalBought";
    std::string achievementEnergyBought = "achievementEnergyBought";
    std::string leaderboardTotalScore = "leaderboardTotalScore";

    // Read once, on first use.
    static const StoreIdentifiers& get();
    // Forgets what was read (tests).
    static void resetInstance();
};
