#include "game/app/ScreenList.h"

#include "game/gameplay/HeadLayer.h"
#include "game/ui/screens/DeveloperLayer.h"

// Each screen adds its include above and its one line below when it lands (docs/root-scene.md); a
// role left empty has no screen yet: the root scene logs it once and every switch skips it.
ScreenFactories ScreenList::all() {
    ScreenFactories screens;
    screens.gameplay = screenFactory<GameplayScreen, HeadLayer>();
    screens.developer = screenFactory<ve::Node, DeveloperLayer>();
    return screens;
}
