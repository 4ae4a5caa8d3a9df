// The gameplay layer's making, its per-tick step, its touch and the listeners of a session.
#include "game/gameplay/session/HeadLayer.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/nodes/DrawNode.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/FormulaManager.h"
#include "game/data/GlobalZOrder.h"
#include "game/data/Settings.h"
#include "game/data/Textures.h"
#include "game/data/records/DebugLevelModeSettings.h"
#include "game/data/records/DebugSprintModeSettings.h"
#include "game/gameplay/BackgroundManager.h"
#include "game/gameplay/buffs/BuffSeams.h"
#include "game/gameplay/buffs/BuffsManager.h"
#include "game/gameplay/insects/InsectsManager.h"
#include "game/gameplay/plant/Plant.h"
#include "game/gameplay/plant/SatietyScale.h"
#include "game/gameplay/session/GameplayFactsReaders.h"
#include "game/gameplay/session/ScorerWidget.h"
#include "game/gameplay/session/SessionPlayerData.h"
#include "game/gameplay/session/TimerWidget.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui_base/VelmoraButton.h"

namespace {

// Names the formula variable that carries gameTime_. startGame resets the same variable through
// its own literal, so the two spellings must stay equal.
constexpr const char* GAME_TIME = "GameTime";
constexpr const char* PAUSE_BEFORE_START = "PAUSE_BEFORE_START";
// One above the order shared by the plant, the buffs layer and the red overlay, so the widgets and
// the pause button stay in front of them.
constexpr int WIDGETS_Z = Data::GlobalZOrder::HeadLayer::plant + 1;

}  // namespace

// Returns null when init fails, after releasing the half-built layer. On success the layer is
// autoreleased, so the caller must add it to a parent or retain it to keep it.
HeadLayer* HeadLayer::create() {
    auto* layer = new HeadLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Drops the callbacks that createSpawning put into BuffSeams. The background singleton is reset
// only while it is still the one this layer made, so a newer layer's background survives the late
// destruction of an older layer.
HeadLayer::~HeadLayer() {
    BuffSeams::reset();
    if (BackgroundManager::getInstance() == backgroundManager_) {
        BackgroundManager::resetInstance();
    }
}

// The order matters: the widgets come before the plant, which receives pointers to them, and the
// plant comes before the background and the spawning, which receive a pointer to it. A plant that
// cannot be made fails the whole layer.
bool HeadLayer::init() {
    if (!ve::Layer::init()) {
        return false;
    }
    popups_ = SessionPopups::unwired();
    GameplayFactsReaders::install();
    installTouchListener();
    gameTime_ = 0;
    pauseBeforeStart_ = false;
    // The loading stages may have made the formula variables already; others hold that instance.
    FormulaManager* formulas = FormulaManager::getInstance();
    if (formulas == nullptr) {
        formulas = FormulaManager::create();
    }
    formulas->addVariable(GAME_TIME, 0);
    createWidgets();
    if (!createPlant()) {
        return false;
    }
    splashHoldsSession_ = false;
    createBackground();
    createPauseButton();
    createSpawning();
    createRedOverlay();
    registerListeners();
    scheduleUpdate();
    return true;
}

// The custom listeners capture this and are not bound to the node, so they are removed by hand.
// levelUpReady_ is held apart from the list because prepareLevelUp adds it during a level-up and
// it removes itself when it fires.
void HeadLayer::onExit() {
    for (const auto& listener : listeners_) {
        getEventDispatcher()->removeEventListener(listener.get());
    }
    listeners_.clear();
    if (levelUpReady_) {
        getEventDispatcher()->removeEventListener(levelUpReady_.get());
        levelUpReady_ = nullptr;
    }
    ve::Layer::onExit();
}

// One listener, swallowing, on while a session runs: the layer's own touch handling.
void HeadLayer::installTouchListener() {
    touchListener_ = ve::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](ve::Touch* touch, ve::Event* event) {
        return onTouchBegan(touch, event);
    };
    touchListener_->setEnabled(false);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
}

