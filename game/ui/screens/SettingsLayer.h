#pragma once

#include <string>

#include "game/gameplay/AbstractObject.h"
#include "game/gameplay/roles/SettingsScreen.h"
#include "game/ui_base/VelmoraUILayer.h"

class VelmoraButton;
namespace ve::ui {
class CheckBox;
}

// The settings screen: the language flags, the music switch, a sounds switch shown but not
// changeable, the social-account box that lets a signed-in player log out, the two options of the
// bonus offers before a level, the version and an exit button. The option boxes are set from the
// player's options when the screen is shown from hidden; the social-account box follows the
// backend session on every visibility change, on login and logout, and when the pop-up stack
// empties while the screen shows (a declined logout).
class SettingsLayer : public VelmoraUILayer, public SettingsScreen {
public:
    static SettingsLayer* create();
    bool init() override;

    void setVisible(bool visible) override;
    void enableResetProgressButton() override {}
    void disableResetProgresButton() override {}

    ve::ui::CheckBox* getMusicBox() const { return music_; }
    ve::ui::CheckBox* getSoundsBox() const { return sounds_; }
    ve::ui::CheckBox* getSocialBox() const { return social_; }
    ve::ui::CheckBox* getUseBonusesBox() const { return useBonuses_; }
    ve::ui::CheckBox* getBuyBonusesBox() const { return buyBonuses_; }
    VelmoraButton* getRussianFlag() const { return russian_; }
    VelmoraButton* getEnglishFlag() const { return english_; }

private:
    void buildLanguage();
    ve::ui::CheckBox* addOption(const std::string& captionKey, float y);
    void bindOption(ve::ui::CheckBox* box, const std::string& option);
    void refreshSocialBox();
    void listen();

    VelmoraButton* russian_ = nullptr;
    VelmoraButton* english_ = nullptr;
    ve::ui::CheckBox* music_ = nullptr;
    ve::ui::CheckBox* sounds_ = nullptr;
    ve::ui::CheckBox* social_ = nullptr;
    ve::ui::CheckBox* useBonuses_ = nullptr;
    ve::ui::CheckBox* buyBonuses_ = nullptr;
    AbstractObject events_;
};
