#pragma once

// What a play button of the game-over screen (restart or next level) does for a level: buy water
// first when the level costs water the player lacks, else play, offering paid bonuses first where
// the level has them.
enum class GameOverPlayAnswer {
    BuyWater,               // the water pop-up, nothing else
    Play,                   // the play event at once
    DisableBonusesAndPlay,  // a replay whose player declines offers: paid bonuses off, then play
    OfferEnableBonuses,     // a replay: the offer to switch the paid bonuses on
    OfferBuyBonuses,        // level mode without enough paid bonuses: the offer to buy some
};

// The answer for level `level` by the player's data, options and the other settings.
GameOverPlayAnswer decideGameOverPlay(unsigned level);
