/*
 * Drives spawning for one session from copies of the current level's records. The data has to be
 * loaded by updateDataFromCache before start, which places the opening insects and arms one timer
 * per type. From then on update, or the removal of an insect, leads to checkAddingNewInsect, which
 * rolls for a spawn, lets getRandomInsect pick the kind and hands it to addInsect. Adding and
 * removing both change the shared insects map, then recount it into the formula variables, so the
 * next chance and interval are computed from current numbers.
 */
#include "game/gameplay/insects/InsectsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/FormulaManager.h"
#include "game/data/GlobalZOrder.h"
#include "game/data/Settings.h"
#include "game/data/records/DebugLevelModeSettings.h"
#include "game/data/records/DebugSprintModeSettings.h"
#include "game/gameplay/buffs/BuffsManager.h"
#include "game/gameplay/insects/AgressiveInsect.h"
#include "game/gameplay/insects/Insect.h"
#include "game/gameplay/insects/InsectCannibal.h"
#include "game/gameplay/insects/InsectWaspsFrighter.h"
#include "game/gameplay/plant/Plant.h"
#include "game/gameplay/session/GameSessionStatistics.h"

namespace {

// The manager constructed last. A newer one replaces the pointer without destroying the older.
InsectsManager* instance = nullptr;

// The order here must match the two name tables below: updateFormulaVariables pairs them by index,
// so a type moved in one list alone would publish its count under another type's variable.
constexpr InsectType TYPES[] = {InsectType::Usual, InsectType::Agressive, InsectType::FreeBonus,
                                InsectType::PaidBonus};

const char* const TYPE_IN_STACK[] = {"NumberUsualInsectsInStack", "NumberAgressiveInsectsInStack",
                                     "NumberFreeBonusesInStack", "NumberPaidBonusesInStack"};
const char* const TYPE_ON_SCREEN[] = {"NumberUsualInsectsOnScreen",
                                      "NumberAgressiveInsectsOnScreen", "NumberFreeBonusesOnScreen",
                                      "NumberPaidBonusesOnScreen"};
const char* const TOTAL_IN_STACK = "NumberInsectsInStack";
const char* const TOTAL_ON_SCREEN = "NumberInsectsOnScreen";

bool isBonusType(InsectType type) {
    return type == InsectType::FreeBonus || type == InsectType::PaidBonus;
}

}  // namespace

InsectsManager::InsectsManager() {
    instance = this;
    // The callback captures this, which is why the destructor has to withdraw it.
    Cache::setSessionLevelMode([this] { return isLevelMode(); });
    // The manager's own map serves until setInsects supplies another. All later access goes
    // through the pointer, so both cases behave alike.
    insects_ = &ownInsects_;
    formulas_ = FormulaManager::getInstance();
    if (formulas_ != nullptr) {
        formulas_->addVariable(TOTAL_IN_STACK, 0);
        formulas_->addVariable(TOTAL_ON_SCREEN, 0);
        for (int type = 0; type < 4; ++type) {
            formulas_->addVariable(TYPE_IN_STACK[type], 0);
            formulas_->addVariable(TYPE_ON_SCREEN[type], 0);
        }
    }
    auto* ended =
        ve::EventListenerCustom::create(Events::INSECT_ENDED_DYING, [this](ve::EventCustom* event) {
            // A dead insect is taken out only while the session runs. The last argument asks for a
            // replacement roll at once, without waiting for the type's timer.
            if (running_) {
                const auto* data = static_cast<Events::InsectEndedDyingData*>(event->getUserData());
                removeInsect(data->insect, true, true);
            }
        });
    addEventListenerWithFixedPriority(ended, 3);
    addCustomEventListener(Events::ADDED_PAID_BONUSES, [this](ve::EventCustom*) {
        // Bonuses are switched on first, because updateAvailablePaidInsects leaves every paid kind
        // banned while they are disabled.
        playerData_.enableBonuses();
        updateAvailablePaidInsects();
    });
    addCustomEventListener(Events::ENABLED_PAID_BONUSES,
                           [this](ve::EventCustom*) { updateAvailablePaidInsects(); });
    addCustomEventListener(Events::DISABLED_PAID_BONUSES,
                           [this](ve::EventCustom*) { updateAvailablePaidInsects(); });
}

