/*
 * Shows the player's energy with a water drop and, while it is not full, the time to the next
 * unit. init builds the parts and schedules update, which on each frame places the drops beside
 * the label and then copies the player's state into the texts. Two drop sprites share one place,
 * and the one that is visible also records whether the energy was full on the last update. A touch
 * while energy is missing opens the pop-up that sells it.
 */
#include "game/ui/widgets/EnergyWidget.h"

#include "engine/base/Create.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Sprite.h"
#include "game/data/Colors.h"
#include "game/data/StringManager.h"
#include "game/data/Textures.h"
#include "game/gameplay/FrameSprite.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/popups/SplashBuyEnergyLayer.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui_base/RText.h"

namespace {
constexpr const char* kFont = "fonts/main_font.ttf";
constexpr ve::Color4B kWhite{255, 255, 255, 255};

// Appended to a leading zero rather than the zero put before the number: GCC's release build
// reports a false overlap (-Wrestrict) in the other form.
std::string withLeadingZero(bool zero, unsigned value) {
    std::string text = zero ? "0" : "";
    text += StringManager::toString(value);
    return text;
}
}  // namespace

EnergyWidget* EnergyWidget::create() {
    return ve::createAutoreleased<EnergyWidget>();
}

bool EnergyWidget::init() {
    energyLabel_ = RText::create("6/10", 14, kFont);
    energyLabel_->setTextColor(kWhite);
    energyLabel_->enableOutline(Colors::WATER, 1);
    addChild(energyLabel_);

    drop_ = createFrameSprite(Textures::WATER_DROP);
    risingDrop_ = createFrameSprite(Textures::WATER_DROP_UP);
    for (ve::Sprite* drop : {drop_, risingDrop_}) {
        drop->setScale(screenSpriteScale());
        drop->setAnchorPoint({0, 0.5f});
        addChild(drop);
    }
    placeDrops();
    // Without player data the energy counts as full, so the widget starts with the plain drop and
    // takes no touches.
    const bool full = isWaterFull();
    drop_->setVisible(full);
    risingDrop_->setVisible(!full);
    touchEnabled_ = !full;

    timerLabel_ = RText::create("22:40", 8, kFont);
    timerLabel_->setTextColor(kWhite);
    timerLabel_->enableOutline(Colors::BLUE_DARK, 1);
    timerLabel_->setAnchorPoint({0.5f, 1});
    timerLabel_->setPosition(energyLabel_->getPositionX(),
                             energyLabel_->getPositionY() - shownHeight(*energyLabel_) / 2 - 4);
    addChild(timerLabel_);

    auto* touch = ve::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](ve::Touch* touch, ve::Event*) { return onTouchBegan(touch); };
    // Binding the listener to this node makes touch order follow the drawing order and ends the
    // listener with the node.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
    scheduleUpdate();
    return true;
}

std::string EnergyWidget::timerText(unsigned seconds) {
    const unsigned remainder = seconds % 60;
    // Minutes get a zero up to 599 seconds, the last value below ten minutes: 599 gives "09:59",
    // 600 gives "10:00" and 65 gives "01:05". Hours are not split off, so 6000 gives "100:00".
    return withLeadingZero(seconds <= 599, seconds / 60) + ":" +
           withLeadingZero(remainder <= 9, remainder);
}

bool EnergyWidget::isWaterFull() const {
    const PlayerDataManager* player = PlayerDataManager::getInstance();
    return player == nullptr || player->getEnergy() >= player->getMaxEnergy();
}

bool EnergyWidget::onTouchBegan(ve::Touch* touch) {
    // touchEnabled_ dates from the last update, so the energy is read again in case it has filled
    // up since then.
    if (!touchEnabled_ || isWaterFull()) {
        return false;
    }
    // The drop's shown width counts the resolution factor like its picture does.
    const float width = shownWidth(*energyLabel_) + shownWidth(*drop_);
    const float height = shownHeight(*energyLabel_);
    // The touch is brought into the widget's own space, where the area is centred on the origin; a
    // touch on its edge still counts.
    const ve::Vec2 point = convertToNodeSpace(touch->getLocation());
    if (point.x < -width / 2 || point.x > width / 2 || point.y < -height / 2 ||
        point.y > height / 2) {
        return false;
    }
    if (SplashLayersManager* stack = SplashLayersManager::getInstance()) {
        stack->pushLayer(SplashBuyEnergyLayer::create(false));
    }
    // The touch is claimed, and so swallowed, even when there is no layer stack to open the pop-up
    // on.
    return true;
}

void EnergyWidget::placeDrops() {
    const float labelRight = energyLabel_->getPositionX() + shownWidth(*energyLabel_) / 2;
    for (ve::Sprite* drop : {drop_, risingDrop_}) {
        // Done again on every frame because the label is centred and its width changes with the
        // text, as from "9/10" to "10/10". Both drops are moved so that either can be shown in the
        // right place.
        drop->setPosition(labelRight - 5, energyLabel_->getPositionY() - 2);
    }
}

void EnergyWidget::update(float) {
    placeDrops();
    followWater();
}

void EnergyWidget::followWater() {
    const PlayerDataManager* player = PlayerDataManager::getInstance();
    if (player == nullptr) {
        return;
    }
    const bool full = player->getEnergy() >= player->getMaxEnergy();
    // The drops and touchEnabled_ change only when the state flips; risingDrop_ being visible
    // stands for "not full" until then.
    if (full && risingDrop_->isVisible()) {
        risingDrop_->setVisible(false);
        drop_->setVisible(true);
        touchEnabled_ = false;
    } else if (!full && !risingDrop_->isVisible()) {
        risingDrop_->setVisible(true);
        drop_->setVisible(false);
        touchEnabled_ = true;
    }
    showText(*energyLabel_, StringManager::toString(player->getEnergy()) + "/" +
                                StringManager::toString(player->getMaxEnergy()));
    // The timer's text is refreshed only while it is visible; at full energy the old text stays
    // hidden.
    timerLabel_->setVisible(!full);
    if (!full) {
        showText(*timerLabel_, timerText(player->getEnergyRemainingTime()));
    }
}

void EnergyWidget::setGlobalZOrder(float globalZOrder) {
    // The children receive the order one by one, so that the whole widget is raised together. It
    // needs the parts that init creates, so call it after init.
    ve::Node::setGlobalZOrder(globalZOrder);
    energyLabel_->setGlobalZOrder(globalZOrder);
    drop_->setGlobalZOrder(globalZOrder);
    risingDrop_->setGlobalZOrder(globalZOrder);
    timerLabel_->setGlobalZOrder(globalZOrder);
}
