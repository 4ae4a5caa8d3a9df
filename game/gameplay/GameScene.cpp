/*
 * Holds the game's screens in one layer and decides which of them are seen, touched and
 * accompanied by music. Button and session events reach handlers that first check the current
 * state or the event's data where that matters, then drive the gameplay screen and switch state. A
 * switch applies one row of kSwitches. One step of history is kept in previousState_, so the way
 * back from a screen also leans on sessionRunning_ and sessionPaused_, which each handler that
 * starts, pauses or ends a session must keep true. A screen that could not be made leaves an empty
 * slot, and its switches pass over it.
 */
#include "game/gameplay/GameScene.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RunningSceneChild.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/gameplay/plant/Plant.h"
#include "game/gameplay/session/GameSessionStatistics.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui_base/AudioActionsManager.h"

namespace {

constexpr const char* kTag = "GameScene";
constexpr float kMusicStartFade = 0.5f;
constexpr float kMusicFade = 1.0f;

}  // namespace

// GameScene becomes a child of a plain scene, and that outer scene is what the caller gets. Null
// when either of the two could not be made.
ve::Scene* GameScene::createScene(const ScreenFactories& screens) {
    ve::Scene* scene = ve::Scene::create();
    GameScene* root = create(screens);
    if (scene == nullptr || root == nullptr) {
        return nullptr;
    }
    scene->addChild(root);
    return scene;
}

