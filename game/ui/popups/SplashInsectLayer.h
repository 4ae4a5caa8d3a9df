#pragma once

#include <string>

#include "game/ui/popups/SplashLayer.h"

class RText;
namespace ve {
class Sprite;
}

// The card of one insect kind from the collection: its icon with its grade, its name and
// description, what one of it is worth at the player's grade and, for bonus insects shown with
// amounts, how many the player owns. Built once by its insect icon, filled again by updateData
// and pushed again at every tap, so it leaves the stack without cleanup.
class SplashInsectLayer : public SplashLayer {
public:
    static SplashInsectLayer* create(const std::string& insectName, bool withoutAmount);
    bool init(const std::string& insectName, bool withoutAmount);

    void updateData();

    const std::string& getInsectName() const { return name_; }
    RText* getBigGradeLabel() const { return bigGrade_; }
    RText* getSmallGradeLabel() const { return smallGrade_; }
    RText* getCaloriesValue() const { return calories_; }
    RText* getScoreValue() const { return score_; }
    // Null but for the insect named "Bee".
    RText* getNectarValue() const { return nectar_; }
    // Null when the card shows no amounts.
    RText* getIconAmountLabel() const { return iconAmount_; }
    RText* getAmountValue() const { return amount_; }
    ve::Sprite* getIconBonusSprite() const { return iconBonus_; }
    ve::Sprite* getAmountBonusSprite() const { return amountBonus_; }

private:
    void addIcon(bool withAmount);
    void addTitleAndDescription();
    void addValueRows(bool withAmount);
    RText* addValueRow(const std::string& labelKey, float y, const ve::Color4B& labelColor,
                       const std::string& placeholder, const ve::Color4B& valueColor,
                       const ve::Color4B& valueOutline, const char* iconFrame, float iconScale,
                       ve::Sprite** icon = nullptr);
    void showGrade(long grade);
    void showAmount(unsigned owned);
    void showBeeNectar();

    std::string name_;
    std::string lowerName_;
    ve::Node* content_ = nullptr;
    RText* bigGrade_ = nullptr;
    RText* smallGrade_ = nullptr;
    RText* calories_ = nullptr;
    RText* score_ = nullptr;
    RText* nectar_ = nullptr;
    RText* iconAmount_ = nullptr;
    RText* amount_ = nullptr;
    ve::Sprite* iconBonus_ = nullptr;
    ve::Sprite* amountBonus_ = nullptr;
};
