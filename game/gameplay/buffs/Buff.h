#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/events/Event.h"
#include "engine/scene/Layer.h"
#include "game/data/records/BuffSettings.h"
#include "game/gameplay/AbstractObject.h"
#include "game/gameplay/insects/InsectsMap.h"

class Insect;
class InsectsManager;
class Plant;

// A timed or one-shot effect of an eaten insect (or of one bite, the main buff). It lives from
// BuffsManager::executeBuff until its stop or forceStop: their events reach the manager, which
// destroys the buff before the dispatch returns, so they are always the last thing a buff does.
class Buff : public AbstractObject {
public:
    Buff(BuffType type, Insect* carrier);
    explicit Buff(BuffType type);
    Buff(const BuffSettings& settings, Insect* carrier);
    ~Buff() override;

    virtual void execute() = 0;
    virtual void run() { running_ = true; }
    // Both dispatch their event with the order number (an int on this stack) as payload.
    virtual void forceStop();
    virtual void stop();

    BuffType getType() const { return type_; }
    int getOrder() const { return order_; }
    void setOrder(int order) { order_ = order; }
    bool isRun() const { return running_; }
    bool isStop() const { return !running_; }
    std::string getName() const { return name_; }
    Insect* getCarrier() const { return carrier_.get(); }

    void setPlant(Plant* plant) { plant_ = plant; }
    void setInsectsManager(InsectsManager* manager);

protected:
    // What buffs draw hangs on the buffs layer or on its parent, the gameplay layer.
    static ve::Layer* buffsLayer();
    static ve::Node* gameplayLayer();
    static bool isBuffsManagerPaused();
    // From "Sounds/", once, at volume 1; nothing for an empty name.
    static void playSoundFile(const std::string& file);
    // The insect an insect event carries (every insect event's payload holds one).
    template <typename Data>
    static Insect* insectOf(ve::EventCustom* event) {
        return static_cast<Data*>(event->getUserData())->insect;
    }

    int order_ = 0;
    bool running_ = false;
    ve::RefPtr<Insect> carrier_;
    Plant* plant_ = nullptr;
    InsectsManager* insectsManager_ = nullptr;
    InsectsMap* insects_ = nullptr;
    std::string name_;
    BuffType type_ = BuffType::None;
};
