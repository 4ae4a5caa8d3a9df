/*
 * Reads the spawn timers and probability formulas of the four insect types and answers lookups by
 * type. The formulas are kept as texts and handed out unevaluated.
 */
#include "game/data/records/InsectsRespawnSettings.h"

#include <utility>

namespace {

// Both loops in init walk this table, so a new type needs a row here and its key in both JSON
// objects. InsectType::None has no row, and lookups for it get the defaults.
constexpr std::pair<const char*, InsectType> kTypeKeys[] = {
    {"UsualInsects", InsectType::Usual},
    {"AgressiveInsects", InsectType::Agressive},
    {"FreeBonuses", InsectType::FreeBonus},
    {"PaidBonuses", InsectType::PaidBonus},
};

}  // namespace

InsectsRespawnSettings::InsectsRespawnSettings(const json::Value& value) {
    init(value);
}

InsectsRespawnSettings::InsectsRespawnSettings(const std::string& fileName) {
    initWithFile(fileName);
}

void InsectsRespawnSettings::initWithFile(const std::string&) {}

void InsectsRespawnSettings::init(const json::Value& value) {
    Timers timers;
    const json::Value& timersObject = json::getObject(value, "Timers");
    for (const auto& [key, type] : kTypeKeys) {
        const json::Value& pair = json::getArray(timersObject, key);
        timers[type] = {json::asString(json::at(pair, 0)), json::asString(json::at(pair, 1))};
    }
    Probabilities probabilities;
    const json::Value& probabilitiesObject = json::getObject(value, "ProbabilityRespawnNewInsect");
    for (const auto& [key, type] : kTypeKeys) {
        // Indexing creates the entry even when the array is empty, so a type can be present with
        // no formulas.
        std::vector<std::string>& formulas = probabilities[type];
        for (const auto& formula : json::getArray(probabilitiesObject, key).GetArray()) {
            formulas.push_back(json::asString(formula));
        }
    }
    // Replaces the pointers, not the maps' contents: copies made earlier keep the maps they
    // already share.
    timers_ = std::make_shared<const Timers>(std::move(timers));
    probabilities_ = std::make_shared<const Probabilities>(std::move(probabilities));
}

FormulaInterval InsectsRespawnSettings::getTimer(InsectType type) const {
    const auto found = timers_->find(type);
    return found == timers_->end() ? FormulaInterval{} : found->second;
}

std::string InsectsRespawnSettings::getFirstProbability(InsectType type) const {
    // The empty check has to come before front(), which is undefined on an empty vector. A missing
    // type and an empty list both read as "0".
    const auto found = probabilities_->find(type);
    return found == probabilities_->end() || found->second.empty() ? "0" : found->second.front();
}
