#include "game/gameplay/GameScene.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/RunningSceneChild.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/gameplay/GameSessionStatistics.h"
#include "game/gameplay/Plant.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui_base/AudioActionsManager.h"

namespace {

constexpr const char* kTag = "GameScene";
constexpr float kMusicStartFade = 0.5f;
constexpr float kMusicFade = 1.0f;

}  // namespace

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
    return "Unknown";
}

GameScene::~GameScene() {
    auto* dispatcher = ve::Director::getInstance()->getEventDispatcher();
    for (const auto& listener : listeners_) {
        dispatcher->removeEventListener(listener.get());
    }
}

bool GameScene::init(const ScreenFactories& screens) {
    if (!ve::Scene::init()) {
        return false;
    }
    screensLayer_ = ve::Layer::create();
    addChild(screensLayer_);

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
    hidePause();
    screens_.gameOver = createScreen(screens.gameOver, "game over");

    registerListeners();
    startBackgroundMusic();
    toHomeLayer();

    addLayer(screens.dialogs, "dialogs");
    addLayer(screens.popups, "pop-up stack");

    playerDataManager_ = PlayerDataManager::getInstance();
    scheduleUpdate();
    return true;
}

template <class Role>
ScreenSlot<Role> GameScene::createScreen(const ScreenFactory<Role>& factory, const char* role) {
    ScreenSlot<Role> slot = factory ? factory() : ScreenSlot<Role>{};
    if (!slot) {
        ve::Log::warning(kTag, "No %s screen: switches to it do nothing", role);
        return {};
    }
    slot.node->setVisible(false);
    screensLayer_->addChild(slot.node);
    return slot;
}

void GameScene::addLayer(const std::function<ve::Node*()>& factory, const char* role) {
    ve::Node* layer = factory ? factory() : nullptr;
    if (layer == nullptr) {
        ve::Log::warning(kTag, "No %s layer", role);
        return;
    }
    screensLayer_->addChild(layer);
}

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
    listen(Events::PAUSED_GAME_SESSION, [this](ve::EventCustom*) { pauseGameplay(); });
    listen(Events::LEVEL_UP, [this](ve::EventCustom*) { levelUp(); });
}

void GameScene::startBackgroundMusic() {
    AudioActionsManager* audio = AudioActionsManager::getInstance();
    if (audio == nullptr) {
        ve::Log::warning(kTag, "No music fader: the background music stays off");
        return;
    }
    backgroundMusicId_ = audio->fadeIn(
        "Sounds/" + Cache::getOtherSettings().backgroundMusicFileName, true, kMusicStartFade);
}

void GameScene::update(float dt) {
    if (playerDataManager_ != nullptr) {
        playerDataManager_->update(dt);
    }
}

void GameScene::rewardPlayer(const char* placementId) {
    if (placementId != nullptr && std::strcmp(placementId, kRewardedPlacement) == 0) {
        getEventDispatcher()->dispatchCustomEvent(Events::ADS_WATCHED);
    }
}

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
    audio->disableFadeIn(id);
    audio->fadeOut(id, kMusicFade, false);
}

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

void GameScene::setTouch(TouchScreen* screen, bool enabled) {
    if (screen != nullptr) {
        screen->setTouchEnabled(enabled);
    }
}

void GameScene::coverMapFromPreviousState() {
    if (previousState_ == State::Map) {
        setTouch(screens_.map.role, false);
    }
}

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
    return player != nullptr && player->getLevelState(1) == state;
}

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

bool GameScene::isSessionState(State state) const {
    return state == State::Gameplay || state == State::Pause || state == State::GameOver ||
           state == State::LevelUp;
}

void GameScene::toHomeLayer() {
    changeState(State::Home);
    show(screens_.home.node, true);
    show(screens_.gameplay.node, true);
    for (ve::Node* screen :
         {screens_.developer.node, screens_.levelUp.node, screens_.shop.node, screens_.map.node}) {
        show(screen, false);
    }
    hidePause();
    for (ve::Node* screen : {screens_.gameOver.node, screens_.collection.node,
                             screens_.settings.node, screens_.achievements.node}) {
        show(screen, false);
    }
    playBackgroundMusic();
}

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
    changeState(State::Map);
    show(screens_.map.node, true);
    setTouch(screens_.map.role, true);
    for (ve::Node* screen : {screens_.gameplay.node, screens_.home.node, screens_.gameOver.node}) {
        show(screen, false);
    }
    hidePause();
    for (ve::Node* screen :
         {screens_.achievements.node, screens_.collection.node, screens_.shop.node,
          screens_.settings.node, screens_.levelUp.node, screens_.levelStart.node}) {
        show(screen, false);
    }
    playBackgroundMusic();
}

void GameScene::toShopLayer() {
    changeState(State::Shop);
    show(screens_.shop.node, true);
    show(screens_.home.node, false);
    hidePause();
    show(screens_.gameOver.node, false);
    show(screens_.levelUp.node, false);
    coverMapFromPreviousState();
    playBackgroundMusic();
}

void GameScene::toCollectionLayer() {
    changeState(State::Collection);
    show(screens_.collection.node, true);
    show(screens_.gameOver.node, false);
    show(screens_.home.node, false);
    hidePause();
    show(screens_.levelUp.node, false);
    coverMapFromPreviousState();
    playBackgroundMusic();
}

void GameScene::toAchievementsLayer() {
    changeState(State::Achievements);
    show(screens_.achievements.node, true);
    show(screens_.home.node, false);
    hidePause();
    show(screens_.gameOver.node, false);
    show(screens_.levelUp.node, false);
    coverMapFromPreviousState();
    playBackgroundMusic();
}

