/*
 * Builds the pause screen once, hidden, and fills it with the current level's figures each time it
 * goes from hidden to shown. Most buttons just dispatch an event through the director, while exit
 * and restart first go through popups. A restart runs in stages joined by events: restart() checks
 * and asks for confirmation, CONFIRMED_RESTART leads to a possible bonus offer, and on_play_after
 * or the lack of an offer sends RESTART_BUTTON_PRESSED. The level checked on that path is level_,
 * stored by fill, so the screen has to have been shown before.
 */
#include "game/ui/screens/UIPauseLayer.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/data/Cache.h"
#include "game/data/Colors.h"
#include "game/data/Events.h"
#include "game/data/Settings.h"
#include "game/data/StringManager.h"
#include "game/data/StringsManager.h"
#include "game/data/Textures.h"
#include "game/data/records/LevelData.h"
#include "game/gameplay/insects/InsectsManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/popups/SplashBuyEnergyLayer.h"
#include "game/ui/popups/SplashConfirmExitLayer.h"
#include "game/ui/popups/SplashConfirmRestartLayer.h"
#include "game/ui/popups/SplashInfoEnablePaidBonuses.h"
#include "game/ui/popups/SplashInfoMaxInsectsLevel.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/popups/SplashOfferBuyBonuses.h"
#include "game/ui/popups/SplashOfferEnableBonuses.h"
#include "game/ui/screens/LevelStartCheck.h"
#include "game/ui/widgets/AdsButton.h"
#include "game/ui/widgets/EnergyWidget.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui/widgets/ShopButton.h"
#include "game/ui/widgets/UiParts.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"

namespace {

constexpr const char* kPlayAfter = "on_play_after";
constexpr const char* kConfirmedRestart = "CONFIRMED_RESTART";

// Moves a height of the 320-high design area by the screen's vertical offset: with an offset of
// 20, 23 becomes 43.
float shifted(float y) {
    return y + Settings::offsetY;
}

// Uses the director's dispatcher rather than a node's, so the button callbacks that call it need
// not capture the layer.
void dispatch(const char* eventName, void* data = nullptr) {
    ve::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName, data);
}

// The title: the first " N " of the string becomes the level; without one it shows unchanged.
std::string pausedTitle(unsigned level) {
    std::string title = UiParts::string("LevelPaused");
    // The spaces belong to the marker, so an N inside a word is not touched, and 3 is the marker's
    // length. At level 12 "Level N paused" becomes "Level 12 paused".
    const size_t marker = title.find(" N ");
    if (marker != std::string::npos) {
        title.replace(marker, 3, " " + std::to_string(level) + " ");
    }
    return title;
}

// Without an insects manager the screen behaves as in level mode; fill uses the answer to choose
// the energy flag and the insects limit.
bool levelMode() {
    const InsectsManager* insects = InsectsManager::getInstance();
    return insects == nullptr || insects->isLevelMode();
}

}  // namespace

UIPauseLayer* UIPauseLayer::create() {
    return ve::createAutoreleased<UIPauseLayer>();
}

bool UIPauseLayer::init() {
    if (!VelmoraUILayer::init()) {
        return false;
    }
    // The strings of the current language are read anew; nothing keeps the old manager.
    StringsManager::create();
    setName("pauseui: ");
    setAnchorPoint({0, 0});
    addChild(createScreenBlackout());
    title_ = UiParts::createText("", 14, Colors::YELLOW, Colors::DARK_GREEN, 1);
    title_->setPosition(100, shifted(0.87f * 320));
    addChild(title_);
    // The order of these calls matters: the indicators are placed under the calories value made by
    // buildFigures, and the energy mark beside the restart button made by buildButtons. Swapping
    // them would read null pointers.
    buildStars();
    buildFigures();
    buildIndicators();
    buildButtons();
    buildEnergyCostMark();
    energy_ = EnergyWidget::create();
    energy_->setAnchorPoint({0, 1});
    energy_->setPosition(100, 320 + 2 * Settings::offsetY - 10);
    addChild(energy_);
    ads_ = AdsButton::create();
    addChild(ads_);
    listen();
    // Starting hidden makes the first call that shows the screen count as an appearance, so that
    // fill runs. The base version is called directly because no figures exist yet.
    ve::Layer::setVisible(false);
    return true;
}

