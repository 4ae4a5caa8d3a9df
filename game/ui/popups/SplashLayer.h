#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Layer.h"

class RText;
class VelmoraButton;

// The base of every pop-up on the stack of SplashLayersManager: a blackout over the whole visible
// screen, a body node that holds the content (optionally a text label and a confirm button), and
// the flags the stack reads to show its shared return button, nectar counter and ad button.
class SplashLayer : public ve::Layer {
public:
    // The kind of a pop-up, kept with it; the stack does not use it.
    enum Type {
        Detail = 0,
        Info = 2,
        Purchase = 3,
        BuyEnergy = 4,
        ConfirmPurchase = 7,
        Confirm = 9,
        Revival = 11,
        BonusOffer = 16,
    };

    using Callback = std::function<void()>;

    // False when the layer cannot be initialised.
    bool init(Type type, bool showNectar, bool confirmButton, bool showReturnButton, bool withText,
              bool showAdsButton);

    // Called just before the pop-up leaves the stack.
    virtual void close() {}

    // Binds the action to the confirm button's tap, when there is one.
    void setConfirmCallback(Callback action);
    // An outside tap never closes a blocked pop-up.
    void blockReturnByTouch() { blocked_ = true; }

    Type getType() const { return type_; }
    bool isShowNectar() const { return showNectar_; }
    bool isShowReturnButton() const { return showReturnButton_; }
    bool isShowAdsButton() const { return showAdsButton_; }
    bool isRemoveWithCleanup() const { return removeWithCleanup_; }
    bool isBlockedReturnByTouch() const { return blocked_; }
    // Null when the pop-up has no text.
    RText* getTextLabel() const { return textLabel_; }
    ve::Node* getBody() const { return body_; }
    std::vector<VelmoraButton*> getBodyButtons() const { return bodyButtons_; }
    // Null when the pop-up has no confirm button.
    VelmoraButton* getConfirmButton() const { return confirmButton_; }

protected:
    void setRemoveWithCleanup(bool removeWithCleanup) { removeWithCleanup_ = removeWithCleanup; }
    void setBlocked(bool blocked) { blocked_ = blocked; }

private:
    void addBlackout();
    void addTextLabel();
    void addConfirmButton();

    Type type_ = Detail;
    bool showNectar_ = false;
    bool showReturnButton_ = false;
    bool showAdsButton_ = false;
    bool removeWithCleanup_ = true;
    bool blocked_ = false;
    RText* textLabel_ = nullptr;
    ve::Node* body_ = nullptr;
    std::vector<VelmoraButton*> bodyButtons_;
    VelmoraButton* confirmButton_ = nullptr;
};
