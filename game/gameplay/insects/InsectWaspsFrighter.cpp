/*
 * Builds an insect that runs its own buffs once, on the first update that finds it waiting.
 */
#include "game/gameplay/insects/InsectWaspsFrighter.h"

InsectWaspsFrighter* InsectWaspsFrighter::create(const InsectSettings& settings, uint16_t order,
                                                 bool immediate) {
    auto* insect = new InsectWaspsFrighter(settings, immediate);
    if (!insect->init(settings, order)) {
        insect->release();
        return nullptr;
    }
    insect->autorelease();
    return insect;
}

InsectWaspsFrighter::InsectWaspsFrighter(const InsectSettings& settings, bool immediate)
    : Insect(settings, immediate) {}

void InsectWaspsFrighter::update(float dt) {
    // Holds a reference for the whole call, so the members read after updateInsect still exist if
    // that call releases the insect.
    ve::RefPtr<InsectWaspsFrighter> keepAlive(this);
    if (!updateInsect(dt)) {
        return;
    }
    if (!buffsRun_ && isWaiting()) {
        buffsRun_ = true;
        executeBuffs();
    }
}