// The score holder is a text of the main font: without the font the session plays on without it
// (the plant keeps the score, and the holder is hidden during play anyway).
void HeadLayer::createWidgets() {
    satietyScale_ = SatietyScale::create();
    scorerWidget_ = ScorerWidget::create();
    if (scorerWidget_ != nullptr) {
        scorerWidget_->setAnchorPoint({1, 0});
        scorerWidget_->setPosition(192, Settings::offsetY + 10);
    } else {
        ve::Log::error("session",
                       "the score widget cannot be made (is its font in the content?): "
                       "the session plays without it");
    }
    timerWidget_ = TimerWidget::create();
    timerWidget_->setAnchorPoint({0, 0});
    timerWidget_->setPosition(11, Settings::offsetY + 10);
    // The casts bring three unrelated widget types to one node pointer for the loop. A missing
    // scorer is skipped here, and the rest stay hidden until startGame shows them.
    for (ve::Node* widget :
         {static_cast<ve::Node*>(satietyScale_.get()), static_cast<ve::Node*>(scorerWidget_.get()),
          static_cast<ve::Node*>(timerWidget_.get())}) {
        if (widget != nullptr) {
            widget->setVisible(false);
            addChild(widget, WIDGETS_Z);
        }
    }
}

void HeadLayer::showScorer(bool visible) {
    if (scorerWidget_ != nullptr) {
        scorerWidget_->setVisible(visible);
    }
}

bool HeadLayer::createPlant() {
    plant_ = Plant::create(Cache::getPlantSettings("Plant1"));
    if (plant_ == nullptr) {
        ve::Log::error("session", "the plant Plant1 cannot be made");
        return false;
    }
    // The plant and the insects manager are both given the address of this one map, so they see
    // the same insects. The map must stay a member that lives as long as they use it.
    plant_->setInsects(&insects_);
    listen(Events::PLANT_FINISHED_DIE, [this](ve::EventCustom*) {
        // A death counts only while the session is being played. If the plant finishes dying
        // during PreparingLevelUp, for example, the level-up goes on and no game over starts.
        if (state_ == HeadLayerState::Playing) {
            prepareGameOver();
        }
    });
    listen(Events::PLANT_LEVEL_UP, [this](ve::EventCustom*) { prepareLevelUp(); });
    plant_->setTimerWidget(timerWidget_.get());
    plant_->setSatietyScale(satietyScale_.get());
    plant_->setScoreWidget(scorerWidget_.get());
    // Reads popups_ at the moment of the offer, so functions set later through setSessionPopups
    // take effect without touching the plant again.
    plant_->setReviveOffer([this](unsigned revivals) { popups_.pushReviveOffer(revivals); });
    plant_->setLocalZOrder(Data::GlobalZOrder::HeadLayer::plant);
    if (Settings::Debug && (DebugLevelModeSettings::drawPlantCollisionCircle ||
                            DebugSprintModeSettings::drawPlantCollisionCircle)) {
        plant_->setVisibleCollisionCircle(true);
    }
    addChild(plant_.get(), Data::GlobalZOrder::HeadLayer::plant);
    return true;
}

void HeadLayer::createBackground() {
    backgroundManager_ = BackgroundManager::create(this);
    backgroundManager_->setVisible(false);
    backgroundManager_->setPlant(plant_.get());
    addChild(backgroundManager_);
}

void HeadLayer::createPauseButton() {
    pauseButton_ = VelmoraButton::create(Textures::BUTTON_PAUSE, "", "",
                                         ve::ui::Widget::TextureResType::PLIST);
    pauseButton_->setPosition({100, 16.5f});
    // The button only announces the pause. state_ stays as it is until pauseGame is called.
    pauseButton_->addOnTouchBeganEventListener([this] { dispatch(Events::PAUSED_GAME_SESSION); });
    pauseButton_->setVisible(false);
    addChild(pauseButton_.get(), WIDGETS_Z);
}

void HeadLayer::createSpawning() {
    // An existing buffs manager is reused and pointed at this layer's plant; one is created only
    // when there is none.
    buffsManager_ = BuffsManager::getInstance();
    if (buffsManager_ == nullptr) {
        buffsManager_ = BuffsManager::create();
    }
    buffsManager_->setPlant(plant_.get());
    addChild(buffsManager_->getBuffsLayer(), Data::GlobalZOrder::HeadLayer::plant);
    insectsManager_ = std::make_unique<InsectsManager>();
    insectsManager_->setInsectsLayer(this);
    insectsManager_->setInsects(&insects_);
    insectsManager_->setPlant(plant_.get());
    insectsManager_->setBuffsManager(buffsManager_);
    insectsManager_->setBuffsRespawnSettings(Cache::getBuffsRespawnSettings());
    insectsManager_->setPlayerData(sessionPlayerData());
    // The two managers refer to each other, so this link can be made only after the insects
    // manager exists.
    buffsManager_->setInsectsManager(insectsManager_.get());
    // Both seams look their singleton up on each call instead of capturing it. A player or
    // background that is absent at that moment makes the call do nothing, and a replaced one is
    // picked up.
    BuffSeams::setBlockedNectar([](unsigned amount) {
        if (PlayerDataManager* player = PlayerDataManager::getInstance()) {
            player->addBlockedGameCurrency(amount);
        }
    });
    BuffSeams::setParallax([](const std::string& name) {
        if (BackgroundManager* background = BackgroundManager::getInstance()) {
            background->runParallax(name);
        }
    });
}

