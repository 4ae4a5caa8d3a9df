/*
 * Keeps a level's spawnable insect kinds, each with a weight, and a running total of the weights
 * of the allowed ones. Entries go in with weight 0; updateInsectsRespawnSize then evaluates their
 * formulas and rebuilds the total. From there, allowing or banning a name shifts the total by the
 * stored weights, without evaluating a formula again.
 */
#include "game/gameplay/insects/RespawnInsectData.h"

#include <algorithm>

#include "game/data/FormulaManager.h"

const RespawnInsectData RespawnInsectData::UNKNOWN_RESPAWN_INSECT{};

// A negative maxGrade in the data becomes 0; a bare cast to unsigned would turn it into a huge
// number.
RespawnInsectData::RespawnInsectData(const AvailableInsectData& data, bool allowed)
    : name(data.name),
      subtype(data.subtype),
      respawnSizeFormula(data.respawnSize),
      maxGrade(static_cast<unsigned>(std::max(0, data.maxGrade))),
      zOrder(data.zOrder),
      allowed(allowed) {}

void RespawnInsectsData::addInsect(const AvailableInsectData& data, bool allowed) {
    insects_.emplace_back(data, allowed);
}

const RespawnInsectData& RespawnInsectsData::getRespawnInsectData(const std::string& name,
                                                                  unsigned subtype) const {
    for (const RespawnInsectData& insect : insects_) {
        if (insect.name == name && insect.subtype == subtype) {
            return insect;
        }
    }
    return RespawnInsectData::UNKNOWN_RESPAWN_INSECT;
}

void RespawnInsectsData::allowInsectsRespawn(const std::string& name) {
    for (RespawnInsectData& insect : insects_) {
        // Only entries whose flag really changes touch the total. With a total of 5 and a banned
        // entry of weight 2, the first call gives 7 and a repeated one leaves 7.
        if (insect.name == name && !insect.allowed) {
            insect.allowed = true;
            totalSize_ += insect.respawnSize;
        }
    }
}

void RespawnInsectsData::banInsectsRespawn(const std::string& name) {
    for (RespawnInsectData& insect : insects_) {
        if (insect.name == name && insect.allowed) {
            insect.allowed = false;
            totalSize_ -= insect.respawnSize;
        }
    }
}

bool RespawnInsectsData::isAllowedRespawnInsects(const std::string& name) const {
    for (auto insect = insects_.rbegin(); insect != insects_.rend(); ++insect) {
        if (insect->name == name) {
            return insect->allowed;
        }
    }
    return false;
}

void RespawnInsectsData::updateInsectsRespawnSize() {
    FormulaManager* formulas = FormulaManager::getInstance();
    // Summed afresh, as any weight may change here. A negative formula result counts as 0.
    totalSize_ = 0;
    for (RespawnInsectData& insect : insects_) {
        const double size =
            formulas != nullptr ? formulas->computeFormulaOrZero(insect.respawnSizeFormula) : 0;
        insect.respawnSize = std::max(0.0f, static_cast<float>(size));
        if (insect.allowed) {
            totalSize_ += insect.respawnSize;
        }
    }
}

unsigned RespawnInsectsData::getCountInsectSubtypes(const std::string& name) const {
    return static_cast<unsigned>(
        std::count_if(insects_.begin(), insects_.end(),
                      [&name](const RespawnInsectData& insect) { return insect.name == name; }));
}