InsectsManager::~InsectsManager() {
    // If a newer manager has already taken over, its pointer and its level-mode callback must
    // survive the destruction of this one.
    if (instance == this) {
        instance = nullptr;
        Cache::setSessionLevelMode(nullptr);
    }
}

InsectsManager* InsectsManager::getInstance() {
    return instance;
}

const std::vector<std::string>& InsectsManager::namesOf(InsectType type) const {
    return levelInsects_.getInsectsNames(type);
}

const InsectSettings* InsectsManager::findSettings(InsectType type, const std::string& name,
                                                   unsigned subtype) const {
    return levelInsects_.getInsectSettings(type, name, subtype);
}

// Replaces the spawn data with the current level's. With no current level it returns before
// touching anything, so earlier data stays in place.
void InsectsManager::updateDataFromCache() {
    const LevelData* level = Cache::getCurrentLevelDataConst();
    if (level == nullptr) {
        ve::Log::error("gameplay", "no current level: nothing to spawn");
        return;
    }
    respawnSettings_ = level->respawnSettings;
    levelInsects_ = level->insectsSettings;
    respawnData_.clear();
    for (InsectType type : TYPES) {
        respawnData_.emplace(type, RespawnInsectsData(type));
    }
    for (const AvailableInsectData& available : level->availableInsects) {
        // Paid entries are looked up explicitly among the paid bonuses, since the search without a
        // type does not cover that kind.
        const InsectSettings* settings =
            available.paid ? findSettings(InsectType::PaidBonus, available.name, available.subtype)
                           : levelInsects_.getInsectSettings(available.name, available.subtype);
        if (settings == nullptr) {
            ve::Log::warning("gameplay", "level %u names an unknown insect %s", level->level,
                             available.name.c_str());
            continue;
        }
        // Paid kinds go in with false and the others with true. Which paid kinds may come is
        // settled later by updateAvailablePaidInsects, from what the player owns.
        respawnData_[*settings->type].addInsect(available, !available.paid);
    }
    resetCounts();
    if (formulas_ != nullptr) {
        for (const std::string& name : levelInsects_.getAllInsectsNames()) {
            formulas_->addVariable("Number" + name + "InStack", 0);
            formulas_->addVariable("Number" + name + "OnScreen", 0);
        }
    }
    updateRespawnSizes();
    const std::vector<StartInsectData>* starting = Cache::getStartCurrentInsects();
    // A missing list means the session opens with no insects.
    startInsects_ = starting != nullptr ? *starting : std::vector<StartInsectData>{};
}

void InsectsManager::resetCounts() {
    totalInStack_ = 0;
    totalOnScreen_ = 0;
    for (InsectType type : TYPES) {
        inStack_[type] = 0;
        onScreen_[type] = 0;
    }
}

void InsectsManager::updateRespawnSizes() {
    for (auto& [type, data] : respawnData_) {
        data.updateInsectsRespawnSize();
    }
}

// The order matters. running_ comes first because updateAvailablePaidInsects does nothing in a
// stopped session, paid stock must be known before the opening insects are chosen, and the timers
// come last because their interval formulas can read the counts those insects produce.
void InsectsManager::start() {
    running_ = true;
    paused_ = false;
    resetCounts();
    updateFormulaVariables();
    updateAvailablePaidInsects();
    updateRespawnSizes();
    addStartingInsects();
    updateFormulaVariables();
    updateRespawnSizes();
    for (InsectType type : TYPES) {
        resetTimer(type);
    }
}

