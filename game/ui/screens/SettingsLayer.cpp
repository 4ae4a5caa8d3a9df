/*
 * Builds the whole settings screen once in `init` and leaves it hidden. What the option boxes show
 * is loaded from `PlayerDataManager` later, when the screen goes from hidden to shown, while a tap
 * on a bound box or a flag is written to the player data at once, with no separate confirm step.
 * The social-account box holds no option of its own: it mirrors the backend session, and its tap
 * only opens the logout confirmation.
 */
#include "game/ui/screens/SettingsLayer.h"

#include "engine/base/Create.h"
#include "engine/ui/CheckBox.h"
#include "game/data/Events.h"
#include "game/data/GlobalZOrder.h"
#include "game/data/Settings.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/popups/SplashConfirmLogout.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui/widgets/UiParts.h"
#include "game/ui_base/AudioActionsManager.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"
#include "services/backend/GS.h"

namespace {

constexpr float kCaptionX = 20;
constexpr float kBoxX = 170;
constexpr float kBoxScale = 0.5f;
// A caption ends this far left of its check box's middle: half the box and a gap.
constexpr float kCaptionToBox = 12;
// The engine's standard grey.
constexpr ve::Color4B kStandardGrey{166, 166, 166, 255};

// Heights are written for a screen 320 units high and then moved by the offset: the title's 0.95 *
// 320 = 304 becomes 314 when the offset is 10.
float shifted(float y) {
    return y + Settings::offsetY;
}

// A missing backend client counts as signed out.
bool signedIn() {
    const backend::GS* client = backend::GS::getInstance();
    return client != nullptr && client->GetAuthenticated();
}

// Falls back to a box without pictures when the textured one cannot be made, so the option keeps
// its place on the screen.
ve::ui::CheckBox* createBox() {
    ve::ui::CheckBox* box = ve::ui::CheckBox::create(
        "Textures/check_box_normal.png", "Textures/check_box_normal_press.png",
        "Textures/check_box_active.png", "Textures/check_box_normal_disable.png",
        "Textures/check_box_active_disable.png");
    if (box == nullptr) {
        box = ve::ui::CheckBox::create();
    }
    box->setScale(kBoxScale);
    return box;
}

}  // namespace

SettingsLayer* SettingsLayer::create() {
    return ve::createAutoreleased<SettingsLayer>();
}

bool SettingsLayer::init() {
    if (!VelmoraUILayer::init()) {
        return false;
    }
    setGlobalZOrder(Data::GlobalZOrder::uiLayer);
    addChild(createScreenBlackout());
    // One line: two trailing blank lines would centre the box on them and lift the word a line
    // above 0.95 of the height, out of a 10:16 window's top.
    RText* title = UiParts::createText(UiParts::string("Settings"), 14, ve::Color4B::WHITE);
    title->setPosition(100, shifted(0.95f * 320));
    addChild(title);
    buildLanguage();

    const float musicY = shifted(0.7f * 320);
    music_ = addOption("MusicOn", musicY);
    bindOption(music_, "PlayBackgroundMusic");
    sounds_ = addOption("SoundsOn", musicY - 20);
    // No listener is bound to this box and `setVisible` does not load it, so its mark stands for
    // no stored option.
    sounds_->setEnabled(false);
    sounds_->setBright(false);
    social_ = addOption("Facebook", musicY - 20 - 45);
    // The event type is ignored: `refreshSocialBox` leaves the box touchable only with a session,
    // so a tap can only mean a wish to log out.
    social_->addEventListener([](ve::Ref*, ve::ui::CheckBox::EventType) {
        UiParts::push(SplashConfirmLogout::create());
    });

    RText* heading = UiParts::createText(UiParts::string("Notifications"), 9, ve::Color4B::WHITE);
    heading->setPosition(100, shifted(0.4f * 320));
    addChild(heading);
    useBonuses_ = addOption("OfferUsingBonuses", heading->getPositionY() - 20);
    bindOption(useBonuses_, "OfferUsingBonuses");
    buyBonuses_ = addOption("OfferBuyBonuses", heading->getPositionY() - 20 - 18);
    bindOption(buyBonuses_, "OfferBuyingBonuses");

    addChild(UiParts::createExitButton());
    RText* version =
        UiParts::createText(Settings::version, 10, ve::Color4B::WHITE, ve::Color4B::BLACK, 1);
    // Anchored by its top right corner, so a longer version text grows to the left and stays
    // within the edge.
    version->setAnchorPoint({1, 1});
    version->setPosition(190, 310 + 2 * Settings::offsetY);
    addChild(version);
    listen();
    // Calls the base class directly: the override would refresh the social-account box, which the
    // first showing does anyway.
    ve::Layer::setVisible(false);
    return true;
}