GameScene* GameScene::create(const ScreenFactories& screens) {
    auto* scene = new GameScene();
    if (!scene->init(screens)) {
        // Deleted by hand, which is right only before autorelease: once in the pool, the scene
        // would be released a second time.
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

GameScene* GameScene::findInRunningScene() {
    return ve::findRunningSceneChild<GameScene>();
}

const char* GameScene::stateName(State state) {
    switch (state) {
        case State::Home:
            return "Home";
        case State::Shop:
            return "Shop";
        case State::Map:
            return "Map";
        case State::Collection:
            return "Collection";
        case State::Achievements:
            return "Achievements";
        case State::Gameplay:
            return "Gameplay";
        case State::Pause:
            return "Pause";
        case State::GameOver:
            return "GameOver";
        case State::LevelUp:
            return "LevelUp";
        case State::Settings:
            return "Settings";
        case State::Energy:
            return "Energy";
    }
    // Reached by a value outside the enum. The switch has no default, so a compiler can warn when
    // a new state gets no name.
    return "Unknown";
}

// The handlers capture this, so the listeners must leave the dispatcher with the scene.
GameScene::~GameScene() {
    auto* dispatcher = ve::Director::getInstance()->getEventDispatcher();
    for (const auto& listener : listeners_) {
        dispatcher->removeEventListener(listener.get());
    }
}

// The order matters: the screens exist before the listeners that use them, and the music before
// the first switch, which asks for it.
bool GameScene::init(const ScreenFactories& screens) {
    if (!ve::Scene::init()) {
        return false;
    }
    screensLayer_ = ve::Layer::create();
    addChild(screensLayer_);

    // The order of these calls is the order in the layer, with gameplay first and the other
    // screens after it.
    screens_.gameplay = createScreen(screens.gameplay, "gameplay");
    screens_.home = createScreen(screens.home, "home");
    screens_.map = createScreen(screens.map, "map");
    screens_.achievements = createScreen(screens.achievements, "achievements");
    screens_.levelStart = createScreen(screens.levelStart, "level start");
    screens_.shop = createScreen(screens.shop, "shop");
    screens_.settings = createScreen(screens.settings, "settings");
    screens_.developer = createScreen(screens.developer, "developer");
    screens_.levelUp = createScreen(screens.levelUp, "level results");
    screens_.collection = createScreen(screens.collection, "collection");
    screens_.pause = createScreen(screens.pause, "pause");
    // createScreen has hidden the node; this also tells the pause screen itself that it is hidden,
    // with zero figures.
    hidePause();
    screens_.gameOver = createScreen(screens.gameOver, "game over");

    registerListeners();
    // Stores the music id that the switch to Home needs to play it.
    startBackgroundMusic();
    toHomeLayer();

    // Added after the screens and kept in no slot, so no switch hides them.
    addLayer(screens.dialogs, "dialogs");
    addLayer(screens.popups, "pop-up stack");

    // May be null; update tests for it on each tick.
    playerDataManager_ = PlayerDataManager::getInstance();
    scheduleUpdate();
    return true;
}

template <class Role>
ScreenSlot<Role> GameScene::createScreen(const ScreenFactory<Role>& factory, const char* role) {
    // An unset factory and one that returns an empty slot end alike: a warning and an empty slot,
    // and the game goes on without that screen.
    ScreenSlot<Role> slot = factory ? factory() : ScreenSlot<Role>{};
    if (!slot) {
        ve::Log::warning(kTag, "No %s screen: switches to it do nothing", role);
        return {};
    }
    // Each screen starts hidden and waits for a switch to show it.
    slot.node->setVisible(false);
    screensLayer_->addChild(slot.node);
    return slot;
}

// Unlike a screen, the layer is not hidden and no pointer to it is kept.
void GameScene::addLayer(const std::function<ve::Node*()>& factory, const char* role) {
    ve::Node* layer = factory ? factory() : nullptr;
    if (layer == nullptr) {
        ve::Log::warning(kTag, "No %s layer", role);
        return;
    }
    screensLayer_->addChild(layer);
}

// Keeps the listener so that the destructor can remove it; a handler registered another way would
// outlive the scene.
void GameScene::listen(const char* eventName, std::function<void(ve::EventCustom*)> handler) {
    listeners_.emplace_back(
        getEventDispatcher()->addCustomEventListener(eventName, std::move(handler)));
}

void GameScene::registerListeners() {
    listen(Events::PLAY_GAME_BUTTON_PRESSED, [this](ve::EventCustom*) { toMapLayer(); });
    listen(Events::SHOP_BUTTON_PRESSED, [this](ve::EventCustom*) { toShopLayer(); });
    listen(Events::BUY_BONUSES_FOR_LEVEL,
           [this](ve::EventCustom* event) { toShopForNextLevel(event); });
    listen(Events::BUY_BONUSES_CHANGED_LEVEL,
           [this](ve::EventCustom*) { toShopForChangedLevel(); });
    // Hides the shop without a switch: the state and the history stay as they were.
    listen(Events::BUYING_BONUSES_CHANGED_LEVEL_ENDED,
           [this](ve::EventCustom*) { show(screens_.shop.node, false); });
    listen(Events::ACHIEVEMENTS_BUTTON_PRESSED,
           [this](ve::EventCustom*) { toAchievementsLayer(); });
    listen(Events::COLLECTION_BUTTON_PRESSED, [this](ve::EventCustom*) { toCollectionLayer(); });
    listen(Events::ENERGY_WIDGET_PRESSED, [this](ve::EventCustom*) { toEnergyLayer(); });
    listen(Events::RESTART_BUTTON_PRESSED, [this](ve::EventCustom*) { restartGameplay(); });
    listen(Events::PLAY_NEXT_LEVEL, [this](ve::EventCustom*) { playNextLevel(); });
    listen(Events::RESUME_BUTTON_PRESSED, [this](ve::EventCustom*) { resumeGameplay(); });
    listen(Events::SETTINGS_BUTTON_PRESSED, [this](ve::EventCustom*) { toSettingsLayer(); });
    listen(Events::EXIT_TO_HOME_BUTTON_PRESSED, [this](ve::EventCustom*) { exitToHome(); });
    listen(Events::EXIT_TO_MAP_BUTTON_PRESSED, [this](ve::EventCustom*) { exitToMap(); });
    listen(Events::SHOW_LEVEL_BUTTON_PRESSED, [this](ve::EventCustom* event) { showLevel(event); });
    listen(Events::RETURN_BUTTON_PRESSED, [this](ve::EventCustom*) { returnToLastScene(); });
    listen(Events::GAME_OVER, [this](ve::EventCustom*) { gameover(); });
    listen(Events::PAUSE_BUTTON_PRESSED, [this](ve::EventCustom*) { pauseGameplay(); });
    listen(Events::PLAY_LEVEL_BUTTON_PRESSED, [this](ve::EventCustom* event) { playLevel(event); });
    // The session's own pause event ends in the same handler as the pause button.
    listen(Events::PAUSED_GAME_SESSION, [this](ve::EventCustom*) { pauseGameplay(); });
    listen(Events::LEVEL_UP, [this](ve::EventCustom*) { levelUp(); });
}

void GameScene::startBackgroundMusic() {
    AudioActionsManager* audio = AudioActionsManager::getInstance();
    if (audio == nullptr) {
        ve::Log::warning(kTag, "No music fader: the background music stays off");
        return;
    }
    // A negative id means that no music plays, and the two methods that play and pause it then do
    // nothing.
    backgroundMusicId_ = audio->fadeIn(
        "Sounds/" + Cache::getOtherSettings().backgroundMusicFileName, true, kMusicStartFade);
}

void GameScene::update(float dt) {
    if (playerDataManager_ != nullptr) {
        playerDataManager_->update(dt);
    }
}

void GameScene::rewardPlayer(const char* placementId) {
    // The null test comes first because strcmp must not be given null. Any other placement is
    // ignored without a log line.
    if (placementId != nullptr && std::strcmp(placementId, kRewardedPlacement) == 0) {
        getEventDispatcher()->dispatchCustomEvent(Events::ADS_WATCHED);
    }
}

// Remembers one step only: after Home, Shop and Settings the previous state is Shop, and Home is
// forgotten. Entering the same state twice makes both fields equal.
void GameScene::changeState(State state) {
    previousState_ = currentState_;
    currentState_ = state;
}

void GameScene::playBackgroundMusic() {
    AudioActionsManager* audio = AudioActionsManager::getInstance();
    if (audio == nullptr || backgroundMusicId_ < 0) {
        return;
    }
    const auto id = static_cast<unsigned>(backgroundMusicId_);
    // A fade-out still under way is dropped first, or it would go on working against the fade-in
    // below. The track is resumed before it is faded in, as it may have been paused.
    audio->disableFadeOut(id);
    ve::AudioEngine::resume(backgroundMusicId_);
    audio->fadeIn(id, kMusicFade);
}

void GameScene::pauseBackgroundMusic() {
    AudioActionsManager* audio = AudioActionsManager::getInstance();
    if (audio == nullptr || backgroundMusicId_ < 0) {
        return;
    }
    const auto id = static_cast<unsigned>(backgroundMusicId_);
    // The mirror of playBackgroundMusic: the fade-in is dropped before the fade-out starts, so the
    // two do not pull at the volume together.
    audio->disableFadeIn(id);
    audio->fadeOut(id, kMusicFade, false);
}

// Null is accepted, so callers can pass the node of an empty slot.
void GameScene::show(ve::Node* screen, bool visible) {
    if (screen != nullptr) {
        screen->setVisible(visible);
    }
}

void GameScene::hidePause() {
    if (screens_.pause) {
        screens_.pause.role->setVisible(false, 0, 0, 0);
    }
}

// Null is accepted here too, which lets callers name a screen without testing its slot.
void GameScene::setTouch(TouchScreen* screen, bool enabled) {
    if (screen != nullptr) {
        screen->setTouchEnabled(enabled);
    }
}

// The rows that use this do not hide the map, so it stays in place beneath the new screen and must
// not take touches. It reads previousState_ and therefore has to run after changeState. Showing
// the map again turns its touch back on.
void GameScene::coverMapFromPreviousState() {
    if (previousState_ == State::Map) {
        setTouch(screens_.map.role, false);
    }
}

// The Energy row hides nothing, so the screens that can lie under it lose their touch instead, and
// get it back when returnToLastScene leaves that state.
void GameScene::setTouchUnderEnergyLayer(bool enabled) {
    setTouch(screens_.map.role, enabled);
    setTouch(screens_.home.role, enabled);
    setTouch(screens_.pause.role, enabled);
    setTouch(screens_.levelStart.role, enabled);
    setTouch(screens_.levelUp.role, enabled);
    setTouch(screens_.gameOver.role, enabled);
}

bool GameScene::levelOneIs(int state) const {
    const PlayerDataManager* player = PlayerDataManager::getInstance();
    // Without player data the answer is false for every state, so callers that ask for Completed
    // fall back to the home screen.
    return player != nullptr && player->getLevelState(1) == state;
}

// Finds the screen that returnToLastScene has to hide. The session states and Energy give null,
// which show accepts.
ve::Node* GameScene::screenOf(State state) const {
    switch (state) {
        case State::Home:
            return screens_.home.node;
        case State::Shop:
            return screens_.shop.node;
        case State::Map:
            return screens_.map.node;
        case State::Collection:
            return screens_.collection.node;
        case State::Achievements:
            return screens_.achievements.node;
        case State::Settings:
            return screens_.settings.node;
        default:
            return nullptr;
    }
}

// The states from which leaving must also end the session. A shop or settings screen opened over a
// paused session does not count.
bool GameScene::isSessionState(State state) const {
    return state == State::Gameplay || state == State::Pause || state == State::GameOver ||
           state == State::LevelUp;
}

// Each switch in its order: the state, the screens shown, the screens hidden, what else it does,
// then the music.
const GameScene::Switch GameScene::kSwitches[] = {
    {State::Home,
     {Screen::Home, Screen::Gameplay},
     {Screen::Developer, Screen::LevelUp, Screen::Shop, Screen::Map, Screen::Pause,
      Screen::GameOver, Screen::Collection, Screen::Settings, Screen::Achievements},
     nullptr,
     Music::Play},
    {State::Map,
     {Screen::Map},
     {Screen::Gameplay, Screen::Home, Screen::GameOver, Screen::Pause, Screen::Achievements,
      Screen::Collection, Screen::Shop, Screen::Settings, Screen::LevelUp, Screen::LevelStart},
     nullptr,
     Music::Play},
    {State::Shop,
     {Screen::Shop},
     {Screen::Home, Screen::Pause, Screen::GameOver, Screen::LevelUp},
     &GameScene::coverMapFromPreviousState,
     Music::Play},
    {State::Collection,
     {Screen::Collection},
     {Screen::GameOver, Screen::Home, Screen::Pause, Screen::LevelUp},
     &GameScene::coverMapFromPreviousState,
     Music::Play},
    {State::Achievements,
     {Screen::Achievements},
     {Screen::Home, Screen::Pause, Screen::GameOver, Screen::LevelUp},
     &GameScene::coverMapFromPreviousState,
     Music::Play},
    {State::Settings,
     {Screen::Settings},
     {Screen::GameOver, Screen::Pause, Screen::LevelUp, Screen::Home},
     &GameScene::prepareSettings,
     Music::Play},
    {State::Gameplay,
     {Screen::Gameplay},
     {Screen::Home, Screen::GameOver, Screen::Pause, Screen::Map, Screen::Shop, Screen::LevelStart,
      Screen::Collection, Screen::LevelUp},
     nullptr,
     Music::Pause},
    {State::Pause,
     {Screen::Pause},
     {Screen::Settings, Screen::Collection, Screen::Shop, Screen::Achievements},
     nullptr,
     Music::Play},
    {State::GameOver,
     {Screen::GameOver},
     {Screen::Collection, Screen::Pause, Screen::Achievements, Screen::Shop, Screen::Settings},
     nullptr,
     Music::Play},
    {State::LevelUp,
     {Screen::LevelUp},
     {Screen::Collection, Screen::Pause, Screen::Achievements, Screen::Shop, Screen::Settings},
     nullptr,
     Music::Play},
    {State::Energy, {}, {}, &GameScene::coverScreensUnderEnergyLayer, Music::Keep},
};

// Applies one row of kSwitches. From Map to Shop, for example, the shop is shown and Home, Pause,
// GameOver and LevelUp are hidden; the map is not in that list, so it stays visible with its touch
// off, and the music plays.
void GameScene::switchTo(State state) {
    // Each State needs its row in the table, since the result is used without a test for the end.
    const auto row = std::find_if(std::begin(kSwitches), std::end(kSwitches),
                                  [state](const Switch& entry) { return entry.state == state; });
    // Comes first because the row's extra step reads previousState_ to learn where the player came
    // from.
    changeState(state);
    for (Screen screen : row->shows) {
        setScreenVisible(screen, true);
    }
    for (Screen screen : row->hides) {
        setScreenVisible(screen, false);
    }
    if (row->other != nullptr) {
        (this->*row->other)();
    }
    // Music::Keep matches neither branch and leaves the music as it is.
    if (row->music == Music::Play) {
        playBackgroundMusic();
    } else if (row->music == Music::Pause) {
        pauseBackgroundMusic();
    }
}

ve::Node* GameScene::node(Screen screen) const {
    switch (screen) {
        case Screen::Gameplay:
            return screens_.gameplay.node;
        case Screen::Home:
            return screens_.home.node;
        case Screen::Map:
            return screens_.map.node;
        case Screen::Achievements:
            return screens_.achievements.node;
        case Screen::LevelStart:
            return screens_.levelStart.node;
        case Screen::Shop:
            return screens_.shop.node;
        case Screen::Settings:
            return screens_.settings.node;
        case Screen::Developer:
            return screens_.developer.node;
        case Screen::LevelUp:
            return screens_.levelUp.node;
        case Screen::Collection:
            return screens_.collection.node;
        case Screen::Pause:
            return screens_.pause.node;
        case Screen::GameOver:
            return screens_.gameOver.node;
    }
    return nullptr;
}

void GameScene::setScreenVisible(Screen screen, bool visible) {
    // The pause screen is shown and hidden through its role, which also takes the session's
    // figures, not through its node.
    if (screen == Screen::Pause) {
        visible ? showPause() : hidePause();
        return;
    }
    show(node(screen), visible);
    // Undoes what a covering screen did: the shop, the level start and others switch the map's
    // touch off and leave it so.
    if (screen == Screen::Map && visible) {
        setTouch(screens_.map.role, true);
    }
}

void GameScene::prepareSettings() {
    if (screens_.settings) {
        // Resetting progress is offered only when the settings were opened from Home; from
        // anywhere else the button is disabled.
        if (previousState_ == State::Home) {
            screens_.settings.role->enableResetProgressButton();
        } else {
            screens_.settings.role->disableResetProgresButton();
        }
    }
    coverMapFromPreviousState();
}

// The table calls its extra step without arguments, so this wrapper supplies the false.
void GameScene::coverScreensUnderEnergyLayer() {
    setTouchUnderEnergyLayer(false);
}

// The pause screen shows the running session's figures.
void GameScene::showPause() {
    if (!screens_.pause) {
        return;
    }
    // A figure stays 0 when its source is absent: the calories come from the statistics, the time
    // and the score from the plant.
    unsigned calories = 0;
    unsigned time = 0;
    unsigned score = 0;
    if (screens_.gameplay) {
        if (const GameSessionStatistics* statistics =
                screens_.gameplay.role->getGameSessionStatistics()) {
            calories = statistics->getCalories();
        }
        if (const Plant* plant = screens_.gameplay.role->getPlant()) {
            // Whole seconds passed, rounded down: 61.9 is shown as 61.
            time = static_cast<unsigned>(std::floor(plant->getTime()));
            score = plant->getScores();
        }
    }
    screens_.pause.role->setVisible(true, calories, time, score);
}

void GameScene::toHomeLayer() {
    switchTo(State::Home);
}

// While level 1 is still the current level there is no map to choose from: the session of level 1
// starts at once, as a first play and not a replay. Any other state of level 1, or no player data,
// opens the map.
void GameScene::toMapLayer() {
    if (levelOneIs(LevelProgressData::Current)) {
        toGameplayLayer();
        if (screens_.gameplay) {
            screens_.gameplay.role->startNewGameSession(1, false);
            sessionRunning_ = true;
            sessionPaused_ = false;
        }
        return;
    }
    switchTo(State::Map);
}

void GameScene::toShopLayer() {
    switchTo(State::Shop);
}

void GameScene::toCollectionLayer() {
    switchTo(State::Collection);
}

void GameScene::toAchievementsLayer() {
    switchTo(State::Achievements);
}

void GameScene::toSettingsLayer() {
    switchTo(State::Settings);
}

void GameScene::toGameplayLayer() {
    switchTo(State::Gameplay);
}

void GameScene::toPauseLayer() {
    switchTo(State::Pause);
}

void GameScene::toGameOverLayer() {
    switchTo(State::GameOver);
}

void GameScene::toLevelUpLayer() {
    switchTo(State::LevelUp);
}

void GameScene::toEnergyLayer() {
    switchTo(State::Energy);
}

void GameScene::toShopForNextLevel(ve::EventCustom* event) {
    // The user data is an untyped pointer, so whoever sends this event must attach exactly this
    // type; null is logged and ignored. The same holds for showLevel and playLevel.
    const auto* data = static_cast<const Events::BuyBonusesForLevelData*>(event->getUserData());
    if (data == nullptr) {
        ve::Log::warning(kTag, "\"%s\" without its level: ignored", Events::BUY_BONUSES_FOR_LEVEL);
        return;
    }
    if (screens_.shop) {
        // Told before the shop is shown which level is to follow the purchase.
        screens_.shop.role->enablePlayLevelAfter(data->level, data->replay);
    }
    toShopLayer();
}

void GameScene::toShopForChangedLevel() {
    if (screens_.shop) {
        screens_.shop.role->enableBuyingForChangedLevel();
    }
    toShopLayer();
}

void GameScene::showSessionEnd(ScreenSlot<SessionEndScreen>& screen) {
    if (!screen || !screens_.gameplay) {
        return;
    }
    // Touch may still be off from replayDisappearing, which disables it when the player leaves
    // this screen for a new session.
    screen.role->setTouchEnabled(true);
    screen.role->Appear(screens_.gameplay.role->getGameSessionStatistics());
}

// Lets a session's end screen play its exit over the new session. It has to run after
// toGameplayLayer, whose row hides both end screens: the node is made visible again here, with its
// touch off so that it takes no presses meant for the game. From Pause there is nothing to replay.
void GameScene::replayDisappearing(State from) {
    ScreenSlot<SessionEndScreen>* screen = nullptr;
    if (from == State::GameOver) {
        screen = &screens_.gameOver;
    } else if (from == State::LevelUp) {
        screen = &screens_.levelUp;
    }
    if (screen == nullptr || !*screen) {
        return;
    }
    screen->role->Disappear();
    screen->node->setVisible(true);
    screen->role->setTouchEnabled(false);
}

void GameScene::restartGameplay() {
    // Read before the switch, which overwrites currentState_; replayDisappearing needs to know
    // which screen was left.
    const State remembered = currentState_;
    if (remembered != State::LevelUp && remembered != State::GameOver &&
        remembered != State::Pause) {
        ve::Log::warning(kTag, "\"%s\" on the %s screen: ignored", Events::RESTART_BUTTON_PRESSED,
                         stateName(remembered));
        return;
    }
    if (screens_.gameplay) {
        screens_.gameplay.role->restartGame(false);
        sessionRunning_ = true;
        sessionPaused_ = false;
    }
    // The session is restarted before the switch, and the old end screen is brought back after it.
    toGameplayLayer();
    replayDisappearing(remembered);
}

void GameScene::playNextLevel() {
    const State remembered = currentState_;
    if (remembered != State::LevelUp && remembered != State::GameOver) {
        ve::Log::warning(kTag, "\"%s\" on the %s screen: ignored", Events::PLAY_NEXT_LEVEL,
                         stateName(remembered));
        return;
    }
    if (screens_.gameplay) {
        // When the gameplay screen declines, the player stays on the end screen: no flag, state or
        // screen has changed yet.
        if (!screens_.gameplay.role->playNextLevel()) {
            return;
        }
        sessionRunning_ = true;
        sessionPaused_ = false;
    }
    toGameplayLayer();
    replayDisappearing(remembered);
}

// Only the paused flag changes, as the session has been running all along.
void GameScene::resumeGameplay() {
    if (screens_.gameplay) {
        screens_.gameplay.role->resumeGame();
        sessionPaused_ = false;
    }
    toGameplayLayer();
}

// Ends the session for the gameplay screen and for the flags. sessionPaused_ may keep its old
// value: it is read only together with sessionRunning_, and each start sets it again.
void GameScene::exitSession(bool creditBonusNectar) {
    if (screens_.gameplay) {
        screens_.gameplay.role->exitGame(creditBonusNectar);
    }
    sessionRunning_ = false;
}

// Outside a session this is a plain change of screen, and no exit is sent to the gameplay screen.
void GameScene::exitToHome() {
    if (isSessionState(currentState_)) {
        exitSession(false);
    }
    toHomeLayer();
}

void GameScene::exitToMap() {
    if (isSessionState(currentState_)) {
        // Bonus nectar is credited when a session is left from play or pause, but not from
        // GameOver or LevelUp. The state must be read here, before a switch changes it.
        exitSession(currentState_ == State::Gameplay || currentState_ == State::Pause);
        // With level 1 still to win, the map would start it again at once, without the energy
        // check of the level start: the player goes home instead, from every session screen.
        if (levelOneIs(LevelProgressData::Current)) {
            toHomeLayer();
            return;
        }
    }
    // From outside a session this can still start level 1, when that is the current level.
    toMapLayer();
}

void GameScene::showLevel(ve::EventCustom* event) {
    const auto* data = static_cast<const Events::ShowLevelButtonPressedData*>(event->getUserData());
    if (data == nullptr) {
        ve::Log::warning(kTag, "\"%s\" without its level: ignored",
                         Events::SHOW_LEVEL_BUTTON_PRESSED);
        return;
    }
    if (screens_.levelStart) {
        // The level start is opened over the map without a switch: the state is unchanged, and a
        // later switch to Map or Gameplay hides it.
        screens_.levelStart.node->setVisible(true);
        screens_.levelStart.role->setLevel(static_cast<uint16_t>(data->level), true);
    }
    setTouch(screens_.map.role, false);
}

// Goes back in one of three ways: the pause and end screens leave the session, Energy is undone in
// place, and any other screen follows previousState_.
void GameScene::returnToLastScene() {
    if (currentState_ == State::Pause || currentState_ == State::GameOver ||
        currentState_ == State::LevelUp) {
        exitSession(false);
        // The map is offered once level 1 is completed. Before that toMapLayer could start level 1
        // at once, so the player goes home.
        if (levelOneIs(LevelProgressData::Completed)) {
            toMapLayer();
        } else {
            toHomeLayer();
        }
        return;
    }
    if (currentState_ == State::Energy) {
        // Opening Energy changed only touch and state, so both are put back by hand and no row is
        // applied. From Map, the states go from Energy with Map behind it to Map with Energy
        // behind it.
        setTouchUnderEnergyLayer(true);
        std::swap(currentState_, previousState_);
        return;
    }
    switch (previousState_) {
        case State::Home:
            toHomeLayer();
            return;
        case State::Shop:
            toGameplayLayer();
            return;
        case State::Map:
            toMapLayer();
            return;
        case State::Pause:
            toPauseLayer();
            return;
        case State::GameOver:
            toGameOverLayer();
            return;
        case State::LevelUp:
            toLevelUpLayer();
            return;
        // Gameplay, Collection, Achievements, Settings and Energy as the previous state end up
        // here.
        default:
            break;
    }
    // A screen reached from one the table does not name: going nowhere would leave the player
    // on a screen whose exit does nothing. The screen left is hidden, as the switches below do
    // not all hide it.
    show(screenOf(currentState_), false);
    // The paused test comes first: a paused session goes back to the pause screen, where it can be
    // resumed, and one in play to the gameplay screen. Without a session the choice is between map
    // and home.
    if (sessionRunning_ && sessionPaused_) {
        toPauseLayer();
    } else if (sessionRunning_) {
        toGameplayLayer();
    } else if (levelOneIs(LevelProgressData::Completed)) {
        toMapLayer();
    } else {
        toHomeLayer();
    }
}

// The game is stopped before showSessionEnd, so the end screen receives the statistics of a
// stopped session.
void GameScene::gameover() {
    toGameOverLayer();
    if (screens_.gameplay) {
        screens_.gameplay.role->stopGame();
    }
    sessionRunning_ = false;
    showSessionEnd(screens_.gameOver);
    playBackgroundMusic();
}

void GameScene::pauseGameplay() {
    toPauseLayer();
    if (screens_.gameplay) {
        screens_.gameplay.role->pauseGame();
        // Lets returnToLastScene find its way back to the pause screen after a detour through
        // other screens.
        sessionPaused_ = true;
    }
}

void GameScene::playLevel(ve::EventCustom* event) {
    const auto* data = static_cast<const Events::PlayLevelButtonPressedData*>(event->getUserData());
    if (data == nullptr) {
        ve::Log::warning(kTag, "\"%s\" without its level: ignored",
                         Events::PLAY_LEVEL_BUTTON_PRESSED);
        return;
    }
    // Switching first hides the map and the level start, so the new session begins on a visible
    // gameplay screen.
    toGameplayLayer();
    if (!screens_.gameplay) {
        return;
    }
    screens_.gameplay.role->startNewGameSession(data->level, data->replay);
    sessionRunning_ = true;
    sessionPaused_ = data->startPaused;
    if (data->startPaused) {
        screens_.gameplay.role->pauseGame();
        // Comes last, so that showPause reads the figures of the session just started and not of
        // the one before. The previous state is then Gameplay.
        toPauseLayer();
    }
}

// Unlike gameover, this does not tell the gameplay screen to stop; it marks the session as over
// and hands its statistics to the results screen.
void GameScene::levelUp() {
    toLevelUpLayer();
    sessionRunning_ = false;
    showSessionEnd(screens_.levelUp);
}
