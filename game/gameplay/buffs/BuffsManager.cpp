/*
 * Owns the running buffs and takes each from settings to removal. A factory chosen by type builds
 * the buff, executeBuff() stores it under a free order number and starts it, and the stopped
 * events carry that number back to removeBuff(), which destroys it. Because a buff can vanish
 * during any call into it, loops that call buffs walk a snapshot and check each entry with holds()
 * before using it.
 */
#include "game/gameplay/buffs/BuffsManager.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/data/Events.h"
#include "game/gameplay/buffs/Buff.h"
#include "game/gameplay/buffs/BuffFactories.h"
#include "game/gameplay/buffs/BuffMain.h"
#include "game/gameplay/plant/Plant.h"

namespace {

BuffsManager* instance = nullptr;

// A local static, so it is ready whenever the first factory is registered.
std::map<BuffType, BuffsManager::Factory>& factories() {
    static std::map<BuffType, BuffsManager::Factory> registered;
    return registered;
}

// The types of which only the newest runs.
bool replacesItsKind(BuffType type) {
    switch (type) {
        case BuffType::UpPlantSpeed:
        case BuffType::InsectsToPattern:
        case BuffType::DisableWaspsDamage:
        case BuffType::FreezeSatietyScale:
        case BuffType::SlowMotion:
        case BuffType::FrightWasps:
            return true;
        default:
            return false;
    }
}

int orderOf(ve::EventCustom* event) {
    // The event's data must point to an int. It is copied out, so it stays valid after the buff is
    // gone.
    return *static_cast<const int*>(event->getUserData());
}

}  // namespace

BuffsManager* BuffsManager::create() {
    registerDataBuffFactories();
    auto* manager = new BuffsManager();
    instance = manager;
    return manager;
}

BuffsManager* BuffsManager::getInstance() {
    return instance;
}

BuffExecutor* BuffExecutor::running() {
    return BuffsManager::getInstance();
}

void BuffsManager::resetInstance() {
    BuffsManager* manager = instance;
    // Cleared before the release, so code run by the destructor finds no instance.
    instance = nullptr;
    if (manager != nullptr) {
        manager->release();
    }
}

void BuffsManager::registerBuffFactory(BuffType type, Factory factory) {
    // An empty factory unregisters the type.
    if (factory) {
        factories()[type] = std::move(factory);
    } else {
        factories().erase(type);
    }
}

BuffsManager::Factory BuffsManager::getBuffFactory(BuffType type) {
    const auto found = factories().find(type);
    return found != factories().end() ? found->second : Factory();
}

BuffsManager::BuffsManager() {
    dispatcher_ = ve::Director::getInstance()->getEventDispatcher();
    stoppedListener_ = dispatcher_->addCustomEventListener(
        Events::BUFF_STOPPED, [this](ve::EventCustom* event) { removeBuff(orderOf(event)); });
    forceStoppedListener_ = dispatcher_->addCustomEventListener(
        Events::BUFF_FORCE_STOPPED, [this](ve::EventCustom* event) { removeBuff(orderOf(event)); });
    buffsLayer_ = ve::Layer::create();
    buffsBackLayer_ = ve::Layer::create();
}

BuffsManager::~BuffsManager() {
    // The buffs go first: their own listeners live on the same dispatcher.
    buffs_.clear();
    // The stored pointer is only compared here; it is used just when the director still has that
    // same dispatcher.
    if (ve::Director::getInstance()->getEventDispatcher() == dispatcher_) {
        dispatcher_->removeEventListener(stoppedListener_.get());
        dispatcher_->removeEventListener(forceStoppedListener_.get());
    }
}

// Without a plant nothing is refused. After a level-up every type is; after the plant's death
// every type but FrightWasps.
bool BuffsManager::refuses(BuffType type) const {
    if (plant_ == nullptr) {
        return false;
    }
    return plant_->isLevelUpped() || (plant_->isDie() && type != BuffType::FrightWasps);
}

