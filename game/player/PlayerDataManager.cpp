/*
 * Brings the player's state into memory at start-up, then keeps it current from game, store and
 * account events. create builds the single instance and init fixes the order: paths, caps, stored
 * or fresh data, overrides, a save, and then the listeners. From there control arrives through
 * events: each handler checks its payload, changes the state in memory and writes the player file
 * directly or through the method it calls. Bought nectar passes through a list of transaction ids,
 * so a purchase announced twice is paid once.
 */
#include "game/player/PlayerDataManager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/platform/FileUtils.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/Settings.h"
#include "game/data/records/LevelData.h"
#include "game/player/GameplayFacts.h"
#include "game/player/NativeUtils.h"
#include "game/player/StoreIdentifiers.h"

namespace {

constexpr const char* kDataFileName = "PlayerData.data";
constexpr const char* kAchievementsFileName = "PlayerAchievements.data";
constexpr size_t kDataSuffixLength = 5;  // ".data"

// The store product ids of the nectar packs, with the pack each stands for.
struct NectarPack {
    const char* productId;
    // A pointer to a const getter of CasesSettings; it needs an object to be called on, as in
    // (cases->*pack.pack)(), so one table serves both the prices and the credited nectar.
    const NectarCaseData& (CasesSettings::*pack)() const;
};
constexpr NectarPack kNectarPacks[] = {
    {"nectar_small", &CasesSettings::getCoin},
    {"nectar_middle", &CasesSettings::getWallet},
    {"nectar_big", &CasesSettings::getBag},
    {"nectar_giant", &CasesSettings::getChest},
};

// Cuts the last five characters without looking at them, so the path must end in ".data":
// "x/PlayerData.data" becomes "x/PlayerData".
std::string withoutDataSuffix(const std::string& path) {
    return path.substr(0, path.size() - kDataSuffixLength);
}

}  // namespace

// The old instance goes first because its destructor clears the grade callback in Cache; released
// after init, it would wipe the callback the new instance has just set. instance_ is assigned
// before init, so getInstance already answers while init runs.
PlayerDataManager* PlayerDataManager::create() {
    resetInstance();
    instance_ = new PlayerDataManager();
    instance_->init();
    return instance_;
}

PlayerDataManager* PlayerDataManager::getInstance() {
    return instance_;
}

void PlayerDataManager::resetInstance() {
    if (instance_ != nullptr) {
        PlayerDataManager* dropped = instance_;
        // Cleared before the release, so code reached from the destructor gets null from
        // getInstance and not a half-destroyed object.
        instance_ = nullptr;
        dropped->release();
    }
}

PlayerDataManager::~PlayerDataManager() {
    // The callback set in init captures this, so it must not outlive the manager.
    Cache::setPlayerInsectGrade(nullptr);
}

bool PlayerDataManager::init() {
    buildPaths();
    // The caps are known before the file is read, so that reading caps the stored energy.
    takeCapsFromSettings();
    if (ve::FileUtils::getInstance()->isFileExist(dataFilePath_)) {
        readData(dataFilePath_);
    } else {
        createDataFile();
    }
    // Set after the read, so whatever the file holds for these two options, they start each run
    // switched off.
    options_["GoOnUnlockedLevel"] = false;
    options_["UnlockAllLevels"] = false;
    updateProgress();
    // Comes after the read so that developer values replace the stored ones, and before the save,
    // which therefore writes them to the player file.
    applyDeveloperSettings();
    save();
    // Listeners start only once the state is complete; an earlier event could change and save
    // half-read data.
    registerListeners();
    nameTheBackendsSignedOutAccount();
    setPackPricesFromCases();
    Cache::setPlayerInsectGrade([this](const std::string& name) {
        // The grade is signed, and anything not above zero is reported as 0; a plain cast would
        // turn -1 into a huge unsigned grade.
        const long grade = getInsectGrade(name);
        return grade > 0 ? static_cast<unsigned>(grade) : 0u;
    });
    return true;
}

void PlayerDataManager::buildPaths() {
    const std::string folder = ve::FileUtils::getInstance()->getWritablePath();
    dataFilePath_ = folder + kDataFileName;
    dataFileBase_ = withoutDataSuffix(dataFilePath_);
    achievementsFilePath_ = folder + kAchievementsFileName;
    achievementsFileBase_ = withoutDataSuffix(achievementsFilePath_);
}

