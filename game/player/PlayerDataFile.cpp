// Reading, creating and writing the player file.
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/base/Log.h"
#include "engine/text/Utf8.h"
#include "game/data/Cache.h"
#include "game/data/JsonParser.h"
#include "game/data/JsonReader.h"
#include "game/data/Settings.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/PlayerFiles.h"

namespace {

using rapidjson::Value;

// Cuts to the nearest end instead of wrapping round: 5000000000 gives 2147483647.
int32_t clampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Negative amounts become 0 and anything above 65535 becomes 65535.
uint16_t clampToUint16(int64_t value) {
    return static_cast<uint16_t>(std::clamp<int64_t>(value, 0, UINT16_MAX));
}

uint32_t clampToUint32(int64_t value) {
    return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, UINT32_MAX));
}

// A number's whole part, clamped to 64 bits (1e30 reads as the largest value, not as 0).
int64_t clampedInteger(const Value& number) {
    if (number.IsInt64()) {
        return number.GetInt64();
    }
    // An integer that failed IsInt64 but passes here lies above the signed maximum.
    if (number.IsUint64()) {
        return INT64_MAX;
    }
    const double whole = std::trunc(number.GetDouble());
    // As a double this literal is 2 to the power of 63, the first value that no longer fits. The
    // test must come before the cast, because converting a double out of range to an integer is
    // undefined.
    if (whole >= 9223372036854775807.0) {
        return INT64_MAX;
    }
    return whole <= -9223372036854775808.0 ? INT64_MIN : static_cast<int64_t>(whole);
}

bool isNumber(const Value& value) {
    return value.IsNumber();
}

}  // namespace

// Replaces the value of an existing member or appends a new one; AddMember alone would accept the
// same key twice. A value that owns memory must have been built with the allocator of document_,
// whose pool then holds it.
void PlayerDataManager::setMember(const char* key, Value value) {
    auto& allocator = document_->GetAllocator();
    if (const auto found = document_->FindMember(key); found != document_->MemberEnd()) {
        found->value = std::move(value);
        return;
    }
    document_->AddMember(Value(key, allocator), std::move(value), allocator);
}

// Gives null both for an absent member and for one of the wrong type, but only the latter is
// noted. A file that merely lacks newer members therefore does not count as damaged. The pointer
// leads into the object and should be used before members are added to it.
const Value* PlayerDataManager::readableMember(const Value& object, const std::string& key,
                                               bool (Value::*isType)() const) {
    const auto found = object.FindMember(key.c_str());
    if (found == object.MemberEnd()) {
        return nullptr;
    }
    if (!(found->value.*isType)()) {
        dropMember(key);
        return nullptr;
    }
    return &found->value;
}

void PlayerDataManager::dropMember(const std::string& name) {
    noteMemberChanged(name, "cannot be read: the default is taken");
}

// Leaves the document alone and records only the name. A list that is not empty makes the next
// save of the player file keep a copy of what was read first.
void PlayerDataManager::noteMemberChanged(const std::string& name, const std::string& what) {
    ve::Log::warning("player", "The player file's %s %s", name.c_str(), what.c_str());
    droppedMembers_.push_back(name);
}

// True means the player file may be overwritten: either nothing was noted, or a copy of it exists.
// readFileKept_ limits this to one successful copy for each read, however many saves follow.
bool PlayerDataManager::keepReadFileIfMembersDropped() {
    if (droppedMembers_.empty() || readFileKept_) {
        return true;
    }
    std::string names;
    for (const std::string& name : droppedMembers_) {
        names += (names.empty() ? "" : ", ") + name;
    }
    // An empty name from keepCopy counts as failure, and the caller then refuses to write.
    readFileKept_ = !PlayerFiles::keepCopy(dataFilePath_, names).empty();
    return readFileKept_;
}

