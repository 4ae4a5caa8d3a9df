/*
 * Builds the start screen once in init and afterwards keeps its Facebook button and avatar in step
 * with the backend session. Two things drive that: setVisible and, between onEnter and onExit, the
 * Facebook login and logout events; both read authenticated() anew. A signed-in layer without an
 * avatar goes from followSession to requestAvatar, and the answer arrives later in buildAvatar.
 * avatarNode_ and avatarFrame_ end each of these paths either both set or both null, and the tap
 * test relies on that.
 */
#include "game/ui/screens/UIHomeLayer.h"

#include <string>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/Touch.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Sprite.h"
#include "game/data/Events.h"
#include "game/data/Settings.h"
#include "game/data/Textures.h"
#include "game/player/RemoteSprite.h"
#include "game/ui/popups/SplashConfirmLogout.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/widgets/AdsButton.h"
#include "game/ui/widgets/EnergyWidget.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui/widgets/ShopButton.h"
#include "game/ui_base/VelmoraButton.h"
#include "services/backend/GS.h"
#include "services/backend/GSRequest.h"
#include "services/plugins/FacebookPlugin.h"

namespace {

constexpr const char* kTag = "Home";
constexpr float kAccountDetailsTimeoutSeconds = 5;
constexpr float kAvatarRise = 5.5f;
constexpr float kAvatarScale = 0.152f;
constexpr float kMaskScale = 0.142f;
// The part of the screen, from its right and top, that is the hidden corner.
constexpr float kCornerFrom = 0.85f;
// The avatar's tap box is its frame's moved this far left and down.
constexpr float kAvatarBoxShift = 3;

// No backend client counts as not signed in, so the callers need no null check of their own.
bool authenticated() {
    const backend::GS* client = backend::GS::getInstance();
    return client != nullptr && client->GetAuthenticated();
}

}  // namespace

UIHomeLayer* UIHomeLayer::create() {
    return ve::createAutoreleased<UIHomeLayer>();
}

bool UIHomeLayer::init() {
    if (!ve::Layer::init()) {
        return false;
    }
    const float W = Settings::VirtualScreenWidth;
    const float offY = Settings::offsetY;
    addChild(createScreenBlackout(), -1);
    logo_ = ve::Sprite::createWithSpriteFrameName(Textures::LOGO);
    // A missing logo picture costs only the logo: the rest of the screen is still built, and the
    // later steps do not read logo_.
    if (logo_ != nullptr) {
        logo_->setScale(Settings::SizeChange * Settings::resFactor);
        logo_->setPosition({100, offY + 240});
        addChild(logo_);
    } else {
        ve::Log::warning(kTag, "The logo %s is missing", Textures::LOGO);
    }
    facebookButton_ = VelmoraButton::create(Textures::BUTTON_FACEBOOK, "", "",
                                            VelmoraButton::TextureResType::PLIST);
    facebookButton_->setPosition({W / 2, offY + 115});
    // The press only starts the login; its success comes back as an event, handled by the listener
    // that onEnter adds.
    facebookButton_->addOnTouchBeganEventListener([] {
        if (plugins::FacebookPlugin* facebook = plugins::FacebookPlugin::getInstance()) {
            facebook->login({"public_profile", "user_friends"});
        }
    });
    addChild(facebookButton_);
    addButtons();
    addTouchListener();
    return true;
}