// Turns each start entry into at most one insect. An entry that names nothing usable is skipped
// and the rest still go in.
void InsectsManager::addStartingInsects() {
    const std::vector<std::string>& freeBonuses = namesOf(InsectType::FreeBonus);
    auto isFreeBonus = [&freeBonuses](const std::string& name) {
        return std::find(freeBonuses.begin(), freeBonuses.end(), name) != freeBonuses.end();
    };
    for (const StartInsectData& entry : startInsects_) {
        std::string name = *entry.name;
        unsigned subtype = entry.subtype;
        // A random entry draws evenly from its own list, after unknown names and paid bonuses
        // without stock are dropped. Stock falls as each insect is added, so an earlier entry can
        // use up a bonus that a later one lists.
        if (name == "Random") {
            std::vector<std::pair<std::string, int>> candidates;
            if (entry.possibleInsects) {
                for (const auto& [candidate, candidateSubtype] : *entry.possibleInsects) {
                    const InsectType type = levelInsects_.getInsectType(candidate);
                    if (type == InsectType::None) {
                        continue;
                    }
                    if (isBonusType(type) && !isFreeBonus(candidate) &&
                        getAvailablePaidCount(candidate) == 0) {
                        continue;
                    }
                    candidates.emplace_back(candidate, candidateSubtype);
                }
            }
            if (candidates.empty()) {
                continue;
            }
            // Both bounds are inclusive, hence the minus one: three candidates give an index from
            // 0 to 2. The empty list was ruled out above, as it would give the range 0 to -1.
            const auto& picked = candidates[static_cast<size_t>(
                ve::Random::intInRange(0, static_cast<int>(candidates.size()) - 1))];
            name = picked.first;
            subtype = static_cast<unsigned>(picked.second);
        } else if (name == "Bee" && isFreeBonus(name) && playerData_.isBannedFreeBee()) {
            continue;
        }
        if (name.empty()) {
            continue;
        }
        const InsectType type = levelInsects_.getInsectType(name);
        bool paid = entry.paid;
        if (isBonusType(type)) {
            // For bonuses the level's free list overrides the entry's own paid flag: a name
            // missing from that list is treated as paid and needs an allowed respawn entry.
            paid = !isFreeBonus(name);
            if (paid && !respawnData_[InsectType::PaidBonus].isAllowedRespawnInsects(name)) {
                continue;
            }
        }
        const InsectSettings* settings = paid ? findSettings(InsectType::PaidBonus, name, subtype)
                                              : levelInsects_.getInsectSettings(name, subtype);
        if (settings != nullptr) {
            addInsect(*settings, true);
        }
    }
}

// Starts a new wait of random length between the two formula results: limits of 4 and 10 with a
// draw of 0.5 give 4 + 6 * 0.5 = 7. Without a formula manager both limits are 0, so the timer
// fires on each update.
void InsectsManager::resetTimer(InsectType type) {
    const FormulaInterval interval = respawnSettings_.getTimer(type);
    const double low = formulas_ != nullptr ? formulas_->computeFormulaOrZero(interval.min) : 0;
    const double high = formulas_ != nullptr ? formulas_->computeFormulaOrZero(interval.max) : 0;
    const float draw = static_cast<float>(ve::Random::real01());
    timers_[type] = {0, static_cast<float>(low + (high - low) * draw)};
}

SimpleTimer InsectsManager::getTimer(InsectType type) const {
    const auto found = timers_.find(type);
    return found != timers_.end() ? found->second : SimpleTimer{};
}

void InsectsManager::update(const float& dt) {
    if (!running_) {
        return;
    }
    for (InsectType type : TYPES) {
        SimpleTimer& timer = timers_[type];
        timer.elapsed += dt;
        // One update makes at most one attempt per type, however long dt is, and the time beyond
        // the period is dropped by the reset. The reset follows the attempt so that the new
        // interval is computed with any added insect counted.
        if (timer.elapsed >= timer.period) {
            checkAddingNewInsect(type, false);
            resetTimer(type);
        }
    }
}

// Makes one attempt to bring in an insect of the given type and tells whether one was added. The
// recount comes first because insects change state between calls, which alters the on-screen
// variables the formulas may use.
bool InsectsManager::checkAddingNewInsect(InsectType type, bool resetAfter) {
    if (!running_) {
        return false;
    }
    updateFormulaVariables();
    int count = inStack_[type];
    if (isBonusType(type)) {
        // One wasp-frightening bonus of this type is left out of the count, so it does not lower
        // the chance of the next bonus: alone in play it gives 0 instead of 1. The break limits
        // this to a single insect.
        for (const auto& [order, insect] : *insects_) {
            if (insect->getType() == type && insect->getBuffType() == BuffType::FrightWasps) {
                --count;
                break;
            }
        }
    }
    bool added = false;
    const auto formulas = respawnSettings_.getProbabilities().find(type);
    // The count selects the formula, so the length of the list also caps the type. With three
    // formulas, a count of 2 uses the last and a count of 3 lets nothing come. The test for
    // negatives must precede the cast, which would turn -1 into a huge index.
    if (formulas != respawnSettings_.getProbabilities().end() && count >= 0 &&
        static_cast<size_t>(count) < formulas->second.size()) {
        const float chance = static_cast<float>(
            formulas_ != nullptr ? formulas_->computeFormulaOrZero(formulas->second[count]) : 0);
        const int roll = ve::Random::intInRange(0, 99);
        // A chance of 30 succeeds on rolls 70 to 99, thirty of the hundred values. A chance of 0
        // cannot succeed and one of 100 cannot fail.
        if (static_cast<float>(roll) >= 100 - chance) {
            if (const InsectSettings* settings = getRandomInsect(type)) {
                // The pointer leads to chosen_, which the next getRandomInsect overwrites, so
                // addInsect works from a separate copy.
                const InsectSettings copy = *settings;
                added = addInsect(copy, false) != nullptr;
            }
        }
    }
    if (resetAfter) {
        resetTimer(type);
    }
    return added;
}