void PlayerDataManager::takeCapsFromSettings() {
    const OtherSettings settings = Cache::getOtherSettings();
    energyRefillTime_ = settings.energyRefillTime;
    energyRefillPortion_ = settings.amountRefilledEnergy;
    energy_.cap = settings.energyMax;
    energyCapKnown_ = settings.energyMaxKnown;
    if (!energyCapKnown_) {
        ve::Log::warning("player", "The energy cap is unknown: the stored energy is kept as it is");
    }
    adsRefillTime_ = settings.adsRefillTime;
    // Clamped before narrowing: 70000 becomes 65535 and -3 becomes 0, where a bare cast would wrap
    // 70000 to 4464. int{UINT16_MAX} gives std::clamp three arguments of one type.
    ads_.cap = static_cast<uint16_t>(std::clamp(settings.adsMax, 0, int{UINT16_MAX}));
}

// Each flag replaces its whole collection and does not merge: a bonus or insect absent from the
// developer settings is absent afterwards. Negative bonus counts become 0 before the unsigned
// cast.
void PlayerDataManager::applyDeveloperSettings() {
    if (DebugLevelModeSettings::notePaidBonuses) {
        paidBonuses_.clear();
        for (const auto& [name, count] : Settings::debugLevelModeSettings.paidBonuses) {
            paidBonuses_[name] = static_cast<unsigned>(std::max(count, 0));
        }
    }
    if (DebugLevelModeSettings::noteInsectsGrades) {
        insectsGrades_.clear();
        for (const auto& [name, grade] : DebugLevelModeSettings::insectsGrades) {
            insectsGrades_.push_back({name, grade});
        }
    }
}

void PlayerDataManager::setPackPricesFromCases() {
    // Without the cases the prices are unknown: the stored ones are kept.
    if (!Cache::hasCasesSettings()) {
        ve::Log::warning("player", "The cases did not load: the stored prices are kept");
        return;
    }
    const CasesSettings* cases = Cache::getCasesSettings();
    for (const NectarPack& pack : kNectarPacks) {
        // Overwrites the price read from the file; a price the store reports later under the same
        // id replaces this one in turn.
        productsPrices_[pack.productId] =
            cases ? static_cast<float>((cases->*pack.pack)().cost) : 0.0f;
    }
}

// The lambdas hold a raw this, so they must not outlive the manager; events_ is a member for that
// reason.
void PlayerDataManager::registerListeners() {
    events_.addEventListenerWithFixedPriority(
        ve::EventListenerCustom::create(Events::LEVEL_UP,
                                        [this](ve::EventCustom* event) { noteLevelUp(event); }),
        2);
    events_.addCustomEventListener(Events::INSECT_BEGAN_DYING,
                                   [this](ve::EventCustom* event) { onInsectBeganDying(event); });
    events_.addCustomEventListener(Events::STARTED_GAME_SESSION,
                                   [this](ve::EventCustom* event) { onStartedGameSession(event); });
    events_.addCustomEventListener(Events::IAP_PRODUCT_INFO,
                                   [this](ve::EventCustom* event) { onIAPProductInfo(event); });
    events_.addCustomEventListener(Events::IAP_BOUGHT_ITEM,
                                   [this](ve::EventCustom* event) { onIAPBoughtItem(event); });
    events_.addCustomEventListener(Events::ADS_WATCHED,
                                   [this](ve::EventCustom*) { onAdsWatched(); });
    events_.addCustomEventListener(
        Events::FACEBOOK_LOGIN_SUCCESSFUL,
        [this](ve::EventCustom* event) { onFacebookLoginSuccessful(event); });
    events_.addCustomEventListener(Events::CONFIRMED_CHANGING_ACCOUNT,
                                   [this](ve::EventCustom*) { onConfirmedChangingAccount(); });
    events_.addCustomEventListener(Events::DENIED_CHANGING_ACCOUNT,
                                   [this](ve::EventCustom*) { declineAccountChange(); });
}