void UIHomeLayer::addButtons() {
    const float W = Settings::VirtualScreenWidth;
    const float H = Settings::VirtualScreenHeight;
    const float offY = Settings::offsetY;
    const auto button = [this](const char* picture, const char* eventName, const ve::Vec2& place) {
        VelmoraButton* created =
            VelmoraButton::create(picture, "", "", VelmoraButton::TextureResType::PLIST);
        // The lambda owns the name as a string, so it does not depend on how long the caller's
        // pointer stays valid.
        const std::string name = eventName;
        created->addOnTouchBeganEventListener(
            [this, name] { getEventDispatcher()->dispatchCustomEvent(name); });
        created->setPosition(place);
        addChild(created);
        return created;
    };
    playButton_ =
        button(Textures::BUTTON_PLAY, Events::PLAY_GAME_BUTTON_PRESSED, {100, offY + 17.4f});
    // With the anchor on the bottom edge, the y of offY + 17.4 places the button's foot, not its
    // centre.
    playButton_->setAnchorPoint({0.5f, 0});
    settingsButton_ =
        button(Textures::BUTTON_SETTINGS, Events::SETTINGS_BUTTON_PRESSED, {33, offY + 140});
    achievementsButton_ =
        button(Textures::BUTTON_ACHIEVEMENTS, Events::ACHIEVEMENTS_BUTTON_PRESSED, {33, offY + 88});
    collectionButton_ =
        button(Textures::BUTTON_COLLECTION, Events::COLLECTION_BUTTON_PRESSED, {170, offY + 140});

    shopButton_ = ShopButton::create();
    shopButton_->setPosition({170, offY + 88});
    shopButton_->addOnTouchBeganEventListener(
        [this] { getEventDispatcher()->dispatchCustomEvent(Events::SHOP_BUTTON_PRESSED); });
    addChild(shopButton_);

    adsButton_ = AdsButton::create();
    adsButton_->setRewardType(AdsButton::Nectar);
    addChild(adsButton_);

    energyWidget_ = EnergyWidget::create();
    // Anchored by its top left corner, the widget starts at mid-screen and hangs 10 below H + 2 *
    // offY. With H = 320 and offY = 20 its top edge is at 350.
    energyWidget_->setAnchorPoint({0, 1});
    energyWidget_->setPosition({W / 2, H + 2 * offY - 10});
    addChild(energyWidget_);
}

