/*
 * Tops up the scene with usual insects, then lives as long as they do. execute() counts the usual
 * insects in play by name, fills the rarest names first and keeps each created insect in added_.
 * The destruction event leads to forget(), which drops the insect and ends the buff when added_
 * becomes empty.
 */
#include "game/gameplay/buffs/BuffRespawnInsects.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/data/Events.h"
#include "game/gameplay/insects/Insect.h"
#include "game/gameplay/insects/InsectsManager.h"

BuffRespawnInsects::BuffRespawnInsects(const BuffSettings& settings, Insect* carrier)
    : Buff(settings, carrier), number_(settings.wholeParameter("NumberRespawnInsects")) {}

void BuffRespawnInsects::execute() {
    run();
    addCustomEventListener(Events::INSECT_BEGAN_DESTRUCTING, [this](ve::EventCustom* event) {
        forget(insectOf<Events::InsectBeganDestructingData>(event));
    });
    const std::vector<RespawnInsectData> entries =
        insectsManager_ != nullptr
            ? insectsManager_->getAvailableRespawnInsects(InsectType::Usual).getInsects()
            : std::vector<RespawnInsectData>{};
    if (entries.empty()) {
        stop();
        return;
    }
    std::map<std::string, unsigned> counts;
    for (const RespawnInsectData& entry : entries) {
        counts.emplace(entry.name, 0);
    }
    // Names without an available entry are not counted, and neither is the carrier.
    for (const auto& [order, insect] : *insects_) {
        const auto count = counts.find(insect->getName());
        if (insect->isUsualInsect() && insect.get() != getCarrier() && count != counts.end()) {
            ++count->second;
        }
    }
    unsigned attempts = 0;
    // Each pass serves the names whose count equals level and raises them by one, so a name served
    // now qualifies again in the next pass. With counts A=0, B=2 and number_ 4, the order is A, A,
    // A, B.
    for (unsigned level = 0; attempts < number_; ++level) {
        for (auto& [name, count] : counts) {
            if (attempts >= number_) {
                break;
            }
            if (count != level) {
                continue;
            }
            std::vector<unsigned> subtypes;
            for (const RespawnInsectData& entry : entries) {
                if (entry.name == name) {
                    subtypes.push_back(entry.subtype);
                }
            }
            // The list cannot be empty, because the names in counts come from these same entries.
            const unsigned subtype = subtypes[static_cast<size_t>(
                ve::Random::intInRange(0, static_cast<int>(subtypes.size()) - 1))];
            ++attempts;
            ++count;
            if (Insect* insect = insectsManager_->addInsect(name, subtype, true)) {
                added_.emplace_back(insect);
            } else {
                ve::Log::warning("gameplay", "the respawn buff cannot add %s %u", name.c_str(),
                                 subtype);
            }
        }
    }
    // Nothing came although some were asked for: there is no insect to wait for.
    if (number_ > 0 && added_.empty()) {
        stop();
    }
}

void BuffRespawnInsects::forget(const Insect* insect) {
    const auto found = std::find_if(added_.begin(), added_.end(),
                                    [insect](const auto& held) { return held.get() == insect; });
    // Insects this buff did not add are destroyed too; they must not end it.
    if (found == added_.end()) {
        return;
    }
    added_.erase(found);
    if (added_.empty()) {
        stop();
    }
}