// Loads everything except the level records, which updateProgress takes from document_ afterwards.
// The notes on dropped members are cleared first so that they concern this file alone.
void PlayerDataManager::readData(const std::string& path) {
    // Forgets a login that awaits confirmation. onConfirmedChangingAccount works on its own copy
    // of the id, so a switch that reads a file midway still knows its target.
    pendingId_.clear();
    droppedMembers_.clear();
    readFileKept_ = false;
    auto document = JsonParser::parseFile(path, false, true);
    if (!document || !document->IsObject()) {
        // The broken file is kept aside, never written over, and the player starts afresh.
        ve::Log::error("player", "The player file %s cannot be read", path.c_str());
        // An empty name means the file could not be moved. The flag has to be set before
        // createDataFile, whose save would otherwise write over the file.
        writesRefused_ = PlayerFiles::setAside(path).empty();
        createDataFile();
        return;
    }
    // Kept after reading because writeDataToFile copies from it the members that the game does not
    // fill itself.
    document_ = std::move(document);

    if (const Value* nectar = readableMember(*document_, "NumberGameCurrency", &Value::IsNumber)) {
        gameCurrency_ = clampToInt32(clampedInteger(*nectar));
    } else {
        ve::Log::warning("player", "The player file has no nectar: the default is taken");
        gameCurrency_ = Cache::getOtherSettings().defaultNectar;
    }
    if (const Value* level = readableMember(*document_, "LastPlayedLevel", &Value::IsNumber)) {
        lastPlayedLevel_ = clampToUint32(clampedInteger(*level));
    } else {
        lastPlayedLevel_ = 1;
        // Gives the default a place in the document, whose order of members the next save follows.
        setMember("LastPlayedLevel", Value(lastPlayedLevel_));
    }
    if (const Value* id = readableMember(*document_, "CurrentID", &Value::IsString)) {
        currentId_ = json::asString(*id);
    } else {
        currentId_.clear();
        setMember("CurrentID", Value(rapidjson::kStringType));
    }
    readEnergy();
    const Value* language = readableMember(*document_, "Language", &Value::IsString);
    // IsString looks only at the type, so the bytes are checked separately; text that fails is
    // treated like a member of the wrong type.
    if (language != nullptr && ve::isValidUtf8(json::asString(*language))) {
        language_ = json::asString(*language);
    } else {
        if (language != nullptr) {
            dropMember("Language (not UTF-8)");
        }
        language_ = "ru";
        setMember("Language", Value("ru"));
    }
    readProductsPrices();
    readAds();
    readOptions();
    readPaidBonuses();
    readInsectsGrades();
    readCreditedTransactions();
}

// The list is emptied even when the file has none. switchAccount therefore copies the old ids
// before it calls readData and carries them over afterwards.
void PlayerDataManager::readCreditedTransactions() {
    creditedTransactions_.clear();
    const Value* ids = readableMember(*document_, "CreditedTransactions", &Value::IsArray);
    if (ids == nullptr) {
        return;
    }
    for (const Value& id : ids->GetArray()) {
        // One bad id costs only itself; the ids after it are still read.
        if (!id.IsString() || id.GetStringLength() == 0) {
            dropMember("CreditedTransactions (an id that is not text)");
            continue;
        }
        keepTransaction(json::asString(id));
    }
}

void PlayerDataManager::readEnergy() {
    const Value* energy = readableMember(*document_, "Energy", &Value::IsNumber);
    // Without a usable amount the player gets full energy, and the stored start time is not
    // consulted.
    if (energy == nullptr) {
        energy_.amount = energy_.cap;
        energy_.start = 0;
        setMember("Energy", Value(energy_.amount));
        setMember("EnergyRefillStartTime", Value(energy_.start));
        return;
    }
    energy_.amount = clampToUint16(clampedInteger(*energy));
    // Without the other settings the cap is unknown: the stored energy is kept as it is.
    if (Cache::hasOtherSettings() && energyCapKnown_) {
        // With a cap of 25, a stored 30 becomes 25 while a stored 10 stays. The amount was already
        // cut to 16 bits above, so -3 arrives here as 0.
        energy_.amount = std::min(energy_.amount, energy_.cap);
    } else if (!Cache::hasOtherSettings()) {
        ve::Log::warning("player", "The other settings did not load: the stored energy is kept");
    }
    const Value* start = readableMember(*document_, "EnergyRefillStartTime", &Value::IsNumber);
    energy_.start = start ? clampToUint32(clampedInteger(*start)) : 0;
}

