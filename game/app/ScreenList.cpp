/*
 * Ties the root scene's roles to the concrete classes that play them. Roles whose screen is simply
 * created go through screenFactory; gameplay, dialogs and pop-ups have lambdas of their own
 * because they need a further step after creation. Those lambdas do their work when the factory is
 * called, not while all() runs.
 */
#include "game/app/ScreenList.h"

#include "game/gameplay/session/HeadLayer.h"
#include "game/ui/dialogs/DialogsManager.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/popups/StackSessionPopups.h"
#include "game/ui/screens/CollectionLayer.h"
#include "game/ui/screens/DeveloperLayer.h"
#include "game/ui/screens/GameOverLayer.h"
#include "game/ui/screens/LevelLayer.h"
#include "game/ui/screens/LevelUpLayer.h"
#include "game/ui/screens/SettingsLayer.h"
#include "game/ui/screens/ShopLayer.h"
#include "game/ui/screens/UIAchievementsLayer.h"
#include "game/ui/screens/UIHomeLayer.h"
#include "game/ui/screens/UIMapLayer.h"
#include "game/ui/screens/UIPauseLayer.h"

// Each screen adds its include above and its one line below when it lands (docs/root-scene.md); a
// role left empty has no screen yet: the root scene logs it once and every switch skips it.
ScreenFactories ScreenList::all() {
    ScreenFactories screens;
    // The pop-ups are set before the layer is handed out, so the caller does not meet a layer
    // without them. The layer is passed twice, to fill both parts of the slot; a failed creation
    // gives an empty slot.
    screens.gameplay = [] {
        HeadLayer* layer = HeadLayer::create();
        if (layer == nullptr) {
            return ScreenSlot<GameplayScreen>{};
        }
        layer->setSessionPopups(stackSessionPopups());
        return ScreenSlot<GameplayScreen>{layer, layer};
    };
    screens.home = screenFactory<TouchScreen, UIHomeLayer>();
    screens.map = screenFactory<TouchScreen, UIMapLayer>();
    screens.achievements = screenFactory<ve::Node, UIAchievementsLayer>();
    screens.levelStart = screenFactory<LevelStartScreen, LevelLayer>();
    screens.shop = screenFactory<ShopScreen, ShopLayer>();
    screens.settings = screenFactory<SettingsScreen, SettingsLayer>();
    screens.levelUp = screenFactory<SessionEndScreen, LevelUpLayer>();
    screens.developer = screenFactory<ve::Node, DeveloperLayer>();
    screens.gameOver = screenFactory<SessionEndScreen, GameOverLayer>();
    screens.collection = screenFactory<ve::Node, CollectionLayer>();
    screens.pause = screenFactory<PauseScreen, UIPauseLayer>();
    // The manager is not the node to show: its layer is. A failed creation is passed on as null.
    screens.dialogs = []() -> ve::Node* {
        DialogsManager* dialogs = DialogsManager::create();
        return dialogs == nullptr ? nullptr : dialogs->getDialogsLayer();
    };
    screens.popups = []() -> ve::Node* {
        SplashLayersManager* stack = SplashLayersManager::create();
        return stack == nullptr ? nullptr : stack->getMainLayer();
    };
    return screens;
}
