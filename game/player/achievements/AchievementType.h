#pragma once

// The kinds of achievement; "Achievements.data" names them by these names.
enum class AchievementType {
    PlayedGames = 0,
    EatenInsectsPerSession = 1,
    EatenFlies = 2,
    EatenSomeInsect = 3,
    EatenSomeInsectPerSession = 4,
    Pounced = 5,
    PouncedForSession = 6,
    Missed = 7,
    MissedForSession = 8,
    MultiAte = 9,
    MultiAteForSession = 10,
    GotScore = 11,
    AirFly = 12,
};
