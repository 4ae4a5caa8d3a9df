/*
 * Shows one dialog at a time on its own layer above a black dimming rectangle. Each way of opening
 * a dialog ends in popupCustomNode, which swaps out an open one, pauses the scene's listeners and
 * shows the layer. A dialog's button sends the close event, whose listener here calls closeDialog
 * to undo those steps. The layer is not attached to a scene in this code: its owner fetches it
 * with getDialogsLayer.
 */
#include "game/ui/dialogs/DialogsManager.h"

#include "engine/base/InstanceSlot.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/nodes/DrawNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/data/Events.h"
#include "game/data/Settings.h"
#include "game/ui/dialogs/DialogChoice.h"
#include "game/ui/dialogs/DialogConfirm.h"

namespace {
constexpr float kDefaultBlackoutAlpha = 0.4f;

ve::EventDispatcher* dispatcher() {
    return ve::Director::getInstance()->getEventDispatcher();
}
}  // namespace

DialogsManager* DialogsManager::create() {
    auto* manager = new DialogsManager();
    Slot::set(manager);
    manager->release();  // the slot holds the one reference
    // The slot is filled before init runs, so a failed init must empty it again, or getInstance
    // would hand out a manager without its layer.
    if (!manager->init()) {
        Slot::reset();
        return nullptr;
    }
    return manager;
}

DialogsManager* DialogsManager::getInstance() {
    return Slot::get();
}

void DialogsManager::resetInstance() {
    Slot::reset();
}

// The close listener's callback holds a raw this, so it must be unregistered before the manager is
// gone. The layer is taken out of its parent because the parent's own reference would keep it on
// screen.
DialogsManager::~DialogsManager() {
    if (closeListener_ != nullptr) {
        dispatcher()->removeEventListener(closeListener_.get());
    }
    if (dialogsLayer_ != nullptr) {
        dialogsLayer_->removeFromParent();
    }
}

bool DialogsManager::init() {
    dialogsLayer_ = ve::Layer::create();
    if (dialogsLayer_ == nullptr) {
        return false;
    }
    dialogsLayer_->setVisible(false);
    dialogsLayer_->setDrawGroup(kDrawGroup);
    blackout_ = ve::DrawNode::create();
    blackout_->setAnchorPoint({0, 0});
    dialogsLayer_->addChild(blackout_);
    // The blackout node must exist before this call, which draws into it at once.
    setBlackout(kDefaultBlackoutAlpha);
    closeListener_ = dispatcher()->addCustomEventListener(
        Events::DIALOG_CLOSE_BUTTON_PRESSED, [this](ve::EventCustom*) { closeDialog(); });
    return true;
}

DialogConfirm* DialogsManager::popupDialogConfirm(const ve::Size& size) {
    return popupDialogConfirm("", "", size);
}

// Returns null when the dialog cannot be built, in which case nothing is opened and a dialog
// already showing stays.
DialogConfirm* DialogsManager::popupDialogConfirm(const std::string& text, const std::string&,
                                                  const ve::Size& size) {
    DialogConfirm* dialog = DialogConfirm::create(size);
    if (dialog == nullptr) {
        ve::Log::warning("Dialogs", "A confirm dialog could not be built");
        return nullptr;
    }
    dialog->setText(text);
    popupDialogCustom(dialog);
    return dialog;
}

DialogChoice* DialogsManager::popupDialogChoice(const ve::Size& size) {
    return popupDialogChoice("", "", "", size);
}

DialogChoice* DialogsManager::popupDialogChoice(const std::string& text, const std::string&,
                                                const std::string&, const ve::Size& size) {
    DialogChoice* dialog = DialogChoice::create(size);
    if (dialog == nullptr) {
        ve::Log::warning("Dialogs", "A choice dialog could not be built");
        return nullptr;
    }
    dialog->setText(text);
    popupDialogCustom(dialog);
    return dialog;
}

void DialogsManager::popupDialogCustom(Dialog* dialog) {
    popupCustomNode(dialog);
}

void DialogsManager::popupCustomNode(ve::Node* node) {
    if (node == nullptr) {
        return;
    }
    if (current_ != nullptr) {
        ve::Log::warning("Dialogs", "A dialog was still open: it is closed for the new one");
        // The pointer to the current dialog owns nothing, and removal may free the node, so it is
        // cleared at once.
        dialogsLayer_->removeChild(current_, true);
        current_ = nullptr;
    }
    dialogsLayer_->addChild(node);
    // The scene's listeners are paused first and the layer's resumed after: if the layer hangs in
    // that scene, the pause reaches it too, and the reverse order would leave the dialog's buttons
    // dead.
    if (ve::Scene* scene = ve::Director::getInstance()->getRunningScene()) {
        dispatcher()->pauseEventListenersForTarget(scene, true);
    }
    dispatcher()->resumeEventListenersForTarget(dialogsLayer_.get(), true);
    dialogsLayer_->setVisible(true);
    current_ = node;
}

void DialogsManager::setBlackout(float alpha) {
    // Without the clear, rectangles would pile up and darken the screen: two at 0.4 let through
    // 0.6 * 0.6 = 0.36 of the light instead of 0.6. The height adds offsetY twice, to cover the
    // margins above and below the design area.
    blackout_->clear();
    blackout_->drawSolidRect(
        {0, 0},
        {Settings::VirtualScreenWidth, Settings::VirtualScreenHeight + 2 * Settings::offsetY},
        {0, 0, 0, alpha});
}

// Also works with no dialog open: the layer is hidden and the scene's listeners are resumed all
// the same.
void DialogsManager::closeDialog() {
    if (current_ != nullptr) {
        dialogsLayer_->removeChild(current_, true);
        current_ = nullptr;
    }
    dialogsLayer_->setVisible(false);
    if (ve::Scene* scene = ve::Director::getInstance()->getRunningScene()) {
        dispatcher()->resumeEventListenersForTarget(scene, true);
    }
}
