/*
 * Runs a button that offers rewarded videos and keeps its own display current. Every frame, update
 * reads the player's ad charges, sets the labels and the button's touch state, and moves the node
 * along a sine wave around its default position. A tap goes to show, which checks the charges
 * again, records the kind of reward and then asks one of two ad services for a video.
 */
#include "game/ui/widgets/AdsButton.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "game/data/Colors.h"
#include "game/data/Settings.h"
#include "game/data/StringManager.h"
#include "game/data/Textures.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/UnityAdsJNI.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"
#include "services/plugins/AdColonyPlugin.h"

namespace {
constexpr const char* kFont = "fonts/main_font.ttf";
constexpr const char* kPlacement = "rewardedVideo";
constexpr const char* kAdColonyZone = "v4vc";
// One full swing of the bobbing, in seconds; the swing is 0.1 of the button's height.
constexpr float kBobbingPeriod = 4.0f;
// Enough digits here: a full swing ends at sin(6.28), about -0.003, so the restart from zero shows
// no jump.
constexpr float kBobbingPi = 3.14f;
}  // namespace

AdsButton* AdsButton::create() {
    return ve::createAutoreleased<AdsButton>();
}

bool AdsButton::init() {
    setDefaultPosition({42, Settings::offsetY + 294});
    button_ =
        VelmoraButton::create(Textures::BUTTON_ADS, "", "", VelmoraButton::TextureResType::PLIST);
    // The scale has to be set before addLabels, which places the labels by the button's shown
    // size.
    button_->setScale(screenSpriteScale());
    button_->addOnTouchBeganEventListener([this] { show(); });
    addChild(button_);
    addLabels();
    // update uses the button and the labels without checks, so scheduling comes after they are
    // built.
    scheduleUpdate();
    return true;
}

void AdsButton::addLabels() {
    const float quarterWidth = shownWidth(*button_) / 4;
    const float quarterHeight = shownHeight(*button_) / 4;

    plusLabel_ = RText::create("+", 14, kFont);
    plusLabel_->setTextColor({255, 255, 255, 255});
    plusLabel_->enableOutline(Colors::POPUP_ORANGE, 1);
    plusLabel_->setPosition(-quarterWidth - 7.5f, -quarterHeight + 3);
    addChild(plusLabel_);

    chargesLabel_ = RText::create("2/10", 18, kFont);
    chargesLabel_->setTextColor({255, 255, 255, 255});
    chargesLabel_->enableOutline({168, 129, 255, 255}, 1);
    chargesLabel_->setAnchorPoint({0.5f, 0});
    chargesLabel_->setPosition(-quarterWidth - 2, quarterHeight + 2);
    chargesLabel_->setRotation(10);
    addChild(chargesLabel_);

    timerLabel_ = RText::create("120:59", 9, kFont);
    timerLabel_->setTextColor(Colors::YELLOW);
    timerLabel_->enableOutline({84, 65, 130, 255}, 1);
    timerLabel_->setAnchorPoint({0.5f, 1});
    // The counter is anchored by its bottom and the timer by its top, so the timer hangs one unit
    // below the counter.
    timerLabel_->setPosition(chargesLabel_->getPositionX(), chargesLabel_->getPositionY() - 1);
    timerLabel_->setRotation(10);
    addChild(timerLabel_);
}

// Move the button through this method: while it is visible, bob rewrites y from defaultPosition_
// every frame, and a y set directly is lost.
void AdsButton::setDefaultPosition(const ve::Vec2& position) {
    defaultPosition_ = position;
    setPosition(position);
}

// Applies the switch at once instead of waiting for the next frame. Without player data the
// owner's choice alone decides.
void AdsButton::setOwnerTouchEnabled(bool enabled) {
    ownerTouch_ = enabled;
    const PlayerDataManager* player = PlayerDataManager::getInstance();
    button_->setTouchEnabled(enabled && (player == nullptr || player->isCanViewAds()));
}

void AdsButton::show() {
    PlayerDataManager* player = PlayerDataManager::getInstance();
    if (player == nullptr || !player->isCanViewAds()) {
        ve::Log::info("AdsButton", "No ad charge is left: no rewarded video is shown");
        return;
    }
    // True stands for nectar and false for water. The choice is stored before either service is
    // asked for a video.
    player->setAdsRewardType(rewardType_ == Nectar);
    if (UnityAdsIsReady(kPlacement)) {
        UnityAdsShow(kPlacement);
    } else if (plugins::AdColonyPlugin* adColony = plugins::AdColonyPlugin::getInstance()) {
        adColony->show(kAdColonyZone);
    } else {
        ve::Log::warning("AdsButton", "No video-ads plug-in is installed");
    }
}

void AdsButton::update(float dt) {
    showCharges();
    bob(dt);
}

void AdsButton::showCharges() {
    const PlayerDataManager* player = PlayerDataManager::getInstance();
    if (player == nullptr) {
        return;
    }
    button_->setTouchEnabled(ownerTouch_ && player->isCanViewAds());
    showText(*chargesLabel_, StringManager::toString(player->getAdsNumber()) + "/" +
                                 StringManager::toString(player->getAdsMax()));
    const bool refilling = player->getAdsNumber() < player->getAdsMax();
    timerLabel_->setVisible(refilling);
    if (refilling) {
        const uint64_t seconds = player->getAdsRemainingTime();
        // Minutes are not folded into hours: 7259 seconds read 120:59.
        showText(*timerLabel_, StringManager::toString(seconds / 60) + ":" +
                                   StringManager::toString(seconds % 60));
    }
}

// While hidden, the button rests at its default place with the phase at zero, so it reappears from
// the middle of the swing.
void AdsButton::bob(float dt) {
    if (!isVisible()) {
        setPosition(defaultPosition_);
        bobbingTime_ = 0;
        return;
    }
    float time = bobbingTime_;
    if (time >= kBobbingPeriod) {
        time = 0;
    }
    bobbingTime_ = time + dt;
    const float swing = shownHeight(*button_) * 0.1f;
    // For a button 40 high the swing is 4 units: about 4 up after 1 s, back at the middle after 2
    // s, 4 down after 3 s.
    setPositionY(defaultPosition_.y +
                 std::sin(bobbingTime_ * (1 / kBobbingPeriod) * 2 * kBobbingPi) * swing);
}