void UIHomeLayer::addTouchListener() {
    auto* touch = ve::EventListenerTouchOneByOne::create();
    // Touches are not swallowed, so the ones watched here still reach the buttons and other
    // listeners.
    touch->setSwallowTouches(false);
    // The touch has to be claimed by returning true, or its end would not be delivered to the
    // handler below.
    touch->onTouchBegan = [](ve::Touch*, ve::Event*) { return true; };
    touch->onTouchEnded = [this](ve::Touch* ended, ve::Event*) {
        // Hiding the layer does not remove this listener, so visibility is checked at the moment
        // of release.
        if (isVisible()) {
            onTouchEnded(ended->getLocation());
        }
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
}

// The session listeners live from onEnter to onExit, so a layer that leaves the scene and comes
// back does not have them twice.
void UIHomeLayer::onEnter() {
    ve::Layer::onEnter();
    listeners_.listen(*getEventDispatcher(), Events::FACEBOOK_LOGIN_SUCCESSFUL, [this] {
        facebookButton_->setVisible(false);
        followSession();
    });
    listeners_.listen(*getEventDispatcher(), Events::FACEBOOK_LOGOUT, [this] {
        facebookButton_->setVisible(true);
        facebookButton_->setVisible(!authenticated());
        removeAvatar();
    });
}

void UIHomeLayer::onExit() {
    listeners_.removeAll(*getEventDispatcher());
    ve::Layer::onExit();
}

// Needs a finished init, as facebookButton_ is used without a check. The avatar of an ended
// session is removed here because followSession only ever adds one.
void UIHomeLayer::setVisible(bool visible) {
    ve::Layer::setVisible(visible);
    const bool signedIn = authenticated();
    facebookButton_->setVisible(!signedIn);
    if (!signedIn) {
        removeAvatar();
    }
    followSession();
}

// avatarNode_ stays null until an answer has been built, so calls made while a request is under
// way send another; buildAvatar drops the surplus answers.
void UIHomeLayer::followSession() {
    const bool signedIn = authenticated();
    facebookButton_->setVisible(!signedIn);
    if (signedIn && avatarNode_ == nullptr) {
        requestAvatar();
    }
}

void UIHomeLayer::requestAvatar() {
    backend::AccountDetailsRequest request;
    request.SetDurable(true);
    // The callback holds a counted reference, so the layer lives until the answer is handled even
    // if its scene lets go of it first.
    const ve::RefPtr<UIHomeLayer> self = this;
    request.Send(
        [self](const backend::AccountDetailsResponse& response) { self->buildAvatar(response); },
        nullptr, kAccountDetailsTimeoutSeconds);
}

void UIHomeLayer::buildAvatar(const backend::AccountDetailsResponse& response) {
    if (avatarNode_ != nullptr) {
        return;
    }
    const std::string facebookId = response.GetExternalIds().GetString("FB").value_or("");
    RemoteSprite* picture =
        RemoteSprite::createWithURL(RemoteSprite::profilePictureURL(facebookId), "fb_avatar.png");
    ve::Sprite* mask = ve::Sprite::createWithSpriteFrameName("avatar_mask.png");
    avatarFrame_ = ve::Sprite::createWithSpriteFrameName("avator_orange_box_alpha.png");
    // The three pictures are checked together before anything is attached. avatarFrame_ is reset
    // so that it is never left set beside a null avatarNode_.
    if (picture == nullptr || mask == nullptr || avatarFrame_ == nullptr) {
        ve::Log::warning(kTag, "The avatar's pictures are missing: no avatar");
        avatarFrame_ = nullptr;
        return;
    }
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setScale(kAvatarScale);
    mask->setScale(Settings::resFactor * kMaskScale);
    // Only the picture goes into the clipping node and is cut to the mask; the frame is added to
    // the outer node after it and keeps its full shape.
    auto* clip = ve::ClippingNode::create(mask);
    clip->setAlphaThreshold(0);
    clip->addChild(picture);
    avatarFrame_->setPosition({0, -1.5f});
    avatarFrame_->setScale(screenSpriteScale());
    avatarNode_ = ve::Node::create();
    avatarNode_->addChild(clip);
    avatarNode_->addChild(avatarFrame_);
    // The avatar takes the login button's place, 5.5 higher: with the button at offY + 115 it
    // stands at offY + 120.5.
    avatarNode_->setPosition(facebookButton_->getPosition() + ve::Vec2{0, kAvatarRise});
    addChild(avatarNode_);
}

void UIHomeLayer::removeAvatar() {
    if (avatarNode_ != nullptr) {
        avatarNode_->removeFromParentAndCleanup(true);
        avatarNode_ = nullptr;
        avatarFrame_ = nullptr;
    }
}

void UIHomeLayer::onTouchEnded(const ve::Vec2& location) {
    const float W = Settings::VirtualScreenWidth;
    const float H = Settings::VirtualScreenHeight;
    // On a screen 200 wide and 320 high the corner begins at x = 170 and y = 272.
    if (location.x >= kCornerFrom * W && location.y >= kCornerFrom * H) {
        getEventDispatcher()->dispatchCustomEvent(Events::DEVELOPER_CORNER_TOUCHED);
    }
    // The null test must come first, because isOnAvatarFrame dereferences avatarFrame_, which
    // exists only together with the node.
    if (avatarNode_ != nullptr && isOnAvatarFrame(location)) {
        if (SplashLayersManager* stack = SplashLayersManager::getInstance()) {
            stack->pushLayer(SplashConfirmLogout::create());
        }
    }
}

bool UIHomeLayer::isOnAvatarFrame(const ve::Vec2& location) const {
    const ve::Size size = avatarFrame_->getContentSize();
    const ve::Vec2 centre = avatarFrame_->convertToWorldSpace({size.width / 2, size.height / 2});
    const float w = size.width * avatarFrame_->getScale();
    const float h = size.height * avatarFrame_->getScale();
    const float left = centre.x - w / 2 - kAvatarBoxShift;
    const float bottom = centre.y - h / 2 - kAvatarBoxShift;
    return location.x >= left && location.x <= left + w && location.y >= bottom &&
           location.y <= bottom + h;
}

bool UIHomeLayer::onTouchBegan(ve::Touch*, ve::Event*) {
    return false;
}

void UIHomeLayer::setTouchEnabled(bool enabled) {
    // The cast gives the list one element type, which the loop needs to deduce it. The ad button
    // is told separately, through its own owner switch.
    for (VelmoraButton* button : {static_cast<VelmoraButton*>(shopButton_), settingsButton_,
                                  collectionButton_, achievementsButton_, playButton_}) {
        button->setTouchEnabled(enabled);
    }
    adsButton_->setOwnerTouchEnabled(enabled);
}

void UIHomeLayer::setGlobalZOrder(float globalZOrder) {
    for (ve::Node* child : getChildren()) {
        child->setGlobalZOrder(globalZOrder);
    }
}