void UIPauseLayer::buildStars() {
    const float scale = screenSpriteScale();
    for (size_t i = 0; i < 3; ++i) {
        auto* star = ve::Node::create();
        // The stars stand 46 apart, at x = 54, 100 and 146.
        star->setPosition(0.27f * 200 + static_cast<float>(i) * 0.23f * 200, shifted(0.79f * 320));
        // The lit and unlit pictures share one place, and fill shows exactly one of them.
        litStars_[i] = UiParts::createSprite(Textures::STAR_ON, scale);
        unlitStars_[i] = UiParts::createSprite(Textures::STAR_OFF, scale);
        star->addChild(litStars_[i]);
        star->addChild(unlitStars_[i]);
        starTimes_[i] = UiParts::createText("-", 11, ve::Color4B::WHITE);
        starTimes_[i]->setAnchorPoint({0.5f, 0.7f});
        // The time hangs below the star: half the lit picture's shown height from the centre, and
        // 4 more.
        starTimes_[i]->setPosition(0, -shownHeight(*litStars_[i]) / 2 - 4);
        star->addChild(starTimes_[i]);
        addChild(star);
    }
}

void UIPauseLayer::buildFigures() {
    // The order of the keys fixes the meaning of the indexes: 0 is time, 1 score and 2 calories.
    // fill writes the values by these indexes and buildIndicators reads the height of index 2.
    const char* keys[] = {"Time", "Score", "Calories"};
    const float ys[] = {206, 189, 173};
    for (size_t i = 0; i < 3; ++i) {
        captions_[i] = UiParts::createText(UiParts::string(keys[i]) + ":", 14, ve::Color4B::WHITE,
                                           Colors::BLUE_DARK, 1);
        captions_[i]->setAnchorPoint({0, 0});
        captions_[i]->setPosition(18, shifted(ys[i]));
        addChild(captions_[i]);
        values_[i] = UiParts::createText("0", 13, ve::Color4B::WHITE, Colors::BLUE_DARK, 1);
        // Anchored on the right edge, so that longer numbers grow to the left and the column stays
        // aligned at x = 183.
        values_[i]->setAnchorPoint({1, 0});
        values_[i]->setPosition(183, shifted(ys[i]));
        addChild(values_[i]);
    }
}

void UIPauseLayer::buildIndicators() {
    const float scale = screenSpriteScale() * 0.55f;
    const float caloriesY = values_[2]->getPositionY();
    bonusesOn_ = UiParts::createButton(Textures::BONUSES_INDICATOR_ON);
    bonusesOff_ = UiParts::createButton(Textures::BONUSES_INDICATOR_OFF);
    // Both states get the same place and the same popup, as fill shows only one of them at a time.
    for (VelmoraButton* indicator : {bonusesOn_, bonusesOff_}) {
        indicator->setScale(scale);
        indicator->setAnchorPoint({0.5f, 1});
        indicator->setPosition(91.5f, caloriesY - 10);
        indicator->addOnTouchBeganEventListener(
            [] { UiParts::push(SplashInfoEnablePaidBonuses::create()); });
        addChild(indicator);
    }
    bonusesState_ = UiParts::createText(UiParts::string("Off"), 4.5f, ve::Color4B::WHITE,
                                        Colors::ACHIEVEMENT_GREY, 1);
    // The label's centre lies 2 above the middle of the indicator, whose top is at caloriesY - 10.
    // With caloriesY = 173 and a shown height of 20 that is 155.
    bonusesState_->setPosition(91.5f, caloriesY - 10 - shownHeight(*bonusesOn_) / 2 + 2);
    addChild(bonusesState_);

    insectsLevel_ = UiParts::createButton(Textures::INSECTS_INDICATOR_LEVEL);
    insectsLevel_->setScale(scale);
    insectsLevel_->setAnchorPoint({0, 1});
    insectsLevel_->setPosition(101, caloriesY - 6);
    insectsLevel_->addOnTouchBeganEventListener(
        [] { UiParts::push(SplashInfoMaxInsectsLevel::create()); });
    addChild(insectsLevel_);
    insectsLevelText_ = UiParts::createText("", 9, Colors::POPUP_YELLOW, Colors::POPUP_BROWN, 1);
    insectsLevelText_->setAnchorPoint({0.5f, 0});
    // Centred under the icon's middle, with its lower edge 3 above the icon's lower edge. The
    // icon's scale is set before this, since its shown size is measured here.
    insectsLevelText_->setPosition(101 + shownWidth(*insectsLevel_) / 2,
                                   caloriesY - 6 - shownHeight(*insectsLevel_) + 3);
    addChild(insectsLevelText_);
}

