#pragma once

#include <vector>

#include "engine/base/InstanceSlot.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"

namespace ve {
class EventDispatcher;
class EventListenerTouchOneByOne;
class Layer;
class Node;
class Touch;
}  // namespace ve
class AdsButton;
class NectarCounter;
class SplashLayer;
class VelmoraButton;

// The stack of pop-ups. Only the top pop-up takes input while any is open: every other listener
// of the running scene is paused, but for the stack's own outside-tap handling and its shared
// return button. One return button, one nectar counter and one ad button are shared by all
// pop-ups and shown by the top pop-up's flags.
//
// Events, without payload: "on_splash_layer_appeared" when a push makes the stack hold one pop-up
// (after the input routing), "on_splash_top_layer_disappeared" after every popLastLayer that
// removed one, and "on_splash_layer_disappeared" when the stack has emptied (after the previous
// event and after the scene's listeners are resumed). popPreLastLayer sends none.
class SplashLayersManager : public ve::Ref {
public:
    // The draw group of the main layer: above the screens and the dialogs (group 1).
    static constexpr int kDrawGroup = 2;

    // Null when it cannot be initialised; the instance lives until resetInstance.
    static SplashLayersManager* create();
    static SplashLayersManager* getInstance();
    // Drops the instance (tests).
    static void resetInstance();

    bool init();

    // A null pop-up, or one already on the stack, changes nothing.
    void pushLayer(SplashLayer* layer);
    // Closes the top pop-up; nothing on an empty stack.
    void popLastLayer();
    // Closes the pop-up beneath the top one without an event and without routing input again.
    // With fewer than two pop-ups it does nothing (logged).
    void popPreLastLayer();
    void updateLastLayer();
    void disable();
    void blockReturn() { blockReturn_ = true; }

    ve::Layer* getMainLayer() const { return mainLayer_.get(); }
    VelmoraButton* getPauseButton() const { return returnButton_; }
    NectarCounter* getNectarCounter() const { return nectarCounter_; }
    AdsButton* getAdsButton() const { return adsButton_; }
    size_t getAmountSplashScreens() const { return stack_.size(); }
    // The top pop-up, or null.
    SplashLayer* getLastLayer() const;
    bool isHiddenReturn() const { return hideReturn_; }
    bool isBlockedReturn() const { return blockReturn_; }

private:
    using Slot = ve::InstanceSlot<SplashLayersManager, ve::RefPtr<SplashLayersManager>>;

    SplashLayersManager() = default;
    ~SplashLayersManager() override;

    bool onTouchBegan(ve::Touch* touch);
    bool touchesAdsButton(const ve::Vec2& worldPoint) const;
    bool touchesTopContent(const ve::Vec2& worldPoint) const;
    void routeInputToTop();
    void showReturnButton(size_t stackSize, bool shownByTop);
    void showSharedWidget(ve::Node* widget, size_t stackSize, bool shownByTop);

    ve::RefPtr<ve::Layer> mainLayer_;
    ve::EventDispatcher* eventDispatcher_ = nullptr;
    std::vector<SplashLayer*> stack_;
    VelmoraButton* returnButton_ = nullptr;
    NectarCounter* nectarCounter_ = nullptr;
    AdsButton* adsButton_ = nullptr;
    bool hideReturn_ = false;
    bool blockReturn_ = false;
};
