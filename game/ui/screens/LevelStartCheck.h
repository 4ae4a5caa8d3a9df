#pragma once

// The checks a screen runs at the tap of a start button (the level start, the level results, the
// pause and the game-over screens): first the state of the level that will start, then energy,
// then, for a level with paid bonuses, whether to offer them. A replay is a start of any level but
// the newest opened one.
class LevelStartCheck {
public:
    enum class Step {
        Refused,             // a Locked level (or no player's data): nothing starts, logged
        BuyEnergy,           // no energy for a start that needs one: the water pop-up
        OfferBuyBonuses,     // the newest opened level: the offer to buy paid bonuses
        OfferEnableBonuses,  // a replay: the offer to switch the paid bonuses on
        Start,               // go on at once
    };

    static bool isReplay(unsigned level);
    // The level is Locked (or there is no player's data): one log line names the refused start.
    // Current, Opened and Completed levels start.
    static bool refuses(unsigned level);
    // The start needs energy in its mode and the player has none.
    static bool lacksEnergy(unsigned level);
    // The bonus step alone (the pause screen confirms the restart in between). A replay whose
    // offer the player switched off starts with the paid bonuses off.
    static Step offerBonuses(unsigned level);
    // The level's state, the energy step, then the bonus step.
    static Step run(unsigned level);
};
