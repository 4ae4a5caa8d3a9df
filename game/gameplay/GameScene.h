#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Scene.h"
#include "game/gameplay/roles/ScreenFactories.h"
#include "game/player/RewardedVideoReceiver.h"

class PlayerDataManager;

// The one scene of the game after loading. It creates every screen once, keeps them alive and
// hidden, and switches between them on the screens' events, remembering the current and the
// previous screen state for the return button. Screens never call it; it reaches each through its
// role (game/gameplay/roles). A role with no screen is logged once and skipped by every switch.
class GameScene : public ve::Scene, public RewardedVideoReceiver {
public:
    enum class State : int32_t {
        Home = 0,
        Shop = 2,
        Map = 3,
        Collection = 4,
        Achievements = 5,
        Gameplay = 7,
        Pause = 8,
        GameOver = 9,
        LevelUp = 10,
        Settings = 11,
        Energy = 13,
    };

    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    // A new engine scene holding a new GameScene with the given screens (the game's are
    // ScreenList::all()); null when it cannot be built.
    static ve::Scene* createScene(const ScreenFactories& screens);
    static GameScene* create(const ScreenFactories& screens);
    // The root scene among the running scene's children; null while another scene runs.
    static GameScene* findInRunningScene();
    static const char* stateName(State state);

    ~GameScene() override;

    bool init(const ScreenFactories& screens);
    void update(float dt) override;

    // "rewardedVideo" sends "on_adcolony_watched"; any other placement is ignored.
    void rewardPlayer(const char* placementId) override;

    void changeState(State state);
    State getCurrentState() const { return currentState_; }
    State getPreviousState() const { return previousState_; }
    int getBackgroundMusicId() const { return backgroundMusicId_; }
    ve::Node* getScreensLayer() const { return screensLayer_; }

    void playBackgroundMusic();
    void pauseBackgroundMusic();

    void toHomeLayer();
    void toShopLayer();
    void toMapLayer();
    void toCollectionLayer();
    void toAchievementsLayer();
    void toGameplayLayer();
    void toPauseLayer();
    void toGameOverLayer();
    void toLevelUpLayer();
    void toSettingsLayer();
    void toEnergyLayer();

private:
    struct Screens {
        ScreenSlot<GameplayScreen> gameplay;
        ScreenSlot<TouchScreen> home;
        ScreenSlot<TouchScreen> map;
        ScreenSlot<ve::Node> achievements;
        ScreenSlot<LevelStartScreen> levelStart;
        ScreenSlot<ShopScreen> shop;
        ScreenSlot<SettingsScreen> settings;
        ScreenSlot<ve::Node> developer;
        ScreenSlot<SessionEndScreen> levelUp;
        ScreenSlot<ve::Node> collection;
        ScreenSlot<PauseScreen> pause;
        ScreenSlot<SessionEndScreen> gameOver;
    };

    template <class Role>
    ScreenSlot<Role> createScreen(const ScreenFactory<Role>& factory, const char* role);
    void addLayer(const std::function<ve::Node*()>& factory, const char* role);
    void registerListeners();
    void listen(const char* eventName, std::function<void(ve::EventCustom*)> handler);
    void startBackgroundMusic();

    // The screens a switch shows and hides.
    enum class Screen {
        Gameplay,
        Home,
        Map,
        Achievements,
        LevelStart,
        Shop,
        Settings,
        Developer,
        LevelUp,
        Collection,
        Pause,
        GameOver,
    };
    enum class Music { Play, Pause, Keep };
    // One switch: its state, the screens it shows then hides (in this order: a hide can send a
    // request), anything else it does, then the music.
    struct Switch {
        State state;
        std::vector<Screen> shows;
        std::vector<Screen> hides;
        void (GameScene::*other)();
        Music music;
    };
    static const Switch kSwitches[];
    void switchTo(State state);
    ve::Node* node(Screen screen) const;

    // Visibility of one screen; a role without a screen is skipped. The pause screen is shown
    // with the session's figures and hidden with false and zeros; the map shown takes touches.
    void setScreenVisible(Screen screen, bool visible);
    static void show(ve::Node* screen, bool visible);
    void showPause();
    void hidePause();
    // The settings' reset-progress button, only from home; the map covered.
    void prepareSettings();
    void coverScreensUnderEnergyLayer();
    void setTouch(TouchScreen* screen, bool enabled);
    // Map touch off when the previous state is Map (a screen opened over the map).
    void coverMapFromPreviousState();
    // The touch of the screens the energy layer lies over.
    void setTouchUnderEnergyLayer(bool enabled);
    bool levelOneIs(int state) const;
    bool isSessionState(State state) const;
    // The screen of a state the return rule can leave by the previous state; null for others.
    ve::Node* screenOf(State state) const;
    void exitSession(bool creditBonusNectar);
    // After a restart or the next level: the results screen that was showing animates away over
    // the gameplay screen, taking no touch meanwhile.
    void replayDisappearing(State from);
    void showSessionEnd(ScreenSlot<SessionEndScreen>& screen);

    void toShopForNextLevel(ve::EventCustom* event);
    void toShopForChangedLevel();
    void restartGameplay();
    void playNextLevel();
    void resumeGameplay();
    void exitToHome();
    void exitToMap();
    void showLevel(ve::EventCustom* event);
    void returnToLastScene();
    void gameover();
    void pauseGameplay();
    void playLevel(ve::EventCustom* event);
    void levelUp();

    State currentState_ = State::Home;
    State previousState_ = State::Home;
    Screens screens_;
    ve::Node* screensLayer_ = nullptr;
    int backgroundMusicId_ = -1;
    PlayerDataManager* playerDataManager_ = nullptr;
    // A session was started and not yet left, lost or won.
    bool sessionRunning_ = false;
    // That session was paused by the pause screen or a start-paused level.
    bool sessionPaused_ = false;
    std::vector<ve::RefPtr<ve::EventListenerCustom>> listeners_;
};