void PlayerDataManager::readAds() {
    const Value* ads = readableMember(*document_, "AdsNumber", &Value::IsNumber);
    if (ads == nullptr) {
        ads_.amount = ads_.cap;
        ads_.start = 0;
        setMember("AdsNumber", Value(static_cast<unsigned>(ads_.amount)));
        setMember("AdsRefillStartTime", Value(ads_.start));
        return;
    }
    // Unlike the energy, the stored amount is not compared with the cap here.
    ads_.amount = clampToUint16(clampedInteger(*ads));
    const Value* start = readableMember(*document_, "AdsRefillStartTime", &Value::IsNumber);
    ads_.start = start ? clampToUint32(clampedInteger(*start)) : 0;
}

void PlayerDataManager::readProductsPrices() {
    const Value* prices = readableMember(*document_, "ProductsPrices", &Value::IsObject);
    if (prices == nullptr) {
        setMember("ProductsPrices", Value(rapidjson::kObjectType));
        setPackPricesFromCases();
        return;
    }
    // The prices are laid over those already in productsPrices_: a product that the file does not
    // name keeps the price it had.
    for (const auto& member : prices->GetObject()) {
        const std::string name = "ProductsPrices." + json::asString(member.name);
        if (!member.value.IsNumber()) {
            dropMember(name);
            continue;
        }
        const float price = json::asFloat(member.value);
        // A price beyond a float would make every later save fail.
        if (!std::isfinite(price)) {
            // Only logged, not noted as a dropped member, so this alone does not make the next
            // save keep a copy of the file.
            ve::Log::warning("player", "The stored price of %s is not usable: it is dropped",
                             member.name.GetString());
            continue;
        }
        productsPrices_[member.name.GetString()] = price;
    }
}

void PlayerDataManager::readOptions() {
    const Value* options = readableMember(*document_, "Options", &Value::IsObject);
    if (options == nullptr) {
        ve::Log::warning("player", "The player file has no options: the defaults are taken");
        setDefaultOptions();
        return;
    }
    for (const auto& member : options->GetObject()) {
        if (!member.value.IsBool()) {
            dropMember("Options." + json::asString(member.name));
        }
        // IsTrue holds for a JSON true alone, so a value that is not a bool is noted above and
        // then stored as false.
        options_[member.name.GetString()] = member.value.IsTrue();
    }
}

void PlayerDataManager::readPaidBonuses() {
    const Value* bonuses = readableMember(*document_, "AvailablePaidBonuses", &Value::IsObject);
    if (bonuses == nullptr) {
        ve::Log::warning("player", "The player file has no paid bonuses: none are owned");
        setDefaultPaidBonuses();
        return;
    }
    // Cleared only once the member is known to be an object. An empty object thus leaves no
    // entries at all, while an absent one leads to the defaults with a count of 0 for each known
    // bonus.
    paidBonuses_.clear();
    for (const auto& member : bonuses->GetObject()) {
        if (!isNumber(member.value)) {
            dropMember("AvailablePaidBonuses." + json::asString(member.name));
            continue;
        }
        paidBonuses_[member.name.GetString()] = clampToUint32(clampedInteger(member.value));
    }
}

void PlayerDataManager::readInsectsGrades() {
    const Value* grades = readableMember(*document_, "InsectsGrades", &Value::IsObject);
    if (grades == nullptr) {
        ve::Log::warning("player", "The player file has no insect grades: every grade is 1");
        setDefaultInsectsGrades();
        return;
    }
    insectsGrades_.clear();
    for (const auto& member : grades->GetObject()) {
        if (!isNumber(member.value)) {
            dropMember("InsectsGrades." + json::asString(member.name));
            continue;
        }
        // Cutting to 32 bits first keeps the value within long on platforms where long has only 32
        // bits.
        insectsGrades_.push_back({member.name.GetString(),
                                  static_cast<long>(clampToInt32(clampedInteger(member.value)))});
    }
}

void PlayerDataManager::setDefaultPaidBonuses() {
    paidBonuses_.clear();
    if (const InsectsSettings* insects = Cache::getInsectsSettings()) {
        for (const std::string& name : insects->getInsectsNames(InsectType::PaidBonus)) {
            paidBonuses_[name] = 0;
        }
    }
}