// The flags hang by their top edge 10 units under the caption's middle: 281.6 - 10 = 271.6 before
// the offset.
void SettingsLayer::buildLanguage() {
    RText* caption = UiParts::createText(UiParts::string("Language"), 9, ve::Color4B::WHITE);
    caption->setPosition(100, shifted(0.88f * 320));
    addChild(caption);
    const float flagY = caption->getPositionY() - 10;
    russian_ = UiParts::createButton("ru.png");
    english_ = UiParts::createButton("en.png");
    for (auto [flag, x, code] :
         {std::tuple{russian_, 60.0f, "ru"}, std::tuple{english_, 140.0f, "en"}}) {
        flag->setScale(Settings::resFactor * 0.05f);
        flag->setAnchorPoint({0.5f, 1});
        flag->setPosition(x, flagY);
        // A structured binding cannot be captured by a lambda before C++20, so the code is copied
        // into a named string, which the listener then owns.
        const std::string language = code;
        flag->addOnTouchBeganEventListener([language] {
            if (PlayerDataManager* player = PlayerDataManager::getInstance()) {
                player->setLanguage(language);
            }
        });
        addChild(flag);
    }
}

ve::ui::CheckBox* SettingsLayer::addOption(const std::string& captionKey, float y) {
    RText* caption = UiParts::createText(UiParts::string(captionKey), 9, ve::Color4B::WHITE);
    caption->setAnchorPoint({0, 0.5f});
    caption->setPosition(kCaptionX, y);
    // Leaves 170 - 12 - 20 = 138 units for the caption, so a long translation does not run into
    // the box.
    UiParts::fitToWidth(*caption, kBoxX - kCaptionToBox - kCaptionX);
    // The grey look hangs on this caption key, so a new key for the sounds option in `init` has to
    // be changed here too.
    if (captionKey == "SoundsOn") {
        caption->setTextColor(kStandardGrey);
        caption->setOpacity(128);
    }
    addChild(caption);
    ve::ui::CheckBox* box = createBox();
    box->setPosition(kBoxX, y);
    addChild(box);
    return box;
}

// `option` is the player data's key, which may differ from the caption's: "MusicOn" is stored as
// "PlayBackgroundMusic". `setVisible` must read the same key, or the box would show another value
// than the one it writes.
void SettingsLayer::bindOption(ve::ui::CheckBox* box, const std::string& option) {
    box->addEventListener([option](ve::Ref*, ve::ui::CheckBox::EventType type) {
        const bool on = type == ve::ui::CheckBox::EventType::SELECTED;
        if (PlayerDataManager* player = PlayerDataManager::getInstance()) {
            player->setOption(option, on);
        }
        // Music is the one option that also acts at once; the others are only stored.
        if (option != "PlayBackgroundMusic") {
            return;
        }
        if (AudioActionsManager* music = AudioActionsManager::getInstance()) {
            on ? music->enableBackgroundMusic() : music->disableBackgroundMusic();
        }
    });
}

void SettingsLayer::listen() {
    for (const char* event : {Events::FACEBOOK_LOGIN_SUCCESSFUL, Events::FACEBOOK_LOGOUT}) {
        events_.addCustomEventListener(event, [this](ve::EventCustom*) { refreshSocialBox(); });
    }
    // A declined logout leaves the box unchecked while signed in: it is set again once the
    // confirmation has gone.
    events_.addCustomEventListener(Events::SPLASH_LAYER_DISAPPEARED, [this](ve::EventCustom*) {
        // Pop-ups also close over other screens; those cases are left to the refresh in
        // `setVisible`.
        if (isVisible()) {
            refreshSocialBox();
        }
    });
}

void SettingsLayer::setVisible(bool visible) {
    // Has to be asked before the base call below changes the visibility. A repeated show leaves
    // the option boxes as they are, and without player data they keep their last state.
    if (visible && !isVisible()) {
        if (const PlayerDataManager* player = PlayerDataManager::getInstance()) {
            useBonuses_->setSelected(player->getOption("OfferUsingBonuses"));
            buyBonuses_->setSelected(player->getOption("OfferBuyingBonuses"));
            music_->setSelected(player->getOption("PlayBackgroundMusic"));
        }
    }
    ve::Layer::setVisible(visible);
    refreshSocialBox();
}

// After a declined logout the tap has cleared the mark but the session is still there, so `on` is
// true and the mark returns. Signed out, the box is cleared and takes no touches.
void SettingsLayer::refreshSocialBox() {
    const bool on = signedIn();
    social_->setSelected(on);
    social_->setTouchEnabled(on);
}
