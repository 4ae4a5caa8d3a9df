/*
 * Holds what buffs share: the carrier, the running flag, the two endings and null-tolerant lookups
 * through the BuffsManager singleton.
 */
#include "game/gameplay/buffs/Buff.h"

#include "engine/audio/AudioEngine.h"
#include "game/data/Events.h"
#include "game/gameplay/buffs/BuffsManager.h"
#include "game/gameplay/insects/Insect.h"
#include "game/gameplay/insects/InsectsManager.h"

Buff::Buff(BuffType type, Insect* carrier) : carrier_(carrier), type_(type) {}

Buff::Buff(BuffType type) : type_(type) {}

Buff::Buff(const BuffSettings& settings, Insect* carrier)
    : carrier_(carrier), name_(settings.name), type_(settings.type) {}

Buff::~Buff() = default;

// The map stays the manager's own, so insects_ must not be used after the manager is gone; null
// clears both pointers.
void Buff::setInsectsManager(InsectsManager* manager) {
    insectsManager_ = manager;
    insects_ = manager != nullptr ? &manager->getInsects() : nullptr;
}

void Buff::stop() {
    running_ = false;
    // The payload points at this copy, not at order_, because the buff dies during the dispatch
    // and its member with it.
    int order = order_;
    dispatchCustomEvent(Events::BUFF_STOPPED, &order);
}

void Buff::forceStop() {
    running_ = false;
    int order = order_;
    dispatchCustomEvent(Events::BUFF_FORCE_STOPPED, &order);
}

ve::Layer* Buff::buffsLayer() {
    BuffsManager* manager = BuffsManager::getInstance();
    return manager != nullptr ? manager->getBuffsLayer() : nullptr;
}

// Null without a manager or a buffs layer, and also while that layer has no parent.
ve::Node* Buff::gameplayLayer() {
    ve::Layer* layer = buffsLayer();
    return layer != nullptr ? layer->getParent() : nullptr;
}

// No manager counts as not paused.
bool Buff::isBuffsManagerPaused() {
    BuffsManager* manager = BuffsManager::getInstance();
    return manager != nullptr && manager->isPaused();
}

void Buff::playSoundFile(const std::string& file) {
    if (!file.empty()) {
        ve::AudioEngine::play2d("Sounds/" + file, false, 1.0f);
    }
}
