#pragma once

#include <functional>

#include "engine/scene/Layer.h"

// The base of the UI screens. When the developer setting of the current mode asks for it, it
// shows the nectar label with its history.
class VelmoraUILayer : public ve::Layer {
public:
    // Builds the developer nectar label; the developer overlays install it.
    using DebugNectarWidgetFactory = std::function<ve::Node*()>;

    // Null when init fails.
    static VelmoraUILayer* create();
    static VelmoraUILayer* createLayer();
    static void setDebugNectarWidgetFactory(DebugNectarWidgetFactory factory);

    bool init() override;
    void update(float dt) override;

    ve::Node* getDebugNectarWidget() const { return debugNectarWidget_; }

private:
    ve::Node* debugNectarWidget_ = nullptr;
};

class UILayer : public VelmoraUILayer {
public:
    static UILayer* create();

    bool init() override;
    void update(float dt) override;
};