void UIPauseLayer::buildButtons() {
    // Each row names the member to fill by its address, so one loop can create, place, connect and
    // add the three buttons.
    struct Place {
        VelmoraButton** button;
        const char* picture;
        float x;
        float y;
        const char* event;
    };
    const Place places[] = {
        {&settings_, Textures::BUTTON_SETTINGS, 33, 140, Events::SETTINGS_BUTTON_PRESSED},
        {&achievements_, Textures::BUTTON_ACHIEVEMENTS, 33, 88,
         Events::ACHIEVEMENTS_BUTTON_PRESSED},
        {&collection_, Textures::BUTTON_COLLECTION, 170, 140, Events::COLLECTION_BUTTON_PRESSED},
    };
    for (const Place& place : places) {
        *place.button = UiParts::createButton(place.picture);
        (*place.button)->setPosition(place.x, shifted(place.y));
        // The pointer is copied out of the row because the table is local to this method, while
        // the callback runs long after it has returned.
        const char* event = place.event;
        (*place.button)->addOnTouchBeganEventListener([event] { dispatch(event); });
        addChild(*place.button);
    }
    shop_ = ShopButton::create();
    shop_->setPosition(170, shifted(88));
    shop_->addOnTouchBeganEventListener([] { dispatch(Events::SHOP_BUTTON_PRESSED); });
    addChild(shop_);

    exit_ = UiParts::createButton(Textures::BUTTON_EXIT);
    exit_->setPosition(32, shifted(23));
    exit_->addOnTouchBeganEventListener([] { UiParts::push(SplashConfirmExitLayer::create()); });
    addChild(exit_);

    // The resume button stands at the bottom edge of the design area, not shifted.
    resume_ = UiParts::createButton(Textures::BUTTON_PAUSE_ON);
    resume_->setScale(screenSpriteScale());
    resume_->setPosition(100, 16.5f);
    resume_->addOnTouchBeganEventListener([] { dispatch(Events::RESUME_BUTTON_PRESSED); });
    addChild(resume_);

    restart_ = UiParts::createButton(Textures::BUTTON_RESTART);
    restart_->setPosition(200 - 31, shifted(23));
    restart_->addOnTouchBeganEventListener([this] { restart(); });
    addChild(restart_);
}

// A small node of its own, so that fill can show or hide the "-1" and the drop together.
void UIPauseLayer::buildEnergyCostMark() {
    energyCost_ = ve::Node::create();
    energyCost_->setAnchorPoint({0.5f, 1});
    RText* cost = UiParts::createText("-1", 12, ve::Color4B::WHITE, Colors::WATER, 1);
    energyCost_->addChild(cost);
    ve::Sprite* drop = UiParts::createSprite(Textures::WATER_DROP, screenSpriteScale() * 0.9f);
    drop->setAnchorPoint({0, 0.5f});
    // The drop begins 5 before the text's right edge, so the two overlap slightly instead of
    // leaving a gap.
    drop->setPosition(shownWidth(*cost) / 2 - 5, 0);
    energyCost_->addChild(drop);
    // Set near the restart button's right edge: with the button at x = 169 and a shown width of 40
    // the mark is at 184.
    energyCost_->setPosition(restart_->getPositionX() + shownWidth(*restart_) / 2 - 5,
                             restart_->getPositionY() + 9);
    addChild(energyCost_);
}

void UIPauseLayer::listen() {
    events_.addCustomEventListener(kConfirmedRestart,
                                   [this](ve::EventCustom*) { onConfirmedRestart(); });
    events_.addCustomEventListener(kPlayAfter, [this](ve::EventCustom*) {
        // A hidden pause screen ignores the event, so it restarts nothing unless the player is
        // paused on this screen.
        if (isVisible()) {
            dispatch(Events::RESTART_BUTTON_PRESSED);
        }
    });
}

// The figures are used only when the screen appears; passing new ones while it is already visible
// changes nothing. The old state has to be read before the base call overwrites it.
void UIPauseLayer::setVisible(bool visible, unsigned calories, unsigned time, unsigned score) {
    const bool appearing = visible && !isVisible();
    ve::Layer::setVisible(visible);
    if (appearing) {
        fill(calories, time, score);
    }
}

