/*
 * Decides from the level, the player's bonuses and the buying-offer option whether a question is
 * needed before the level, and which one. Paid bonuses are switched on or off before the level
 * starts or the shop is called. A dialog that cannot open does not hold the player up: the level
 * starts without the question.
 */
#include "game/ui/screens/StartBonusesDialog.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/StringsManager.h"
#include "game/data/records/LevelData.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/dialogs/DialogChoice.h"
#include "game/ui/dialogs/DialogsManager.h"

namespace {

std::string text(const char* key) {
    const StringsManager* strings = StringsManager::getInstance();
    return strings != nullptr ? strings->getString(key) : std::string();
}

}  // namespace

// Needs an existing `PlayerDataManager`; it is used unchecked here and in the callbacks.
void StartBonusesDialog::ask(unsigned level, bool replay, const std::function<void()>& start) {
    PlayerDataManager* player = PlayerDataManager::getInstance();
    const bool offerBuying = player->getOption("OfferBuyingBonuses");
    if (!Cache::getLevelData(level).hasPaidBonuses) {
        player->enableBonuses();
        start();
        return;
    }
    const bool owned = player->isExistBonuses();
    // On a first play the bonuses are switched on without asking, so the only open question is
    // whether to buy more.
    if (!replay) {
        player->enableBonuses();
        if (!offerBuying || player->isEnoughBonuses()) {
            start();
            return;
        }
        DialogChoice* dialog = open(owned ? "OfferBuyMoreBonuses" : "OfferBuyBonuses");
        if (dialog == nullptr) {
            start();
            return;
        }
        dialog->setFirstChoiceCallBack([level] { sendToShop(level, false); });
        dialog->setSecondChoiceCallBack(start);
        return;
    }
    // Captures copies, because it may run from a dialog's callback after `ask` has returned. A
    // replaying player who owns too few and declines to buy is asked a second question, whether to
    // use those few; one who owns none goes straight to the level.
    const auto enableOrStart = [owned, start] {
        if (owned) {
            askToEnable(start);
            return;
        }
        PlayerDataManager::getInstance()->enableBonuses();
        start();
    };
    if (!offerBuying) {
        enableOrStart();
        return;
    }
    // With enough bonuses there is nothing to sell, only their use to settle.
    if (player->isEnoughBonuses()) {
        askToEnable(start);
        return;
    }
    DialogChoice* dialog =
        open(owned ? "OfferBuyMoreAndEnableBonuses" : "OfferBuyAndEnableBonuses");
    if (dialog == nullptr) {
        enableOrStart();
        return;
    }
    dialog->setFirstChoiceCallBack([level] {
        PlayerDataManager::getInstance()->enableBonuses();
        sendToShop(level, true);
    });
    dialog->setSecondChoiceCallBack(enableOrStart);
}

void StartBonusesDialog::askToEnable(const std::function<void()>& start) {
    DialogChoice* dialog = open("OfferEnableBonuses");
    // Ends as a "no" would: the bonuses stay out unless the player agreed.
    if (dialog == nullptr) {
        PlayerDataManager::getInstance()->disableBonuses();
        start();
        return;
    }
    dialog->setFirstChoiceCallBack([start] {
        PlayerDataManager::getInstance()->enableBonuses();
        start();
    });
    dialog->setSecondChoiceCallBack([start] {
        PlayerDataManager::getInstance()->disableBonuses();
        start();
    });
}

DialogChoice* StartBonusesDialog::open(const char* textKey) {
    DialogsManager* dialogs = DialogsManager::getInstance();
    DialogChoice* dialog =
        dialogs != nullptr
            ? dialogs->popupDialogChoice(text(textKey), text("Yes"), text("No"), {kWidth, kHeight})
            : nullptr;
    if (dialog == nullptr) {
        ve::Log::warning("Screens",
                         "The paid-bonus dialog \"%s\" could not open: the level goes on", textKey);
    }
    return dialog;
}

// The payload is a local object, so listeners may read it only during the dispatch.
void StartBonusesDialog::sendToShop(unsigned level, bool replay) {
    Events::BuyBonusesForLevelData payload(level, replay);
    ve::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        Events::BUY_BONUSES_FOR_LEVEL, &payload);
}
