/*
 * Binds the callbacks of a SessionPopups to the pop-up stack: the pushing ones build their pop-up
 * and hand it to push, which copes with a missing stack, and the count is then 0.
 */
#include "game/ui/popups/StackSessionPopups.h"

#include "engine/base/Log.h"
#include "game/ui/popups/SplashBuyHandful.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/popups/SplashOfferUpgradeInsects.h"
#include "game/ui/popups/SplashReviveLayer.h"
#include "game/ui/popups/SplashTooltipLayer.h"

namespace {

// False, with a log line, when there is no stack or no pop-up to push.
bool push(SplashLayer* popup, const char* what) {
    SplashLayersManager* stack = SplashLayersManager::getInstance();
    if (stack == nullptr || popup == nullptr) {
        // Only the missing stack is logged here; a null pop-up just gives false.
        if (stack == nullptr) {
            ve::Log::warning("session", "no pop-up stack: the %s is not shown", what);
        }
        return false;
    }
    stack->pushLayer(popup);
    return true;
}

}  // namespace

SessionPopups stackSessionPopups() {
    SessionPopups popups;
    popups.pushHandfulOffer = [] { push(SplashBuyHandful::create(), "first-case offer"); };
    popups.pushTooltip = [](unsigned level) {
        // The stack is checked before the tooltip is built, so without one nothing is created or
        // logged. True tells the caller that a tooltip was handed to the stack.
        return SplashLayersManager::getInstance() != nullptr &&
               push(SplashTooltipLayer::create(level), "tooltip");
    };
    popups.pushUpgradeOffer = [] { push(SplashOfferUpgradeInsects::create(), "upgrade offer"); };
    popups.pushReviveOffer = [](unsigned revivals) {
        push(SplashReviveLayer::create(revivals), "revival offer");
    };
    popups.getAmountSplashScreens = [] {
        const SplashLayersManager* stack = SplashLayersManager::getInstance();
        return stack == nullptr ? 0u : static_cast<unsigned>(stack->getAmountSplashScreens());
    };
    return popups;
}
