#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/data/JsonReader.h"

// A bonus insect a case may hold.
struct BonusInCaseData {
    std::string name;
    int maxAmount = 0;
    uint16_t probability = 0;
};

// A bonus case sold for nectar (an element of "InsectsCases").
struct InsectsCaseData {
    std::string type;
    int cost = 0;
    int size = 0;
    int flyGradeBoosters = 0;
    int bonusGradeBoosters = 0;
    int agressiveGradeBoosters = 0;
    int randomGradeBoosters = 0;
    int ranFly = 0;
    int ranBonus = 0;
    int ranAgressive = 0;
    std::vector<BonusInCaseData> bonuses;  // only bonuses with a probability above 0
};

// A nectar pack sold for money (an element of "GCCases").
struct NectarCaseData {
    std::string type;
    unsigned currency = 0;  // the nectar it gives
    unsigned cost = 0;
};

// "Cases.data": the four bonus cases and the four nectar packs.
class CasesSettings {
public:
    CasesSettings();
    CasesSettings(const CasesSettings&) = default;
    // Copies the cases and the slots; the file and type names stay as they are.
    CasesSettings& operator=(const CasesSettings& other);

    // Reads "Cases.data"; false when it cannot be read (the cases stay empty).
    bool preload();
    void readDocument(const json::Value& document);

    const std::map<std::string, InsectsCaseData>& getInsectsCases() const { return insectsCases_; }
    const std::map<std::string, NectarCaseData>& getNectarCases() const { return nectarCases_; }

    const NectarCaseData& getCoin() const { return coin_; }
    const NectarCaseData& getWallet() const { return wallet_; }
    const NectarCaseData& getBag() const { return bag_; }
    const NectarCaseData& getChest() const { return chest_; }
    const InsectsCaseData& getHandful() const { return handful_; }
    const InsectsCaseData& getBox() const { return box_; }
    const InsectsCaseData& getBank() const { return bank_; }
    const InsectsCaseData& getSuitcase() const { return suitcase_; }

private:
    InsectsCaseData readInsectsCase(const json::Value& value) const;
    NectarCaseData* nectarSlot(const std::string& type);
    InsectsCaseData* insectsSlot(const std::string& type);

    std::string fileName_;
    std::string coinType_;
    std::string walletType_;
    std::string bagType_;
    std::string chestType_;
    std::string handfulType_;
    std::string boxType_;
    std::string bankType_;
    std::string suitcaseType_;
    std::map<std::string, InsectsCaseData> insectsCases_;
    std::map<std::string, NectarCaseData> nectarCases_;
    NectarCaseData coin_;
    NectarCaseData wallet_;
    NectarCaseData bag_;
    NectarCaseData chest_;
    InsectsCaseData handful_;
    InsectsCaseData box_;
    InsectsCaseData bank_;
    InsectsCaseData suitcase_;
};