void PlayerDataManager::setDefaultInsectsGrades() {
    insectsGrades_.clear();
    if (const InsectsSettings* insects = Cache::getInsectsSettings()) {
        for (const std::string& name : insects->getAllInsectsNames()) {
            // Grades compare by name alone, so a name that the settings list more than once gets a
            // single entry.
            if (std::find(insectsGrades_.begin(), insectsGrades_.end(), InsectGrade{name}) ==
                insectsGrades_.end()) {
                insectsGrades_.push_back({name, 1});
            }
        }
    }
    // Stands outside the settings check, so this entry exists even when no insect settings are
    // loaded.
    insectsGrades_.push_back({"SafeWasp", 1});
}

void PlayerDataManager::setDefaultOptions() {
    // The assignment replaces the whole table, so options that are not in this list disappear.
    options_ = {
        {"GoOnUnlockedLevel", false}, {"UnlockAllLevels", false},    {"NewMap", true},
        {"OfferBuyingBonuses", true}, {"PlayBackgroundMusic", true}, {"OfferUsingBonuses", true},
        {"ResetEnergy", false}};
}

// Building and saving are separate steps so that commitAccount can set the account id between them
// and write the file just once.
void PlayerDataManager::createDataFile() {
    buildFreshData();
    save();
    ve::Log::info("player", "Create 0");
}

// Sets the fields in memory and a new document side by side, without writing the player file
// itself. The document mainly fixes the order of the members, since a save takes the values from
// the fields.
void PlayerDataManager::buildFreshData() {
    // The notes belong to the document being replaced; left in place, they would make the next
    // save keep a copy for members that no longer matter.
    droppedMembers_.clear();
    document_ = std::make_unique<rapidjson::Document>();
    document_->SetObject();
    auto& allocator = document_->GetAllocator();
    const OtherSettings settings = Cache::getOtherSettings();

    gameCurrency_ = settings.defaultNectar;
    setMember("NumberGameCurrency", Value(gameCurrency_));
    // Written as it stands: the number is not reset here, whereas resetProgress sets it to 1
    // beforehand.
    setMember("LastPlayedLevel", Value(lastPlayedLevel_));
    setMember("Version", Value(Settings::version, allocator));

    energy_.amount = energy_.cap;
    energy_.start = 0;
    ads_.amount = ads_.cap;
    ads_.start = 0;
    setMember("Energy", Value(energy_.amount));
    setMember("EnergyRefillStartTime", Value(energy_.start));
    setMember("AdsNumber", Value(static_cast<unsigned>(ads_.amount)));
    setMember("AdsRefillStartTime", Value(ads_.start));

    // The language the launch read: a file made again after the old one was moved aside keeps
    // the player's language; a first launch reads none and writes "ru".
    language_ = Settings::en ? "en" : "ru";
    setMember("Language", Value(language_, allocator));

    setDefaultPaidBonuses();
    // An empty object is enough here, because filledMembers supplies the real counts when the file
    // is saved.
    setMember("AvailablePaidBonuses", Value(rapidjson::kObjectType));
    ve::Log::info("player", "Create 0");

    setDefaultInsectsGrades();
    setMember("InsectsGrades", Value(rapidjson::kObjectType));

    currentId_.clear();
    setMember("CurrentID", Value(rapidjson::kStringType));

    setDefaultOptions();
    resetLevelsProgress(false);
    if (getOption("UnlockAllLevels")) {
        openLevels(static_cast<int>(Cache::getMaxLevel()), false);
    }

    Value options(rapidjson::kObjectType);
    options.AddMember("OfferBuyingBonuses", true, allocator);
    setMember("Options", std::move(options));
    setMember("ProductsPrices", Value(rapidjson::kObjectType));
    setPackPricesFromCases();
    setMember("LevelsProgress", Value(rapidjson::kArrayType));
    ve::Log::info("player", "Create 0");
}