// Tells whether the candidate's buffs clash with those already around. Each of its buffs has a
// list of types it tolerates, and a single type outside that list, carried by a bonus in play or
// currently active, is enough to refuse it. A candidate without buffs is not refused here.
bool InsectsManager::isBannedByBuffs(const InsectSettings& settings) const {
    for (const BuffSettings& buff : settings.buffs) {
        const std::vector<BuffType> allowed = buffsRespawnSettings_.getAllowExistBuffs(buff.type);
        auto isAllowed = [&allowed](BuffType type) {
            return std::find(allowed.begin(), allowed.end(), type) != allowed.end();
        };
        for (const auto& [order, insect] : *insects_) {
            if (!insect->isBonus()) {
                continue;
            }
            for (const BuffSettings& carried : insect->getBuffsSettings()) {
                if (!isAllowed(carried.type)) {
                    return true;
                }
            }
        }
        if (buffsManager_ != nullptr) {
            for (BuffType running : buffsManager_->getActiveBuffsTypes()) {
                // The Main buff is exempt when it is running, so it need not appear in the allowed
                // lists.
                if (running != BuffType::Main && !isAllowed(running)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Makes a weighted choice among the kinds that may come now. The result points into this manager
// and holds only until the next call.
const InsectSettings* InsectsManager::getRandomInsect(InsectType type) {
    // Working on a copy keeps the bans below to this one draw; respawnData_ itself stays as it
    // was.
    RespawnInsectsData candidates = respawnData_[type];
    if (isBonusType(type)) {
        for (const auto& [order, insect] : *insects_) {
            // A bonus whose name is already in play, in whatever state, cannot be drawn a second
            // time.
            candidates.banInsectsRespawn(insect->getName());
        }
        for (const RespawnInsectData& entry : candidates.getInsects()) {
            const InsectSettings* settings = findSettings(type, entry.name, entry.subtype);
            if (settings != nullptr && isBannedByBuffs(*settings)) {
                candidates.banInsectsRespawn(entry.name);
            }
        }
        if (playerData_.isBannedFreeBee()) {
            candidates.banInsectsRespawn("Bee");
        }
    }
    // Sizes are refreshed after the bans because the total has to agree with what the loop below
    // adds up. A total that still included banned kinds could put the drawn point beyond the last
    // entry.
    candidates.updateInsectsRespawnSize();
    const float total = candidates.getTotalRespawnSize();
    if (total <= 0) {
        return nullptr;
    }
    const float draw = static_cast<float>(ve::Random::real01());
    float sum = 0;
    for (const RespawnInsectData& entry : candidates.getInsects()) {
        // Zero sizes must be skipped explicitly: with a draw of 0, a leading entry of size 0 would
        // pass the test 0 <= 0 and be chosen.
        if (!entry.allowed || entry.respawnSize == 0) {
            continue;
        }
        sum += entry.respawnSize;
        // Picks the entry whose stretch of the running sum holds the drawn point. Sizes 2, 3 and 5
        // with a draw of 0.4 give the point 4: the sum 2 falls short, the sum 5 reaches it, so the
        // second entry wins.
        if (total * draw <= sum) {
            const InsectSettings* settings = findSettings(type, entry.name, entry.subtype);
            if (settings == nullptr) {
                return nullptr;
            }
            chosen_ = *settings;
            return &chosen_;
        }
    }
    return nullptr;
}

Insect* InsectsManager::addInsect(const std::string& name, unsigned subtype, bool starting) {
    const InsectSettings* settings = levelInsects_.getInsectSettings(name, subtype);
    return settings != nullptr ? addInsect(*settings, starting) : nullptr;
}

// The player's grade for this insect, limited by the level: grade 5 under a cap of 3 gives 3. An
// unlocked level uses the level-mode cap even in a sprint, and with no current level the cap is 1.
unsigned InsectsManager::gradeFor(const std::string& name) const {
    const LevelData* level = Cache::getCurrentLevelDataConst();
    const int cap = level == nullptr ? 1
                    : (isLevelMode() || playerData_.goesOnUnlockedLevel())
                        ? level->maxInsectsGradeLevelMode
                        : level->maxInsectsGradeSprintMode;
    // A negative cap is raised to 0 before the cast, since as an unsigned number it would be
    // enormous and limit nothing.
    return std::min(static_cast<unsigned>(std::max(cap, 0)), playerData_.getInsectGrade(name));
}

int InsectsManager::zOrderFor(const InsectSettings& settings) const {
    const RespawnInsectData& entry =
        respawnData_.count(*settings.type) != 0
            ? respawnData_.at(*settings.type).getRespawnInsectData(*settings.name, settings.subtype)
            : RespawnInsectData::UNKNOWN_RESPAWN_INSECT;
    return static_cast<int>((Data::GlobalZOrder::HeadLayer::plant - 1) -
                            2 * std::floor(entry.zOrder));
}

// Creates the insect, registers it and brings stock and counts up to date. Callers get null, with
// the map and the stock unchanged, if creation fails.
Insect* InsectsManager::addInsect(const InsectSettings& settings, bool starting) {
    const std::string name = *settings.name;
    ve::Log::info("gameplay", "add insect %s", name.c_str());
    // The next number is free only because the keys run from 1 to n without gaps, which
    // removeInsect restores after each removal.
    const auto order = static_cast<uint16_t>(insects_->size() + 1);
    Insect* insect = nullptr;
    const InsectType type = *settings.type;
    const BuffType firstBuff =
        settings.buffs.empty() ? BuffType::None : settings.buffs.front().type;
    // Only the first buff decides the class of a bonus, so the order of buffs in the settings
    // matters. Any bonus with another first buff, or none, becomes a plain insect.
    if (type == InsectType::Agressive) {
        insect = AgressiveInsect::create(settings, order, starting);
    } else if (isBonusType(type) && firstBuff == BuffType::FrightWasps) {
        insect = InsectWaspsFrighter::create(settings, order, starting);
    } else if (isBonusType(type) && firstBuff == BuffType::Cannibal) {
        insect = InsectCannibal::create(settings, order, starting);
    } else {
        insect = Insect::create(settings, order, starting);
    }
    if (insect == nullptr) {
        ve::Log::error("gameplay", "insect %s could not be created", name.c_str());
        return nullptr;
    }
    ve::Log::info("gameplay", "insect %s was created successfully", name.c_str());
    insect->setGrade(gradeFor(name));
    insect->setLocalZOrder(zOrderFor(settings));
    if (insectsLayer_ != nullptr) {
        insectsLayer_->addChild(insect);
    }
    const bool drawCircles = Settings::isLevelMode()
                                 ? DebugLevelModeSettings::drawInsectsCollisionCircle
                                 : DebugSprintModeSettings::drawInsectsCollisionCircle;
    insect->setVisibleCollisionCircle(drawCircles);
    insect->enableStatisticsUpdater();
    if (plant_ != nullptr) {
        // The zone is as wide as the plant's collision circle and centred on it: a plant at x 300
        // with radius 50 covers 250 to 350. Its lower edge lies one radius below the fly zone's
        // indent.
        const float radius = plant_->getCollisionCircleGlobalRadius();
        const float plantX = plant_->getPositionBaseOnCollisionCircle().x;
        insect->setStatisticsEatenZone(
            {plantX - radius, Settings::FlyZoneVIndent - radius, 2 * radius,
             plant_->getJerkBorderInWorldCoordinates() - Settings::FlyZoneVIndent});
    }
    (*insects_)[order] = insect;
    if (starting) {
        insect->disableRespawnDelay();
    }
    if (insect->isPaidBonus()) {
        // Takes one from the stock of this paid bonus. The test for more than 0 guards the
        // unsigned count against wrapping, and the kind is banned when the last one goes: 2
        // becomes 1 and stays allowed, 1 becomes 0 and is banned.
        auto available = availablePaid_.find(name);
        if (available != availablePaid_.end() && available->second > 0 &&
            --available->second == 0) {
            respawnData_[InsectType::PaidBonus].banInsectsRespawn(name);
        }
    }
    updateFormulaVariables();
    updateRespawnSizes();
    ve::Log::info("gameplay", "add insect %s", name.c_str());
    return insect;
}

void InsectsManager::removeInsect(Insect* insect, bool fromScene, bool checkNew) {
    if (insect == nullptr) {
        return;
    }
    removeInsect(static_cast<int>(insect->getOrder()), fromScene, checkNew);
}

// Removes the insect with this number, settles its paid stock and closes the gap in the numbering.
// An unknown number is ignored.
void InsectsManager::removeInsect(int order, bool fromScene, bool checkNew) {
    const auto found = insects_->find(static_cast<uint16_t>(order));
    if (found == insects_->end()) {
        return;
    }
    // The map gives up its reference below, so this one keeps the insect usable until the end of
    // the call.
    ve::RefPtr<Insect> insect = found->second;
    const InsectType type = insect->getType();
    if (insect->isPaidBonus() && !insect->isPaidBonusSpent()) {
        // An eaten paid bonus is used up; one that was not eaten goes back into stock and its kind
        // may come again.
        if (insect->isEated()) {
            spendPaidBonus(insect.get());
        } else if (playerData_.isEnabledBonuses()) {
            // Paid bonuses switched off mid-session stay off when one of them flies away.
            ++availablePaid_[insect->getName()];
            respawnData_[InsectType::PaidBonus].allowInsectsRespawn(insect->getName());
        }
    }
    if (statistics_ != nullptr) {
        statistics_->addInsect(insect.get(), insect->isEated());
    }
    // The later insects move down by one, so the numbers stay 1 to n without gaps.
    InsectsMap renumbered;
    for (auto& [key, other] : *insects_) {
        if (key < found->first) {
            renumbered[key] = other;
        } else if (key > found->first) {
            // The insect's own number has to follow its key, because removal by pointer looks it
            // up by that number. Removing 2 from 1 to 4 leaves 1 alone and turns 3 into 2 and 4
            // into 3.
            other->setOrder(static_cast<uint16_t>(key - 1));
            renumbered[static_cast<uint16_t>(key - 1)] = other;
        }
    }
    // Contents are exchanged in place, as insects_ may point to a map that was passed in and is
    // used elsewhere.
    insects_->swap(renumbered);
    if (fromScene) {
        insect->removeFromParentAndCleanup(true);
    }
    updateFormulaVariables();
    updateRespawnSizes();
    if (checkNew) {
        // This is an extra chance for the same type; passing false leaves its timer running as
        // before. The counts were refreshed above, so the freed place is already visible to the
        // formulas.
        checkAddingNewInsect(type, false);
    }
}

void InsectsManager::spendPaidBonus(Insect* insect) {
    if (insect == nullptr || !insect->isPaidBonus() || insect->isPaidBonusSpent()) {
        return;
    }
    // The mark is what removeInsect checks later, so it must be set whenever the player's stock is
    // charged.
    insect->markPaidBonusSpent();
    playerData_.spendPaidBonus(insect->getName());
}

unsigned InsectsManager::getAvailablePaidCount(const std::string& name) const {
    const auto found = availablePaid_.find(name);
    return found != availablePaid_.end() ? found->second : 0;
}

// Rebuilds the paid stock from scratch: every paid kind is banned, then those with something left
// are allowed again. It also works during a pause, so changes made then are in effect on resume.
void InsectsManager::updateAvailablePaidInsects() {
    if (!running_ && !paused_) {
        return;
    }
    RespawnInsectsData& paid = respawnData_[InsectType::PaidBonus];
    for (const RespawnInsectData& entry : paid.getInsects()) {
        paid.banInsectsRespawn(entry.name);
    }
    availablePaid_.clear();
    if (!playerData_.isEnabledBonuses()) {
        return;
    }
    const LevelData* level = Cache::getCurrentLevelDataConst();
    for (const auto& [name, owned] : playerData_.getAvailablePaidBonuses()) {
        if (owned == 0 || level == nullptr) {
            continue;
        }
        // Owning a bonus is not enough; the level must list it as a paid insect too.
        const bool listed = std::any_of(
            level->availableInsects.begin(), level->availableInsects.end(),
            [&name](const AvailableInsectData& data) { return data.paid && data.name == name; });
        if (!listed) {
            continue;
        }
        // Paid insects already in play count against what the player owns.
        const auto inPlay = static_cast<unsigned>(
            std::count_if(insects_->begin(), insects_->end(), [&name](const auto& entry) {
                return entry.second->isPaidBonus() && entry.second->getName() == name;
            }));
        // Owning 3 with 2 in play leaves 1. The comparison keeps the result at 0 when more are in
        // play than owned, where unsigned subtraction would wrap.
        const unsigned left = owned > inPlay ? owned - inPlay : 0;
        availablePaid_[name] = left;
        if (left > 0) {
            paid.allowInsectsRespawn(name);
        }
    }
}

// Insects being created or waiting to respawn count as in the stack but not on screen.
bool InsectsManager::isOnScreen(const Insect* insect) const {
    return !insect->isRespawnWaiting() && !insect->isCreating();
}

// Counts the whole map anew instead of adjusting totals, so state changes are picked up as well.
// Two bees, one of them waiting to respawn, give NumberBeeInStack 2 and NumberBeeOnScreen 1.
void InsectsManager::updateFormulaVariables() {
    resetCounts();
    std::map<std::string, int> namesInStack;
    std::map<std::string, int> namesOnScreen;
    for (const std::string& name : levelInsects_.getAllInsectsNames()) {
        // Each name of the level starts at 0, so a kind whose last insect has gone is published as
        // 0 and does not keep its old value.
        namesInStack[name] = 0;
        namesOnScreen[name] = 0;
    }
    for (const auto& [order, insect] : *insects_) {
        const InsectType type = insect->getType();
        ++inStack_[type];
        ++totalInStack_;
        ++namesInStack[insect->getName()];
        if (isOnScreen(insect.get())) {
            ++onScreen_[type];
            ++totalOnScreen_;
            ++namesOnScreen[insect->getName()];
        }
    }
    // The return comes after the counting because checkAddingNewInsect uses inStack_ even without
    // a formula manager.
    if (formulas_ == nullptr) {
        return;
    }
    for (const auto& [name, count] : namesInStack) {
        formulas_->setVariableValue("Number" + name + "InStack", count);
    }
    for (const auto& [name, count] : namesOnScreen) {
        formulas_->setVariableValue("Number" + name + "OnScreen", count);
    }
    formulas_->setVariableValue(TOTAL_IN_STACK, totalInStack_);
    formulas_->setVariableValue(TOTAL_ON_SCREEN, totalOnScreen_);
    for (int index = 0; index < 4; ++index) {
        formulas_->setVariableValue(TYPE_IN_STACK[index], inStack_[TYPES[index]]);
        formulas_->setVariableValue(TYPE_ON_SCREEN[index], onScreen_[TYPES[index]]);
    }
}

// Stops spawning and freezes the insects. The timers keep their elapsed time, since update returns
// early until resume.
void InsectsManager::pause() {
    running_ = false;
    paused_ = true;
    for (const auto& [order, insect] : *insects_) {
        insect->pause();
    }
}

// Continues the session where it was: unlike start, it adds no opening insects and draws no new
// intervals.
void InsectsManager::resume() {
    running_ = true;
    paused_ = false;
    for (const auto& [order, insect] : *insects_) {
        insect->resume();
    }
}

void InsectsManager::stop() {
    // Iterates over a copy because each removeInsect call rebuilds the live map. The copied
    // references also keep the insects alive through the loop.
    const InsectsMap insects = *insects_;
    for (const auto& [order, insect] : insects) {
        if (isOnScreen(insect.get())) {
            // A visible insect is told to leave and stays in the scene, though it no longer counts
            // here; the others are detached at once. Both removals pass false for checkNew, as
            // running_ is still true and a replacement could otherwise spawn.
            insect->forceLeave();
            removeInsect(insect.get(), false, false);
        } else {
            removeInsect(insect.get(), true, false);
        }
    }
    timers_.clear();
    insects_->clear();
    running_ = false;
}

// Returns a copy, so changes to it do not affect spawning. A type with no data yet gives a freshly
// built, unfilled set.
RespawnInsectsData InsectsManager::getAvailableRespawnInsects(InsectType type) const {
    const auto found = respawnData_.find(type);
    return found != respawnData_.end() ? found->second : RespawnInsectsData(type);
}
