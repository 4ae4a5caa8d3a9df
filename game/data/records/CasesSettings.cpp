/*
 * Loads the bonus cases and nectar packs and keeps each in two places: a map by type name, and a
 * fixed slot for each of the eight known types. preload parses the file and passes it to
 * readDocument, which converts the elements, copies each to its slot if it has one, then moves it
 * into the map. Numbers are cleaned on the way in: counts are never negative and pack amounts fit
 * an unsigned. A type without a slot is reachable through the map only.
 */
#include "game/data/records/CasesSettings.h"

#include <cmath>

#include "engine/base/Log.h"
#include "game/data/JsonParser.h"

namespace {

// "Currency" and "Cost" of a pack are read as decimals and truncated.
unsigned readTruncated(const json::Value& value, const char* key) {
    // 9.99 becomes 9. The upper bound is 2 to the power 32, the first value a 32-bit unsigned
    // cannot hold; numbers outside the range, and NaN, which fails both comparisons, give 0
    // because converting them would be undefined.
    const double number = std::trunc(json::getDouble(value, key));
    return number > 0.0 && number < 4294967296.0 ? static_cast<unsigned>(number) : 0;
}

// A count below 0 reads as 0: the case draws walk until their counts are met.
int readCount(const json::Value& value, const char* key, const std::string& caseType) {
    const int count = json::getInt(value, key);
    if (count < 0) {
        ve::Log::warning("Data", "The case %s has a negative %s: read as 0", caseType.c_str(), key);
        return 0;
    }
    return count;
}

}  // namespace

CasesSettings::CasesSettings()
    : fileName_("Cases.data"),
      coinType_("Coin"),
      walletType_("Wallet"),
      bagType_("Bag"),
      chestType_("Chest"),
      handfulType_("Handful"),
      boxType_("Box"),
      bankType_("Bank"),
      suitcaseType_("Suitcase") {}

// The nine name strings are skipped: the default constructor gives every instance the same ones
// and copying keeps them. A new data member has to be added here by hand, or assignment leaves it
// behind.
CasesSettings& CasesSettings::operator=(const CasesSettings& other) {
    if (this == &other) {
        return *this;
    }
    insectsCases_ = other.insectsCases_;
    nectarCases_ = other.nectarCases_;
    coin_ = other.coin_;
    wallet_ = other.wallet_;
    bag_ = other.bag_;
    chest_ = other.chest_;
    handful_ = other.handful_;
    box_ = other.box_;
    bank_ = other.bank_;
    suitcase_ = other.suitcase_;
    return *this;
}

bool CasesSettings::preload() {
    // The root must be an object, as the two lists are looked up in it by name. On failure nothing
    // has been changed yet.
    const auto document = JsonParser::parseSettings(fileName_, rapidjson::kObjectType);
    if (!document) {
        return false;
    }
    readDocument(*document);
    return true;
}

InsectsCaseData CasesSettings::readInsectsCase(const json::Value& value) const {
    InsectsCaseData insectsCase;
    insectsCase.cost = json::getInt(value, "Cost");
    // Read before the counts because their warnings name the case by its type.
    insectsCase.type = json::getString(value, "Type");
    ve::Log::info("Data", "PRELOAD insect case settings type: %s", insectsCase.type.c_str());
    const std::string& type = insectsCase.type;
    insectsCase.size = readCount(value, "Size", type);
    insectsCase.bonusGradeBoosters = readCount(value, "BonusGradeBoosters", type);
    insectsCase.flyGradeBoosters = readCount(value, "FlyGradeBoosters", type);
    insectsCase.agressiveGradeBoosters = readCount(value, "AgressiveGradeBoosters", type);
    insectsCase.randomGradeBoosters = readCount(value, "RandomGradeBoosters", type);
    // These three are taken as the file gives them, without the lower limit applied to the counts.
    insectsCase.ranFly = json::getInt(value, "RanFly");
    insectsCase.ranBonus = json::getInt(value, "RanBonus");
    insectsCase.ranAgressive = json::getInt(value, "RanAgressive");
    const json::Value& bonuses = json::getArray(value, "Bonuses");
    for (rapidjson::SizeType j = 0; j < bonuses.Size(); ++j) {
        ve::Log::info("Data", "PRELOAD insect  settings bonuses %d - begin", static_cast<int>(j));
        BonusInCaseData bonus;
        bonus.name = json::getString(bonuses[j], "Name");
        bonus.maxAmount = readCount(bonuses[j], "MaxAmount", insectsCase.type);
        bonus.probability = static_cast<uint16_t>(json::getUnsigned(bonuses[j], "Probability"));
        // A bonus with probability 0 is left out, so positions in the vector can differ from those
        // in the file, and such a bonus logs a begin without an end.
        if (bonus.probability != 0) {
            insectsCase.bonuses.push_back(std::move(bonus));
            ve::Log::info("Data", "PRELOAD  insect case settings bonuses %d - end",
                          static_cast<int>(j));
        }
    }
    return insectsCase;
}

// Returns the address of a member, valid as long as this object lives, or null for a type without
// a slot.
NectarCaseData* CasesSettings::nectarSlot(const std::string& type) {
    if (type == coinType_)
        return &coin_;
    if (type == walletType_)
        return &wallet_;
    if (type == bagType_)
        return &bag_;
    if (type == chestType_)
        return &chest_;
    return nullptr;
}

InsectsCaseData* CasesSettings::insectsSlot(const std::string& type) {
    if (type == handfulType_)
        return &handful_;
    if (type == boxType_)
        return &box_;
    if (type == bankType_)
        return &bank_;
    if (type == suitcaseType_)
        return &suitcase_;
    return nullptr;
}

// Adds to what is already held: on a second call the slots take the new values, while a type
// already in the map keeps its old entry.
void CasesSettings::readDocument(const json::Value& document) {
    const json::Value& insectsCases = json::getArray(document, "InsectsCases");
    for (rapidjson::SizeType i = 0; i < insectsCases.Size(); ++i) {
        ve::Log::info("Data", "PRELOAD insect case settings %d - begin", static_cast<int>(i));
        InsectsCaseData insectsCase = readInsectsCase(insectsCases[i]);
        // The slot is filled first because the emplace below moves the case away. If two "Box"
        // elements cost 100 and then 200, getBox() reports 200 while the map entry keeps 100.
        if (InsectsCaseData* slot = insectsSlot(insectsCase.type)) {
            *slot = insectsCase;  // a repeated type: the slot keeps the last
        }
        insectsCases_.emplace(insectsCase.type, std::move(insectsCase));  // the map the first
        ve::Log::info("Data", "PRELOAD insect case settings %d - end", static_cast<int>(i));
    }
    const json::Value& packs = json::getArray(document, "GCCases");
    for (rapidjson::SizeType i = 0; i < packs.Size(); ++i) {
        ve::Log::info("Data", "PRELOAD gc case settings %d - begin", static_cast<int>(i));
        NectarCaseData pack;
        pack.type = json::getString(packs[i], "Type");
        ve::Log::info("Data", "PRELOAD gc case settings type: %s", pack.type.c_str());
        pack.currency = readTruncated(packs[i], "Currency");
        pack.cost = readTruncated(packs[i], "Cost");
        // The same order holds for packs: copy to the slot, then move into the map.
        if (NectarCaseData* slot = nectarSlot(pack.type)) {
            *slot = pack;
        }
        nectarCases_.emplace(pack.type, std::move(pack));
        ve::Log::info("Data", "PRELOAD gc case settings %d - end", static_cast<int>(i));
    }
}
