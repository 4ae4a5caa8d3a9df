/*
 * Loads one animation asset and starts it looping through the frames only after its anchor, rate
 * and position are set.
 */
#include "game/gameplay/debug/TestObject.h"

#include "engine/base/Create.h"
#include "engine/gaf/GafAsset.h"
#include "game/data/Settings.h"

TestObject* TestObject::create() {
    return ve::createAutoreleased<TestObject>();
}

bool TestObject::init() {
    ve::GafAsset* asset = ve::GafAsset::create(Settings::AnimationPath + "ace.gaf", 0.15f);
    // The asset is tested first, so a failed load never reaches initWithAsset.
    if (asset == nullptr || !initWithAsset(asset)) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    setFps(60);
    setPosition(Settings::VirtualScreenWidth * 0.5f, 150);
    start();
    return true;
}