void UIPauseLayer::fill(unsigned calories, unsigned time, unsigned score) {
    level_ = Cache::getCurrentLevel();
    const LevelData* level = Cache::getCurrentLevelDataConst();
    // Without data for the level a default record takes its place, so the lines below need no null
    // checks.
    const LevelData record = level != nullptr ? *level : LevelData{};
    title_->setString(pausedTitle(level_));
    const bool inLevelMode = levelMode();
    // Each mode has its own energy flag, and the cost mark follows the one for the mode being
    // played.
    energyCost_->setVisible(inLevelMode ? record.useEnergyLevelMode : record.useEnergySprintMode);

    const PlayerDataManager* player = PlayerDataManager::getInstance();
    const unsigned stars =
        player != nullptr ? player->getLevelProgressData(level_).recievedStars : 0;
    for (size_t i = 0; i < 3; ++i) {
        // Star i is lit from i + 1 stars on: with 2 stars the first two are lit (2 >= 1, 2 >= 2)
        // and the third is not (2 < 3). Without player data the count is 0 and all stay unlit.
        litStars_[i]->setVisible(stars >= i + 1);
        unlitStars_[i]->setVisible(stars < i + 1);
        const float starTime = record.stars[i].time;
        // A time of zero is shown as a dash, without the seconds sign.
        starTimes_[i]->setString(starTime == 0 ? "-"
                                               : StringManager::toString(starTime) + " " +
                                                     UiParts::string("SecondShort"));
    }
    values_[0]->setString(std::to_string(time));
    values_[1]->setString(std::to_string(score));
    values_[2]->setString(std::to_string(calories));

    // Both must hold: the player has bonuses switched on and the level has paid ones. The picture,
    // the word and the outline colour below all follow this one value.
    const bool bonusesOn = player != nullptr && player->isEnabledBonuses() && record.hasPaidBonuses;
    bonusesOn_->setVisible(bonusesOn);
    bonusesOff_->setVisible(!bonusesOn);
    bonusesState_->setString(UiParts::string(bonusesOn ? "On" : "Off"));
    bonusesState_->enableOutline(bonusesOn ? Colors::DARK_GREEN : Colors::ACHIEVEMENT_GREY, 0);
    // Reads as recommended grade / highest grade, such as "2/5", the second number depending on
    // the mode.
    insectsLevelText_->setString(std::to_string(record.recommendInsectsGrade) + "/" +
                                 std::to_string(inLevelMode ? record.maxInsectsGradeLevelMode
                                                            : record.maxInsectsGradeSprintMode));
}

void UIPauseLayer::setTouchEnabled(bool enabled) {
    for (VelmoraButton* button : {settings_, static_cast<VelmoraButton*>(shop_), achievements_,
                                  collection_, exit_, resume_, restart_}) {
        button->setTouchEnabled(enabled);
    }
    energy_->setTouchEnabled(enabled);
}

// The checks run from the hardest stop to the softest: a refused level ends the attempt, missing
// energy leads to the purchase popup, and only then is the player asked to confirm. No restart
// event is sent from here.
void UIPauseLayer::restart() {
    if (LevelStartCheck::refuses(level_)) {
        return;
    }
    if (LevelStartCheck::lacksEnergy(level_)) {
        UiParts::push(SplashBuyEnergyLayer::create(true));
        return;
    }
    UiParts::push(SplashConfirmRestartLayer::create());
}

// Continues after the confirmation. An offer postpones the restart until on_play_after arrives.
void UIPauseLayer::onConfirmedRestart() {
    switch (LevelStartCheck::offerBonuses(level_)) {
        // The offers answer with "on_play_after".
        case LevelStartCheck::Step::OfferBuyBonuses:
            UiParts::push(SplashOfferBuyBonuses::create());
            return;
        case LevelStartCheck::Step::OfferEnableBonuses:
            UiParts::push(SplashOfferEnableBonuses::create());
            return;
        // Refusal and energy were already tested in restart() before the confirmation, so these
        // steps go on exactly like Start.
        case LevelStartCheck::Step::Refused:
        case LevelStartCheck::Step::BuyEnergy:
        case LevelStartCheck::Step::Start:
            dispatch(Events::RESTART_BUTTON_PRESSED);
            return;
    }
}

// The index runs from 0 to 2 and is not checked. The answer is the state left by the last fill.
bool UIPauseLayer::isStarLit(size_t star) const {
    return litStars_[star]->isVisible();
}

bool UIPauseLayer::isBonusesIndicatorOn() const {
    return bonusesOn_->isVisible();
}
