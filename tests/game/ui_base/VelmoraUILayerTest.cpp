/*
 * Checks when the UI layer carries the developer's nectar label. Two static settings decide it:
 * the switch in DebugLevelModeSettings and the factory that makes the widget. Both are read while
 * a layer is built, so a case sets them before creating one, and TearDown puts them back for the
 * next.
 */
#include "game/ui_base/VelmoraUILayer.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "game/data/Settings.h"

namespace {

class VelmoraUILayerTest : public ::testing::Test {
protected:
    void TearDown() override {
        DebugLevelModeSettings::resetSwitches();
        VelmoraUILayer::setDebugNectarWidgetFactory(nullptr);
        ve::AutoreleasePool::getInstance()->clear();
        ve::Director::resetInstance();
    }
};

TEST_F(VelmoraUILayerTest, TheShippedSettingsShowNoDeveloperLabel) {
    // The factory is set although the switch is off, so the missing label is due to the switch and
    // not to the lack of a factory.
    VelmoraUILayer::setDebugNectarWidgetFactory([] { return ve::Node::create(); });
    const ve::RefPtr<UILayer> layer = UILayer::create();
    ASSERT_NE(layer.get(), nullptr);
    EXPECT_EQ(layer->getDebugNectarWidget(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(VelmoraUILayerTest, TheDeveloperSwitchAddsTheNectarLabelAtZTwo) {
    DebugLevelModeSettings::drawGameCurrencyWithHistoryWidget = true;
    VelmoraUILayer::setDebugNectarWidgetFactory([] { return ve::Node::create(); });
    const ve::RefPtr<VelmoraUILayer> layer = VelmoraUILayer::createLayer();
    ASSERT_NE(layer->getDebugNectarWidget(), nullptr);
    EXPECT_EQ(layer->getDebugNectarWidget()->getParent(), layer.get());
    EXPECT_EQ(layer->getDebugNectarWidget()->getLocalZOrder(), 2);
}

TEST_F(VelmoraUILayerTest, WithoutTheDevelopersLabelTheLayerStillBuilds) {
    DebugLevelModeSettings::drawGameCurrencyWithHistoryWidget = true;
    ve::ScopedLogCapture log;
    // The switch is on but no factory is set, since TearDown clears it after each case. The layer
    // logs this and is built without the label.
    const ve::RefPtr<VelmoraUILayer> layer = VelmoraUILayer::create();
    ASSERT_NE(layer.get(), nullptr);
    EXPECT_EQ(layer->getDebugNectarWidget(), nullptr);
    EXPECT_TRUE(log.contains("nectar label"));
}

}  // namespace