void GameScene::toSettingsLayer() {
    changeState(State::Settings);
    show(screens_.settings.node, true);
    show(screens_.gameOver.node, false);
    hidePause();
    show(screens_.levelUp.node, false);
    show(screens_.home.node, false);
    if (screens_.settings) {
        if (previousState_ == State::Home) {
            screens_.settings.role->enableResetProgressButton();
        } else {
            screens_.settings.role->disableResetProgresButton();
        }
    }
    coverMapFromPreviousState();
    playBackgroundMusic();
}

void GameScene::toGameplayLayer() {
    changeState(State::Gameplay);
    show(screens_.gameplay.node, true);
    show(screens_.home.node, false);
    show(screens_.gameOver.node, false);
    hidePause();
    for (ve::Node* screen : {screens_.map.node, screens_.shop.node, screens_.levelStart.node,
                             screens_.collection.node, screens_.levelUp.node}) {
        show(screen, false);
    }
    pauseBackgroundMusic();
}

void GameScene::toPauseLayer() {
    changeState(State::Pause);
    if (screens_.pause) {
        unsigned calories = 0;
        unsigned time = 0;
        unsigned score = 0;
        if (screens_.gameplay) {
            if (const GameSessionStatistics* statistics =
                    screens_.gameplay.role->getGameSessionStatistics()) {
                calories = statistics->getCalories();
            }
            if (const Plant* plant = screens_.gameplay.role->getPlant()) {
                time = static_cast<unsigned>(std::floor(plant->getTime()));
                score = plant->getScores();
            }
        }
        screens_.pause.role->setVisible(true, calories, time, score);
    }
    for (ve::Node* screen : {screens_.settings.node, screens_.collection.node, screens_.shop.node,
                             screens_.achievements.node}) {
        show(screen, false);
    }
    playBackgroundMusic();
}

void GameScene::toGameOverLayer() {
    toSessionEndLayer(State::GameOver, screens_.gameOver.node);
}

void GameScene::toLevelUpLayer() {
    toSessionEndLayer(State::LevelUp, screens_.levelUp.node);
}

// The game-over and level results switches differ only in the state and the screen they show.
void GameScene::toSessionEndLayer(State state, ve::Node* screen) {
    changeState(state);
    show(screen, true);
    show(screens_.collection.node, false);
    hidePause();
    for (ve::Node* hidden :
         {screens_.achievements.node, screens_.shop.node, screens_.settings.node}) {
        show(hidden, false);
    }
    playBackgroundMusic();
}

void GameScene::toEnergyLayer() {
    changeState(State::Energy);
    setTouchUnderEnergyLayer(false);
}

void GameScene::toShopForNextLevel(ve::EventCustom* event) {
    const auto* data = static_cast<const Events::BuyBonusesForLevelData*>(event->getUserData());
    if (data == nullptr) {
        ve::Log::warning(kTag, "\"%s\" without its level: ignored", Events::BUY_BONUSES_FOR_LEVEL);
        return;
    }
    if (screens_.shop) {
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
    screen.role->setTouchEnabled(true);
    screen.role->Appear(screens_.gameplay.role->getGameSessionStatistics());
}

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
        if (!screens_.gameplay.role->playNextLevel()) {
            return;
        }
        sessionRunning_ = true;
        sessionPaused_ = false;
    }
    toGameplayLayer();
    replayDisappearing(remembered);
}

void GameScene::resumeGameplay() {
    if (screens_.gameplay) {
        screens_.gameplay.role->resumeGame();
        sessionPaused_ = false;
    }
    toGameplayLayer();
}

void GameScene::exitSession(bool creditBonusNectar) {
    if (screens_.gameplay) {
        screens_.gameplay.role->exitGame(creditBonusNectar);
    }
    sessionRunning_ = false;
}

void GameScene::exitToHome() {
    if (isSessionState(currentState_)) {
        exitSession(false);
    }
    toHomeLayer();
}

void GameScene::exitToMap() {
    if (isSessionState(currentState_)) {
        exitSession(currentState_ == State::Gameplay || currentState_ == State::Pause);
        // With level 1 still to win, the map would start it again at once, without the energy
        // check of the level start: the player goes home instead, from every session screen.
        if (levelOneIs(LevelProgressData::Current)) {
            toHomeLayer();
            return;
        }
    }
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
        screens_.levelStart.node->setVisible(true);
        screens_.levelStart.role->setLevel(static_cast<uint16_t>(data->level), true);
    }
    setTouch(screens_.map.role, false);
}

void GameScene::returnToLastScene() {
    if (currentState_ == State::Pause || currentState_ == State::GameOver ||
        currentState_ == State::LevelUp) {
        exitSession(false);
        if (levelOneIs(LevelProgressData::Completed)) {
            toMapLayer();
        } else {
            toHomeLayer();
        }
        return;
    }
    if (currentState_ == State::Energy) {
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
        default:
            break;
    }
    // A screen reached from one the table does not name: going nowhere would leave the player
    // on a screen whose exit does nothing. The screen left is hidden, as the switches below do
    // not all hide it.
    show(screenOf(currentState_), false);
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
    toGameplayLayer();
    if (!screens_.gameplay) {
        return;
    }
    screens_.gameplay.role->startNewGameSession(data->level, data->replay);
    sessionRunning_ = true;
    sessionPaused_ = data->startPaused;
    if (data->startPaused) {
        screens_.gameplay.role->pauseGame();
        toPauseLayer();
    }
}

void GameScene::levelUp() {
    toLevelUpLayer();
    sessionRunning_ = false;
    showSessionEnd(screens_.levelUp);
}