void BuffsManager::executeBuff(Buff* buff) {
    if (buff == nullptr) {
        return;
    }
    if (refuses(buff->getType())) {
        // The manager owns the buff from the moment it is passed in, even when it refuses it.
        delete buff;
        return;
    }
    int order = 0;
    // The lowest free number is taken: with 0, 1 and 3 in use, the new buff gets 2.
    while (buffs_.count(order) != 0) {
        ++order;
    }
    buff->setOrder(order);
    buff->setInsectsManager(insectsManager_);
    buff->setPlant(plant_);
    buffs_[order].reset(buff);
    ++changes_;
    // Stored before it starts, because a buff such as BuffSatietyToScores stops inside execute()
    // and its event must find it in the map. The pointer may be dead after this call.
    buff->execute();
}

void BuffsManager::executeBuff(const BuffSettings& settings, Insect* carrier) {
    // Checked before anything is removed, so a refused type does not cancel the running buff of
    // its kind.
    if (refuses(settings.type)) {
        return;
    }
    Buff* buff = nullptr;
    // Main is built directly; a factory registered for it is not consulted here.
    if (settings.type == BuffType::Main) {
        buff = new BuffMain(settings, carrier);
    } else if (const auto factory = factories().find(settings.type); factory != factories().end()) {
        buff = factory->second(settings, carrier);
    } else {
        ve::Log::warning("gameplay", "no buff of type %d (%s) is built",
                         static_cast<int>(settings.type), settings.name.c_str());
        return;
    }
    if (replacesItsKind(settings.type)) {
        // The old buff goes before the new one executes, so it can undo its changes before the new
        // one reads the plant's state.
        removeBuffs(settings.type, nullptr);
    }
    executeBuff(buff);
}

std::vector<std::pair<int, Buff*>> BuffsManager::snapshot() const {
    std::vector<std::pair<int, Buff*>> entries;
    entries.reserve(buffs_.size());
    for (const auto& [order, buff] : buffs_) {
        entries.emplace_back(order, buff.get());
    }
    return entries;
}

bool BuffsManager::holds(int order, const Buff* buff) const {
    const auto found = buffs_.find(order);
    // Order numbers are reused, so the pointer must match as well. It is compared without being
    // dereferenced.
    return found != buffs_.end() && found->second.get() == buff;
}

void BuffsManager::removeBuffs(const BuffType& type, Buff* except) {
    for (const auto& [order, buff] : snapshot()) {
        // holds() stands first because the later tests dereference the buff.
        if (holds(order, buff) && buff != except && buff->getType() == type && buff->isRun()) {
            buff->forceStop();
        }
    }
}

void BuffsManager::removeAllBuffs() {
    // Unlike removeBuffs(), this also takes buffs that are not running.
    for (const auto& [order, buff] : snapshot()) {
        if (holds(order, buff)) {
            buff->forceStop();
        }
    }
}

void BuffsManager::update(float dt) {
    if (paused_) {
        return;
    }
    const uint64_t changesBefore = changes_;
    for (const auto& [order, buff] : snapshot()) {
        // While changes_ stands still the lookup is skipped. If buff 0 removes buff 1, the counter
        // moves, 1 fails holds() and 2 is still updated. Buffs added meanwhile wait for the next
        // update.
        if ((changes_ == changesBefore || holds(order, buff)) && buff->isRun()) {
            buff->update(dt);
        }
    }
}

std::vector<Buff*> BuffsManager::getBuffs(const BuffType& type, Buff* except) const {
    std::vector<Buff*> found;
    for (const auto& [order, buff] : buffs_) {
        if (buff.get() != except && buff->getType() == type && buff->isRun()) {
            found.push_back(buff.get());
        }
    }
    return found;
}

void BuffsManager::removeBuff(int order) {
    const auto found = buffs_.find(order);
    if (found == buffs_.end()) {
        return;
    }
    // Out of the map first: the buff's destructor may dispatch or look the map up.
    std::unique_ptr<Buff> buff = std::move(found->second);
    buffs_.erase(found);
    ++changes_;
}

void BuffsManager::removeBuff(Buff* buff) {
    if (buff != nullptr) {
        // Destroys the buff without calling stop() or forceStop().
        removeBuff(buff->getOrder());
    }
}

std::vector<BuffType> BuffsManager::getActiveBuffsTypes() const {
    std::vector<BuffType> types;
    for (const auto& [order, buff] : buffs_) {
        if (buff->isRun()) {
            // A type appears once for each running buff, so it can repeat.
            types.push_back(buff->getType());
        }
    }
    return types;
}