// Moves the level records from document_ into the table. It adds and overwrites but does not
// clear, so switchAccount and takeBackAccount empty the table before they read another file.
void PlayerDataManager::updateProgress() {
    const Value* records = readableMember(*document_, "LevelsProgress", &Value::IsArray);
    std::set<unsigned> levelsRead;
    for (const Value& element : records ? records->GetArray() : json::emptyArray().GetArray()) {
        const LevelProgressData record = LevelProgressData::fromJson(element);
        if (record.level == 0) {
            ve::Log::warning("player", "A level record without a level is skipped");
            dropMember("LevelsProgress (a record without a level)");
            continue;
        }
        const std::string name = "LevelsProgress (level " + std::to_string(record.level) + ")";
        // A damaged record is noted but still used, with whatever fromJson could make of it.
        if (!LevelProgressData::isFullyReadable(element)) {
            dropMember(name);
        }
        // A separate set is needed because the table may already hold records from before this
        // read. If level 5 occurs twice, the second insert fails, the repetition is noted and the
        // later record stays.
        if (!levelsRead.insert(record.level).second) {
            noteMemberChanged(name, "is given twice: the later record is taken");
        }
        levelsProgress_[record.level] = record;
    }
    if (levelsProgress_.empty()) {
        if (getOption("UnlockAllLevels")) {
            openLevels(static_cast<int>(Cache::getMaxLevel()), true);
        } else {
            resetLevelsProgress(true);
        }
        return;
    }
    // The gaps must be filled first: restoreCurrentLevel indexes the map, and a key missing there
    // would create a record whose own level is 0.
    fillLevelsMissingFromTable();
    restoreCurrentLevel();
}

// Without a current level the map offers nothing to play: the level after the newest won one
// becomes current again, unless that was the last level.
void PlayerDataManager::restoreCurrentLevel() {
    const unsigned maxLevel = Cache::getMaxLevel();
    // A maximum of 0 leaves no level to choose, and a last opened level other than 0 means nothing
    // has to be restored.
    if (maxLevel == 0 || getLastOpenedLevel() != 0) {
        return;
    }
    unsigned newestCompleted = 0;
    // The map runs in ascending order, so the last match is the highest. With 10 levels, level 4
    // as the highest won makes 5 current, no win makes 1 current, and a won level 10 gives 11,
    // which ends the method. Records beyond the maximum are passed over.
    for (const auto& [number, record] : levelsProgress_) {
        if (number <= maxLevel && record.state == LevelProgressData::Completed) {
            newestCompleted = number;
        }
    }
    const unsigned current = newestCompleted + 1;
    if (current > maxLevel) {
        return;
    }
    // Only the state changes; scores and times already in the record stay.
    levelsProgress_[current].state = LevelProgressData::Current;
    noteMemberChanged("LevelsProgress (level " + std::to_string(current) + ")",
                      "becomes the current level: the file had none");
}

// Levels added to the game after the file was written get locked records, so that winning the
// level before them opens them.
void PlayerDataManager::fillLevelsMissingFromTable() {
    for (unsigned level = 1; level <= Cache::getMaxLevel(); ++level) {
        // try_emplace leaves an existing record untouched. The first argument is the key, and the
        // other two build the new record.
        levelsProgress_.try_emplace(level, level, LevelProgressData::Locked);
    }
}

