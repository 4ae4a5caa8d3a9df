#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

class RText;
class SplashInsectLayer;
class VelmoraButton;
namespace ve {
class Sprite;
}

// One insect of the collection: its locked picture until the player opens it, then its picture,
// its grade and, for bonus insects, how many paid bonuses of it the player owns; a tap opens its
// detail card.
class InsectIcon : public ve::Node {
public:
    // `withoutAmount` is true for the usual insects, the wasp and the safe wasp.
    static InsectIcon* create(const std::string& name, bool withoutAmount);
    bool init(const std::string& name, bool withoutAmount);

    // Refills the icon from the player data.
    void updateData();

    SplashInsectLayer* getDialog() const { return dialog_.get(); }
    // The picture takes touches only when asked and the insect is opened.
    void setEnabled(bool enabled);
    bool isEnabled() const;

    const std::string& getInsectName() const { return name_; }
    VelmoraButton* getPicture() const { return picture_; }
    RText* getGradeText() const { return grade_; }
    RText* getBonusCount() const { return bonusCount_; }
    ve::Sprite* getBonusIcon() const { return bonusIcon_; }
    bool wasOpened() const { return opened_; }

private:
    void buildBadges();
    void setClickSound();
    void showOpened(bool opened);
    void showBonusCount(unsigned count);
    std::string pictureName(bool opened) const;

    std::string name_;
    bool withoutAmount_ = true;
    VelmoraButton* picture_ = nullptr;
    ve::Sprite* arrow_ = nullptr;
    RText* grade_ = nullptr;
    RText* bonusCount_ = nullptr;
    ve::Sprite* bonusIcon_ = nullptr;
    ve::RefPtr<SplashInsectLayer> dialog_;
    bool opened_ = false;
    unsigned shownBonuses_ = 0;
};
