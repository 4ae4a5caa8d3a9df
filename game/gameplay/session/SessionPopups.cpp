#include "game/gameplay/session/SessionPopups.h"

#include "engine/base/Log.h"

namespace {

void logUnwired(const char* what) {
    ve::Log::warning("session", "no pop-ups wired: the %s is not shown", what);
}

}  // namespace

SessionPopups SessionPopups::unwired() {
    SessionPopups popups;
    popups.pushHandfulOffer = [] { logUnwired("first-case offer"); };
    popups.pushTooltip = [](unsigned) {
        logUnwired("tooltip");
        // The same answer as for a level without a tooltip, so the caller does not count on one
        // being open.
        return false;
    };
    popups.pushUpgradeOffer = [] { logUnwired("upgrade offer"); };
    popups.pushReviveOffer = [](unsigned) { logUnwired("revival offer"); };
    popups.getAmountSplashScreens = [] { return 0u; };
    return popups;
}