// Each save builds a new document: the kept one's members in their order, the ones the game fills
// taking their new values, then the new ones at the end. Replacing values in place would leave the
// old ones in the document's pool, which frees nothing until the document goes.
bool PlayerDataManager::writeDataToFile(const std::string& path) {
    if (!document_) {
        return false;
    }
    auto next = std::make_unique<rapidjson::Document>();
    next->SetObject();
    auto& allocator = next->GetAllocator();
    // Built with the new document's allocator, so the values can be moved into it without another
    // copy.
    std::vector<std::pair<const char*, Value>> filled = filledMembers(allocator);
    for (const auto& member : document_->GetObject()) {
        const auto own = std::find_if(filled.begin(), filled.end(), [&](const auto& entry) {
            return entry.first != nullptr && member.name == entry.first;
        });
        if (own == filled.end()) {
            // Name and value are copied in full, because the old document's pool goes away when
            // document_ is replaced below.
            next->AddMember(Value(member.name, allocator), Value(member.value, allocator),
                            allocator);
            continue;
        }
        next->AddMember(Value(own->first, allocator), std::move(own->second), allocator);
        // A null key marks the entry as placed, so the second loop appends only what the old
        // document did not have.
        own->first = nullptr;
    }
    for (auto& [key, value] : filled) {
        if (key != nullptr) {
            next->AddMember(Value(key, allocator), std::move(value), allocator);
        }
    }
    document_ = std::move(next);

    const std::string& target = path.empty() ? dataFilePath_ : path;
    // Runs before the first overwrite of the file as read. Only the player file is protected this
    // way: an account's copy under another path is written even while writes are refused.
    if (target == dataFilePath_ && !writesRefused_ && !keepReadFileIfMembersDropped()) {
        // While the flag is set, later saves to the player file are refused without trying the
        // copy again.
        writesRefused_ = true;
    }
    if (writesRefused_ && target == dataFilePath_) {
        ve::Log::error("player", "The player file as read is kept: nothing is saved");
        return false;
    }
    return PlayerFiles::write(*document_, target);
}

// Collects the state held in memory under the names used in the file. The keys are string literals
// and need no copy, but the values live in the given allocator and must end up in its document.
std::vector<std::pair<const char*, Value>> PlayerDataManager::filledMembers(
    rapidjson::Document::AllocatorType& allocator) const {
    std::vector<std::pair<const char*, Value>> filled;
    filled.emplace_back("NumberGameCurrency", Value(gameCurrency_));
    filled.emplace_back("LastPlayedLevel", Value(lastPlayedLevel_));
    filled.emplace_back("Energy", Value(energy_.amount));
    filled.emplace_back("EnergyRefillStartTime", Value(energy_.start));
    filled.emplace_back("CurrentID", Value(currentId_, allocator));
    filled.emplace_back("AdsNumber", Value(static_cast<unsigned>(ads_.amount)));
    filled.emplace_back("AdsRefillStartTime", Value(ads_.start));

    Value bonuses(rapidjson::kObjectType);
    for (const auto& [name, count] : paidBonuses_) {
        bonuses.AddMember(Value(name, allocator), Value(count), allocator);
    }
    filled.emplace_back("AvailablePaidBonuses", std::move(bonuses));
    Value grades(rapidjson::kObjectType);
    for (const InsectGrade& grade : insectsGrades_) {
        // The cast gives the number a fixed width, since long differs in size between platforms.
        grades.AddMember(Value(grade.name, allocator), Value(static_cast<int64_t>(grade.grade)),
                         allocator);
    }
    filled.emplace_back("InsectsGrades", std::move(grades));
    Value options(rapidjson::kObjectType);
    for (const auto& [name, value] : options_) {
        options.AddMember(Value(name, allocator), Value(value), allocator);
    }
    filled.emplace_back("Options", std::move(options));
    Value prices(rapidjson::kObjectType);
    for (const auto& [productId, price] : productsPrices_) {
        prices.AddMember(Value(productId, allocator), Value(static_cast<double>(price)), allocator);
    }
    filled.emplace_back("ProductsPrices", std::move(prices));

    filled.emplace_back("Version", Value(Settings::version, allocator));
    filled.emplace_back("Language", Value(language_, allocator));
    Value levels(rapidjson::kArrayType);
    // The records come out in ascending order of level, as the map keeps them.
    for (const auto& [level, record] : levelsProgress_) {
        levels.PushBack(record.toJson(allocator), allocator);
    }
    filled.emplace_back("LevelsProgress", std::move(levels));
    // Written once there is one: a file from before it keeps its bytes until a purchase.
    if (!creditedTransactions_.empty()) {
        Value ids(rapidjson::kArrayType);
        for (const std::string& id : creditedTransactions_) {
            ids.PushBack(Value(id, allocator), allocator);
        }
        filled.emplace_back("CreditedTransactions", std::move(ids));
    }
    return filled;
}

size_t PlayerDataManager::keptDocumentBytes() const {
    // Size counts the bytes in use in the document's pool, not its capacity; without a document
    // the answer is 0.
    return document_ ? document_->GetAllocator().Size() : 0;
}