void HeadLayer::createRedOverlay() {
    redOverlay_ = ve::DrawNode::create();
    // The height adds offsetY twice, once for each end of the screen: a virtual height of 320 with
    // an offset of 20 gives a rectangle 360 high.
    redOverlay_->drawSolidRect(
        {0, 0},
        {Settings::VirtualScreenWidth, Settings::VirtualScreenHeight + 2 * Settings::offsetY},
        {1, 0, 0, 0.3f});
    redOverlay_->setAnchorPoint({0, 0});
    redOverlay_->setVisible(false);
    addChild(redOverlay_.get(), Data::GlobalZOrder::HeadLayer::plant);
}

void HeadLayer::registerListeners() {
    listen(Events::SLOW_MOTION_BEGAN, [this](ve::EventCustom* event) {
        slowMotionEnabled_ = true;
        // An event without data still turns slow motion on, with the factor that was set before,
        // which is 1 after the last slow motion ended.
        if (const auto* data = static_cast<Events::SlowMotionBeganData*>(event->getUserData())) {
            slowMotionFactor_ = data->value;
        }
    });
    listen(Events::SLOW_MOTION_ENDED, [this](ve::EventCustom*) {
        slowMotionEnabled_ = false;
        slowMotionFactor_ = 1;
    });
    // A splash freezes the layer only if someone has claimed the session for it by setting
    // splashHoldsSession_ beforehand, and only while the plant is shown. Other splashes leave the
    // game running.
    listen(Events::SPLASH_LAYER_APPEARED, [this](ve::EventCustom*) {
        if (plant_->isVisible() && splashHoldsSession_) {
            pauseRecursiveAllChildren(this);
        }
    });
    // Undoes what PRE_DIE did. Clearing the flag here also keeps the splash's later disappearance
    // from resuming the tree a second time.
    listen(Events::BOUGHT_REVIVAl, [this](ve::EventCustom*) {
        resumeRecursiveAllChildren(this);
        splashHoldsSession_ = false;
    });
    listen(Events::PRE_DIE, [this](ve::EventCustom*) {
        pauseRecursiveAllChildren(this);
        splashHoldsSession_ = true;
    });
    // Only notes the request. startGame, a closing splash or the end of buying bonuses carries it
    // out and clears it; until then onTouchBegan refuses touches.
    listen(PAUSE_BEFORE_START, [this](ve::EventCustom*) { pauseBeforeStart_ = true; });
    listen(Events::SPLASH_LAYER_DISAPPEARED,
           [this](ve::EventCustom*) { onSplashLayerDisappeared(); });
    state_ = HeadLayerState::Idle;
    listen(Events::BUYING_BONUSES_CHANGED_LEVEL_ENDED,
           [this](ve::EventCustom*) { onBuyingBonusesEnded(); });
    // A second reaction to the same event: onSplashLayerDisappeared releases a held session, while
    // this one finishes a game over that was left waiting under the upgrade offer.
    listen(Events::SPLASH_LAYER_DISAPPEARED,
           [this](ve::EventCustom*) { continueGameOverAfterPopups(); });
}

// Keeps a reference to each listener so that onExit can remove it. Names are not checked for
// duplicates, so one event may have several reactions.
void HeadLayer::listen(const char* eventName, std::function<void(ve::EventCustom*)> reaction) {
    listeners_.emplace_back(getEventDispatcher()->addCustomEventListener(eventName, reaction));
}

// Callers pass the address of a local object as data, so a listener must copy what it needs and
// not keep the pointer after the dispatch.
void HeadLayer::dispatch(const char* eventName, void* data) {
    getEventDispatcher()->dispatchCustomEvent(eventName, data);
}

