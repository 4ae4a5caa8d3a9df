#pragma once

#include <functional>

class DialogChoice;

// The dialog form of the start checks' paid-bonus step (an older form beside the offer pop-ups):
// asks through `DialogsManager` whether to take the paid bonuses along or to buy more, and ends
// either by starting the level or by sending it to the shop ("on_buy_bonuses_for_level").
class StartBonusesDialog {
public:
    static constexpr float kWidth = 190;
    static constexpr float kHeight = 90;

    // `start` begins the level; `replay` is the caller's own idea of a replay.
    static void ask(unsigned level, bool replay, const std::function<void()>& start);

private:
    // Yes: bonuses on and start; no: bonuses off and start.
    static void askToEnable(const std::function<void()>& start);
    // The choice dialog with the text of `textKey`; null (logged) when it cannot be opened.
    static DialogChoice* open(const char* textKey);
    static void sendToShop(unsigned level, bool replay);
};
