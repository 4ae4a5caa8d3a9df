#pragma once

#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "game/gameplay/roles/TouchScreen.h"
#include "game/ui/widgets/ScreenListeners.h"

class AdsButton;
class EnergyWidget;
class ShopButton;
class VelmoraButton;
namespace backend {
class AccountDetailsResponse;
}
namespace ve {
class Event;
class Sprite;
class Touch;
}  // namespace ve

// The first screen after loading: the logo, the play button, the settings, achievements,
// collection and shop buttons, the rewarded-ad button, the energy widget, and the player's
// social identity: the Facebook login button while the backend session is not authenticated,
// else the player's round avatar, a tap on which asks whether to log out. Every button dispatches
// an event; the top-right corner reports itself.
class UIHomeLayer : public ve::Layer, public TouchScreen {
public:
    static UIHomeLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The Facebook button follows the session; while authenticated without an avatar every call,
    // hiding too, asks for the account's details to build one.
    void setVisible(bool visible) override;
    void setTouchEnabled(bool enabled) override;
    // Passed to every child; the layer keeps its own.
    void setGlobalZOrder(float globalZOrder) override;
    bool onTouchBegan(ve::Touch* touch, ve::Event* event);

    VelmoraButton* getFacebookButton() const { return facebookButton_; }
    VelmoraButton* getPlayButton() const { return playButton_; }
    VelmoraButton* getSettingsButton() const { return settingsButton_; }
    VelmoraButton* getAchievementsButton() const { return achievementsButton_; }
    VelmoraButton* getCollectionButton() const { return collectionButton_; }
    ShopButton* getShopButton() const { return shopButton_; }
    AdsButton* getAdsButton() const { return adsButton_; }
    // Null until an account-details answer built it.
    ve::Node* getAvatarNode() const { return avatarNode_; }
    EnergyWidget* getEnergyWidget() const { return energyWidget_; }
    ve::Sprite* getAvatarFrame() const { return avatarFrame_; }

private:
    void addButtons();
    void addTouchListener();
    void followSession();
    void requestAvatar();
    void buildAvatar(const backend::AccountDetailsResponse& response);
    void removeAvatar();
    void onTouchEnded(const ve::Vec2& location);
    bool isOnAvatarFrame(const ve::Vec2& location) const;

    ve::Sprite* logo_ = nullptr;
    VelmoraButton* facebookButton_ = nullptr;
    VelmoraButton* playButton_ = nullptr;
    VelmoraButton* settingsButton_ = nullptr;
    VelmoraButton* achievementsButton_ = nullptr;
    VelmoraButton* collectionButton_ = nullptr;
    ShopButton* shopButton_ = nullptr;
    EnergyWidget* energyWidget_ = nullptr;
    AdsButton* adsButton_ = nullptr;
    ve::Node* avatarNode_ = nullptr;
    ve::Sprite* avatarFrame_ = nullptr;
    ScreenListeners listeners_;
};