void PlayerDataManager::onInsectBeganDying(ve::EventCustom* event) {
    const auto* data = static_cast<const Events::InsectBeganDyingData*>(event->getUserData());
    const auto insect = GameplayFacts::of(data ? data->insect : nullptr);
    // Only an eaten "Bee" of the FreeBonus type counts; other deaths leave the level's count and
    // the file untouched.
    if (!insect || insect->name != "Bee" || insect->type != InsectType::FreeBonus ||
        !insect->eaten) {
        return;
    }
    // Uses find and not operator[], which would add an empty record for a level missing from the
    // table.
    const auto record = levelsProgress_.find(Cache::getCurrentLevel());
    if (record == levelsProgress_.end()) {
        return;
    }
    ++record->second.eatenFreeBee;
    save();
}

void PlayerDataManager::onStartedGameSession(ve::EventCustom* event) {
    const auto* data = static_cast<const Events::StartedGameSessionData*>(event->getUserData());
    if (data == nullptr) {
        return;
    }
    const auto record = levelsProgress_.find(data->levelData.level);
    // played turns true once, so later sessions of the same level cause no write.
    if (record == levelsProgress_.end() || record->second.played) {
        return;
    }
    record->second.played = true;
    save();
}

void PlayerDataManager::onIAPProductInfo(ve::EventCustom* event) {
    const auto* data = static_cast<const Events::IAPProductInfoData*>(event->getUserData());
    if (data == nullptr) {
        return;
    }
    // NaN or infinity must not enter the table: RapidJSON's writer refuses both by default, and
    // the table is part of the saved state. The earlier price stays.
    if (!std::isfinite(data->price)) {
        ve::Log::warning("player", "The store gave no usable price of %s", data->name.c_str());
        return;
    }
    productsPrices_[data->name] = data->price;
    save();
}

void PlayerDataManager::onIAPBoughtItem(ve::EventCustom* event) {
    const auto* data = static_cast<const Events::IAPBoughtItemData*>(event->getUserData());
    if (data == nullptr) {
        return;
    }
    ve::Log::info("player", "IAP id %s", data->name.c_str());
    const CasesSettings* cases = Cache::getCasesSettings();
    if (cases == nullptr) {
        return;
    }
    const CasesSettings packs = *cases;
    for (const NectarPack& pack : kNectarPacks) {
        if (data->name == pack.productId) {
            // The id is recorded before the nectar is added, since addGameCurrency does the
            // saving. A repeated id adds nothing and still ends the search; a product id outside
            // the table is neither credited nor remembered.
            if (rememberTransaction(data->transactionId)) {
                // The one save of the nectar holds the transaction id beside it.
                addGameCurrency((packs.*pack.pack)().currency);
            }
            return;
        }
    }
}

bool PlayerDataManager::rememberTransaction(const std::string& transactionId) {
    if (transactionId.empty()) {
        ve::Log::warning("player", "A purchase came without a transaction id: it is credited");
        return true;
    }
    if (std::find(creditedTransactions_.begin(), creditedTransactions_.end(), transactionId) !=
        creditedTransactions_.end()) {
        ve::Log::warning("player", "The purchase %s was credited before: it is not paid again",
                         transactionId.c_str());
        return false;
    }
    keepTransaction(transactionId);
    return true;
}

void PlayerDataManager::keepTransaction(const std::string& transactionId) {
    creditedTransactions_.push_back(transactionId);
    // At most one id leaves per call, from the front, where the oldest is: with 100 kept, adding
    // another drops the first.
    if (creditedTransactions_.size() > kRememberedTransactions) {
        creditedTransactions_.pop_front();
    }
}

// A purchase credited under one account is not paid again under another.
void PlayerDataManager::carryTransactionsOver(const std::deque<std::string>& credited) {
    for (const std::string& id : credited) {
        // Skipping known ids keeps duplicates from using up the limited places. Carried ids join
        // at the back as the newest, so with 100 already kept, three new ones push out the three
        // oldest. Nothing is saved here; that is left to the caller.
        if (std::find(creditedTransactions_.begin(), creditedTransactions_.end(), id) ==
            creditedTransactions_.end()) {
            keepTransaction(id);
        }
    }
}

// The achievement is requested on every watched ad, with no check for an earlier unlock; spendAds
// then takes the charge.
void PlayerDataManager::onAdsWatched() {
    NativeUtils::unlockAchievement(StoreIdentifiers::get().achievementWatchedAd.c_str());
    spendAds();
}
