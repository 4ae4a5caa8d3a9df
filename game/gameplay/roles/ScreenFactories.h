#pragma once

#include "engine/scene/Node.h"
#include "game/gameplay/roles/GameplayScreen.h"
#include "game/gameplay/roles/LevelStartScreen.h"
#include "game/gameplay/roles/PauseScreen.h"
#include "game/gameplay/roles/ScreenSlot.h"
#include "game/gameplay/roles/SessionEndScreen.h"
#include "game/gameplay/roles/SettingsScreen.h"
#include "game/gameplay/roles/ShopScreen.h"
#include "game/gameplay/roles/TouchScreen.h"

// Every screen the root scene creates, by role, in the order it creates them, then the layers
// of the modal dialogs and of the pop-up stack that draw above them. The game's list is
// `ScreenList::all()` (game/app/ScreenList.cpp); tests fill their own.
struct ScreenFactories {
    ScreenFactory<GameplayScreen> gameplay;      // HeadLayer
    ScreenFactory<TouchScreen> home;             // UIHomeLayer
    ScreenFactory<TouchScreen> map;              // UIMapLayer
    ScreenFactory<ve::Node> achievements;        // UIAchievementsLayer
    ScreenFactory<LevelStartScreen> levelStart;  // LevelLayer
    ScreenFactory<ShopScreen> shop;              // ShopLayer
    ScreenFactory<SettingsScreen> settings;      // SettingsLayer
    ScreenFactory<ve::Node> developer;           // DeveloperLayer
    ScreenFactory<SessionEndScreen> levelUp;     // LevelUpLayer
    ScreenFactory<ve::Node> collection;          // CollectionLayer
    ScreenFactory<PauseScreen> pause;            // UIPauseLayer
    ScreenFactory<SessionEndScreen> gameOver;    // GameOverLayer
    // Creates DialogsManager and yields its dialogs layer.
    std::function<ve::Node*()> dialogs;
    // Creates SplashLayersManager and yields its main layer.
    std::function<ve::Node*()> popups;
};
