#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "game/data/BuffSettings.h"
#include "game/gameplay/AbstractObject.h"
#include "game/gameplay/InsectsMap.h"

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
    // A number parameter of the settings; 0 when the data lacks it.
    static float floatParameter(const BuffSettings& settings, const std::string& key);

    int order_ = 0;
    bool running_ = false;
    ve::RefPtr<Insect> carrier_;
    Plant* plant_ = nullptr;
    InsectsManager* insectsManager_ = nullptr;
    InsectsMap* insects_ = nullptr;
    std::string name_;
    BuffType type_ = BuffType::None;
};
