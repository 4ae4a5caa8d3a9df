/*
 * Builds the base layer of the UI screens and, at init, lets an installed factory add a developer
 * label when the settings of the current mode ask for it.
 */
#include "game/ui_base/VelmoraUILayer.h"

#include <utility>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "game/data/Settings.h"

namespace {

VelmoraUILayer::DebugNectarWidgetFactory& debugNectarWidgetFactory() {
    // Created at first use, so the factory can be set during static initialisation, whatever the
    // order of the source files.
    static VelmoraUILayer::DebugNectarWidgetFactory factory;
    return factory;
}

bool drawsDebugNectarWidget() {
    return Settings::isLevelMode() ? DebugLevelModeSettings::drawGameCurrencyWithHistoryWidget
                                   : DebugSprintModeSettings::drawGameCurrencyWithHistoryWidget;
}

}  // namespace

VelmoraUILayer* VelmoraUILayer::create() {
    return ve::createAutoreleased<VelmoraUILayer>();
}

VelmoraUILayer* VelmoraUILayer::createLayer() {
    return create();
}

void VelmoraUILayer::setDebugNectarWidgetFactory(DebugNectarWidgetFactory factory) {
    debugNectarWidgetFactory() = std::move(factory);
}

bool VelmoraUILayer::init() {
    if (!ve::Layer::init()) {
        return false;
    }
    if (drawsDebugNectarWidget()) {
        const auto& factory = debugNectarWidgetFactory();
        // An empty factory and one that returns null end the same way: a warning, and an init that
        // still succeeds without the label.
        debugNectarWidget_ = factory ? factory() : nullptr;
        if (debugNectarWidget_ == nullptr) {
            ve::Log::warning("UI", "The developer nectar label is asked for but not available");
        } else {
            addChild(debugNectarWidget_, 2);
        }
    }
    return true;
}

void VelmoraUILayer::update(float) {}

UILayer* UILayer::create() {
    return ve::createAutoreleased<UILayer>();
}

bool UILayer::init() {
    return VelmoraUILayer::init();
}

void UILayer::update(float dt) {
    VelmoraUILayer::update(dt);
}

namespace {

// Registers a callback that clears the factory, so one installed earlier does not carry over a
// reset.
const ve::ProcessStore restoredOnReset{
    "VelmoraUILayer", [] { VelmoraUILayer::setDebugNectarWidgetFactory(nullptr); }};

}  // namespace
