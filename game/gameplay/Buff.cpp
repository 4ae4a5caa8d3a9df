/*
 * Keeps what all buffs share, the carrier, the links to plant and insects and the running flag,
 * and ends a buff by an event.
 */
#include "game/gameplay/Buff.h"

#include "game/data/Events.h"
#include "game/gameplay/Insect.h"
#include "game/gameplay/InsectsManager.h"

Buff::Buff(BuffType type, Insect* carrier) : carrier_(carrier), type_(type) {}

Buff::Buff(BuffType type) : type_(type) {}

Buff::Buff(const BuffSettings& settings, Insect* carrier)
    : carrier_(carrier), name_(settings.name), type_(settings.type) {}

Buff::~Buff() = default;

void Buff::setInsectsManager(InsectsManager* manager) {
    insectsManager_ = manager;
    insects_ = manager != nullptr ? &manager->getInsects() : nullptr;
}

void Buff::stop() {
    running_ = false;
    // The payload is a copy, and running_ is cleared before the dispatch, because the buff may be
    // gone when the dispatch returns.
    int order = order_;
    dispatchCustomEvent(Events::BUFF_STOPPED, &order);
}

void Buff::forceStop() {
    running_ = false;
    int order = order_;
    dispatchCustomEvent(Events::BUFF_FORCE_STOPPED, &order);
}

float Buff::floatParameter(const BuffSettings& settings, const std::string& key) {
    // find, unlike operator[], works on const settings.
    const auto found = settings.floatParameters.find(key);
    return found != settings.floatParameters.end() ? found->second : 0.0f;
}
