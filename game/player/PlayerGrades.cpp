// Insect grades, paid bonuses, options, prices and the language.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/player/NativeUtils.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/StoreIdentifiers.h"
#include "services/host/JavaClasses.h"
#include "services/host/JavaRegistry.h"

namespace {

// Grades above this unlock the store achievement for a highly graded insect.
constexpr unsigned kHighGrade = 4;

std::string lowerCase(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char may hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// The search compares against a probe built from the name alone. An unknown insect gives 0, which
// the caller cannot tell from a real grade of 0.
long PlayerDataManager::getInsectGrade(const std::string& name) const {
    const auto found = std::find(insectsGrades_.begin(), insectsGrades_.end(), InsectGrade{name});
    return found == insectsGrades_.end() ? 0 : found->grade;
}

bool PlayerDataManager::setInsectGrade(const std::string& name, unsigned grade) {
    const auto found = std::find(insectsGrades_.begin(), insectsGrades_.end(), InsectGrade{name});
    if (found == insectsGrades_.end()) {
        ve::Log::warning("player", "No grade of the insect %s to set", name.c_str());
        return false;
    }
    // Without the grades table no maximum is known, so the grade is refused and the entry stays as
    // it was.
    const InsectsGradesData* grades = Cache::getInsectsGradesData();
    if (grades == nullptr || grade > grades->getMaxGrade(name)) {
        return false;
    }
    found->grade = grade;
    // Grade 4 asks for nothing and grade 5 does. The request is repeated for each later grade
    // above the threshold, not just on crossing it.
    if (grade > kHighGrade) {
        NativeUtils::unlockAchievement(StoreIdentifiers::get().achievementHighGradeInsect.c_str());
    }
    return true;
}

bool PlayerDataManager::upInsectGrade(const std::string& name, unsigned steps) {
    const long current = std::max(getInsectGrade(name), 0L);
    // The sum is made in 64 bits so that it cannot wrap: 4294967295 plus 1 gives 4294967296 and is
    // refused, where 32 bits would give grade 0. The insect's own maximum is checked afterwards by
    // setInsectGrade, which also turns away unknown names.
    const uint64_t raised = static_cast<uint64_t>(current) + steps;
    if (raised > UINT32_MAX) {
        return false;
    }
    return setInsectGrade(name, static_cast<unsigned>(raised));
}

bool PlayerDataManager::isInsectMaxGrade(const std::string& name) const {
    const InsectsGradesData* grades = Cache::getInsectsGradesData();
    return grades != nullptr &&
           getInsectGrade(name) == static_cast<long>(grades->getMaxGrade(name));
}

// Bypasses setInsectGrade: one common limit replaces the maximum of each insect, no achievement is
// requested, and the file is written once after the loop.
void PlayerDataManager::setInsectsGrades(unsigned grade) {
    if (grade > kMaxUniformGrade) {
        return;
    }
    for (InsectGrade& entry : insectsGrades_) {
        entry.grade = grade;
    }
    save();
}

long PlayerDataManager::getSumUsualGrades(int cap) const {
    long sum = 0;
    if (const InsectsSettings* insects = Cache::getInsectsSettings()) {
        for (const std::string& name : insects->getInsectsNames(InsectType::Usual)) {
            // The cap applies to each insect, not to the total: with a cap of 3, grades 1, 3 and 7
            // add up to 1 + 3 + 3 = 7.
            sum += std::min<long>(cap, getInsectGrade(name));
        }
    }
    return sum;
}

// An insect is open once the level named in its description has been opened, completed or played.
// A level that is merely Current does not count until its played flag is set. Descriptions are
// looked up by the lower-case name.
bool PlayerDataManager::isInsectOpenned(const std::string& name) const {
    const DataDescriptions* descriptions = Cache::getDescriptionsData();
    const InsectDescription* description =
        descriptions ? descriptions->getDescription(lowerCase(name)) : nullptr;
    if (description == nullptr) {
        ve::Log::warning("player", "The insect %s has no description", name.c_str());
        return false;
    }
    const auto found = levelsProgress_.find(static_cast<unsigned>(description->openLevel));
    if (found == levelsProgress_.end()) {
        return false;
    }
    const LevelProgressData& record = found->second;
    return record.played || record.state == LevelProgressData::Opened ||
           record.state == LevelProgressData::Completed;
}

// Insects not yet open are left out of both the sum and the divisor: open grades 2 and 5 beside
// one closed insect average 3.5. With none open the result is 0, which also avoids dividing by
// zero.
double PlayerDataManager::getAverageInsectsGrade(InsectType type) const {
    const InsectsSettings* insects = Cache::getInsectsSettings();
    if (insects == nullptr) {
        return 0.0;
    }
    double sum = 0.0;
    unsigned opened = 0;
    for (const std::string& name : insects->getInsectsNames(type)) {
        if (isInsectOpenned(name)) {
            sum += static_cast<double>(getInsectGrade(name));
            ++opened;
        }
    }
    return opened == 0 ? 0.0 : sum / opened;
}

void PlayerDataManager::addPaidBonus(const std::string& name, unsigned count) {
    // The index operator creates a zero entry for a bonus not owned before. The total then stops
    // at UINT32_MAX instead of wrapping round to a small number.
    unsigned& owned = paidBonuses_[name];
    owned = static_cast<unsigned>(std::min<uint64_t>(uint64_t{owned} + count, UINT32_MAX));
}

bool PlayerDataManager::spendPaidBonus(const std::string& name) {
    const auto found = paidBonuses_.find(name);
    if (found == paidBonuses_.end() || found->second == 0) {
        return false;
    }
    // The entry stays in the map at zero, so getAvailablePaidBonusesNames still lists a bonus that
    // has run out.
    --found->second;
    save();
    return true;
}

uint16_t PlayerDataManager::getAmountBonus(const std::string& name) const {
    const auto found = paidBonuses_.find(name);
    // Limited before narrowing: 65536 cast straight to 16 bits would read as 0.
    return found == paidBonuses_.end() ? 0 : static_cast<uint16_t>(std::min(found->second, 65535u));
}

unsigned PlayerDataManager::getNumberBonuses() const {
    uint64_t sum = 0;
    for (const auto& [name, count] : paidBonuses_) {
        sum += count;
    }
    return static_cast<unsigned>(std::min<uint64_t>(sum, UINT32_MAX));
}

std::vector<std::string> PlayerDataManager::getAvailablePaidBonusesNames() const {
    std::vector<std::string> names;
    for (const auto& [name, count] : paidBonuses_) {
        names.push_back(name);
    }
    return names;
}

void PlayerDataManager::enableBonuses() {
    // The flag changes before the event goes out, so a listener that asks isEnabledBonuses gets
    // the new value.
    bonusesEnabled_ = true;
    events_.dispatchCustomEvent(Events::ENABLED_PAID_BONUSES);
}

void PlayerDataManager::disableBonuses() {
    bonusesEnabled_ = false;
    events_.dispatchCustomEvent(Events::DISABLED_PAID_BONUSES);
}

// An option that was never set reads as false, and asking for it adds no entry.
bool PlayerDataManager::getOption(const std::string& name) const {
    const auto found = options_.find(name);
    return found != options_.end() && found->second;
}

void PlayerDataManager::setOption(const std::string& name, bool value) {
    options_[name] = value;
    save();
}

float PlayerDataManager::getProductPrice(const std::string& productId) const {
    const auto found = productsPrices_.find(productId);
    return found == productsPrices_.end() ? 0.0f : found->second;
}

void PlayerDataManager::setLanguage(const std::string& code) {
    const std::string old = language_;
    language_ = code;
    if (old == code) {
        return;
    }
    events_.dispatchCustomEvent(Events::LANGUAGE_CHANGED);
    // Saved before the restart is requested, so that the new language is already in the file when
    // the game starts again. If the Java method is not found, the change still stands and just the
    // restart is skipped.
    save();
    host::JavaRegistry& java = host::JavaRegistry::getInstance();
    host::StaticMethodInfo restart;
    if (!java.getStaticMethodInfo(restart, host::kActivityClass, "restart", "()V")) {
        ve::Log::error("player", "All is very bad");
        return;
    }
    java.callStaticVoidMethod(restart);
}
