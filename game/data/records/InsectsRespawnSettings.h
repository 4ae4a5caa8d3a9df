#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/records/FormulaInterval.h"
#include "game/data/records/InsectSettings.h"

// A level's "RespawnSettings": per insect type, the interval between spawn attempts and the
// probability formulas (element n applies while n insects of the type are in play). Both maps are
// shared by every copy of the level.
class InsectsRespawnSettings {
public:
    using Timers = std::map<InsectType, FormulaInterval>;
    using Probabilities = std::map<InsectType, std::vector<std::string>>;

    InsectsRespawnSettings() = default;
    explicit InsectsRespawnSettings(const json::Value& value);
    // The developer's sprint data names a file here; nothing is read.
    explicit InsectsRespawnSettings(const std::string& fileName);
    void initWithFile(const std::string& fileName);

    void init(const json::Value& value);

    const Timers& getTimers() const { return *timers_; }
    const Probabilities& getProbabilities() const { return *probabilities_; }
    // Empty text for a type without a timer.
    FormulaInterval getTimer(InsectType type) const;
    // The first probability formula of the type, "0" when its list is empty.
    std::string getFirstProbability(InsectType type) const;

private:
    std::shared_ptr<const Timers> timers_ = std::make_shared<const Timers>();
    std::shared_ptr<const Probabilities> probabilities_ = std::make_shared<const Probabilities>();
};
