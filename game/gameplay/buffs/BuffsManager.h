#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "game/data/records/BuffSettings.h"
#include "game/gameplay/buffs/BuffExecutor.h"

class Buff;
class Insect;
class InsectsManager;
class Plant;
namespace ve {
class EventDispatcher;
class EventListenerCustom;
}  // namespace ve

// Creates, numbers, runs, updates and removes the buffs of a session. One per process.
class BuffsManager : public ve::Ref, public BuffExecutor {
public:
    // Builds the buff of a data type from an insect's settings and its carrier.
    using Factory = std::function<Buff*(const BuffSettings& settings, Insect* carrier)>;

    // Makes the instance, keeping one reference to the end of the process.
    static BuffsManager* create();
    static BuffsManager* getInstance();
    // Drops the instance and its buffs (tests).
    static void resetInstance();
    // The class of each data type; the value, motion and spawn buffs register theirs. An empty
    // factory unregisters the type.
    static void registerBuffFactory(BuffType type, Factory factory);
    // The factory registered for the type; empty when there is none.
    static Factory getBuffFactory(BuffType type);

    ~BuffsManager() override;

    // Takes ownership; refused (destroyed unrun) after a level-up, and while the plant is dead
    // unless it frightens wasps.
    void executeBuff(Buff* buff);
    // One buff of an insect's list.
    void executeBuff(const BuffSettings& settings, Insect* carrier) override;
    void removeBuffs(const BuffType& type, Buff* except);
    void removeAllBuffs();
    void update(float dt);
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    std::vector<Buff*> getBuffs(const BuffType& type, Buff* except) const;
    void removeBuff(int order);
    void removeBuff(Buff* buff);
    std::vector<BuffType> getActiveBuffsTypes() const;
    uint16_t getAmountBuffs() const { return static_cast<uint16_t>(buffs_.size()); }

    ve::Layer* getBuffsLayer() const { return buffsLayer_.get(); }
    ve::Layer* getBuffsBackLayer() const { return buffsBackLayer_.get(); }
    ve::EventDispatcher* getEventDispatcher() const { return dispatcher_; }
    void setPlant(Plant* plant) { plant_ = plant; }
    void setInsectsManager(InsectsManager* manager) { insectsManager_ = manager; }
    Plant* getPlant() const { return plant_; }

private:
    BuffsManager();
    bool refuses(BuffType type) const;
    // The (order, buff) pairs now registered: iterations survive buffs removed as they run.
    std::vector<std::pair<int, Buff*>> snapshot() const;
    // Whether the number still holds that very buff (a freed number may go to a new buff).
    bool holds(int order, const Buff* buff) const;

    ve::EventDispatcher* dispatcher_ = nullptr;
    ve::RefPtr<ve::EventListenerCustom> stoppedListener_;
    ve::RefPtr<ve::EventListenerCustom> forceStoppedListener_;
    InsectsManager* insectsManager_ = nullptr;
    Plant* plant_ = nullptr;
    bool paused_ = false;
    std::map<int, std::unique_ptr<Buff>> buffs_;
    // Counts every change of `buffs_`: a walk over a snapshot looks numbers up again only after
    // one.
    uint64_t changes_ = 0;
    ve::RefPtr<ve::Layer> buffsLayer_;
    ve::RefPtr<ve::Layer> buffsBackLayer_;
};