// Each empty function is replaced by its unwired counterpart, so the rest of the layer can call
// through popups_ without checking. A new member of SessionPopups needs its own line here, or the
// function given for it is dropped.
void HeadLayer::setSessionPopups(SessionPopups popups) {
    const SessionPopups unwired = SessionPopups::unwired();
    const auto orUnwired = [](auto given, auto fallback) { return given ? given : fallback; };
    popups_.pushHandfulOffer = orUnwired(popups.pushHandfulOffer, unwired.pushHandfulOffer);
    popups_.pushTooltip = orUnwired(popups.pushTooltip, unwired.pushTooltip);
    popups_.pushUpgradeOffer = orUnwired(popups.pushUpgradeOffer, unwired.pushUpgradeOffer);
    popups_.pushReviveOffer = orUnwired(popups.pushReviveOffer, unwired.pushReviveOffer);
    popups_.getAmountSplashScreens =
        orUnwired(popups.getAmountSplashScreens, unwired.getAmountSplashScreens);
}

void HeadLayer::update(float dt) {
    if (state_ == HeadLayerState::Idle) {
        plant_->setVisibleBody(false);
        return;
    }
    // In the other states the game clock stands still, and neither insects nor buffs advance, even
    // if the layer itself is still ticking.
    if (state_ != HeadLayerState::Playing) {
        return;
    }
    // Scaled before anything uses it, so the clock, the insects and the buffs slow down together:
    // a 0.04 s tick with a factor of 0.5 advances all three by 0.02 s.
    if (slowMotionEnabled_) {
        dt *= slowMotionFactor_;
    }
    gameTime_ += dt;
    // The variable is set before the managers run, so a formula evaluated during their update sees
    // the time of this tick.
    FormulaManager::getInstance()->setVariableValue(GAME_TIME, gameTime_);
    insectsManager_->update(dt);
    buffsManager_->update(dt);
}

// Returning false leaves the touch to other listeners. Returning true claims it, and because the
// listener swallows touches, it goes no further.
bool HeadLayer::onTouchBegan(ve::Touch*, ve::Event*) {
    if (state_ != HeadLayerState::Playing || pauseBeforeStart_) {
        return false;
    }
    plant_->attack();
    return true;
}

// A bite during a running flash does not prolong it: the overlay goes 0.25 s after the first one.
// The timer belongs to the overlay, a child of this layer, so a recursive pause holds the flash as
// well.
void HeadLayer::drawRedness() {
    if (redOverlay_->isVisible()) {
        return;
    }
    redOverlay_->setVisible(true);
    redOverlay_->scheduleOnce([this](float) { redOverlay_->setVisible(false); }, 0.25f,
                              "hide_redness");
}

void HeadLayer::pauseRecursiveAllChildren(ve::Node* node) {
    node->pause();
    for (ve::Node* child : node->getChildren()) {
        pauseRecursiveAllChildren(child);
    }
}

// Wakes the whole subtree without regard to who paused it; no record is kept of nodes that were
// already paused before pauseRecursiveAllChildren ran.
void HeadLayer::resumeRecursiveAllChildren(ve::Node* node) {
    node->resume();
    for (ve::Node* child : node->getChildren()) {
        resumeRecursiveAllChildren(child);
    }
}

// Leaves the satiety scale on screen, since it is still wanted while a session ends; exitGame is
// what hides it.
void HeadLayer::hideBasicWidgets() {
    timerWidget_->setVisible(false);
    showScorer(false);
    pauseButton_->setVisible(false);
}

// The held session is resumed first and the requested pause applied after it; the other way round,
// the recursive resume would wake what pauseGame had just stopped. The hold is cleared even if the
// plant is hidden, so it cannot leak into a later splash.
void HeadLayer::onSplashLayerDisappeared() {
    if (plant_->isVisible() && splashHoldsSession_) {
        resumeRecursiveAllChildren(this);
    }
    splashHoldsSession_ = false;
    if (pauseBeforeStart_) {
        pauseGame();
        dispatch(Events::PAUSED_GAME_SESSION);
        pauseBeforeStart_ = false;
    }
}

// Resuming everything and then calling pauseGame turns a recursive freeze into an ordinary pause,
// which resumeGame can end. The start request is cleared so that the next closing splash does not
// pause again.
void HeadLayer::onBuyingBonusesEnded() {
    resumeRecursiveAllChildren(this);
    pauseButton_->setVisible(false);
    pauseGame();
    pauseBeforeStart_ = false;
    dispatch(Events::PAUSED_GAME_SESSION);
    if (PlayerDataManager* player = PlayerDataManager::getInstance()) {
        player->enableBonuses();
    }
}
