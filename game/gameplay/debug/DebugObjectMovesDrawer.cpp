/*
 * Samples the object's collision centre each step and collects the points in groups that fade and
 * disappear separately. current_ is the group still growing, while groups_ keeps every group until
 * its fade ends or the lines are removed. startDisappear closes the current group, so the next
 * move opens a new one. Each group reports the end of its fade through a custom event, on which
 * the drawer takes it out of its parent and drops it.
 */
#include "game/gameplay/debug/DebugObjectMovesDrawer.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/events/EventDispatcher.h"
#include "game/gameplay/AObject.h"
#include "game/gameplay/debug/PointsGroup.h"

DebugObjectMovesDrawer* DebugObjectMovesDrawer::create(AObject* object) {
    return ve::createAutoreleased<DebugObjectMovesDrawer>(object);
}

bool DebugObjectMovesDrawer::init(AObject* object) {
    if (object == nullptr) {
        return false;
    }
    object_ = object;
    lastCentre_ = object->getPositionBaseOnCollisionCircle();
    auto* keys = ve::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](ve::EventKeyboard::KeyCode key, ve::Event*) {
        if (static_cast<int>(key) == kToggleKey) {
            drawing_ = !drawing_;
        } else if (static_cast<int>(key) == kDisappearKey) {
            startDisappear();
        }
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    fadeListener_ = getEventDispatcher()->addCustomEventListener(
        PointsGroup::kFadeOutIsEnded, [this](ve::EventCustom* event) {
            auto* group = static_cast<PointsGroup*>(event->getUserData());
            // The event reaches every listener of that name, so a group belonging to another
            // drawer is ignored. The reference in groups_ keeps the group alive through its
            // removal from the parent, so the erase comes last.
            const auto found = std::find_if(groups_.begin(), groups_.end(),
                                            [group](const auto& kept) { return kept == group; });
            if (found != groups_.end()) {
                group->removeFromParentAndCleanup(true);
                groups_.erase(found);
            }
        });
    scheduleUpdate();
    return true;
}

DebugObjectMovesDrawer::~DebugObjectMovesDrawer() {
    // The fade listener captures this and is not tied to the node, so it must go before the drawer
    // does. It is null when init refused a null object.
    if (fadeListener_) {
        getEventDispatcher()->removeEventListener(fadeListener_.get());
    }
}

PointsGroup* DebugObjectMovesDrawer::currentGroup() {
    if (!current_) {
        current_ = PointsGroup::create();
        // The colour is copied when the group is made, so setLineColor affects only groups opened
        // later.
        current_->setColor4F(color_);
        if (ve::Node* parent = object_->getParent()) {
            parent->addChild(current_.get(), kGroupZOrder);
        }
        groups_.push_back(current_);
    }
    return current_.get();
}

void DebugObjectMovesDrawer::update(float) {
    const ve::Vec2 centre = object_->getPositionBaseOnCollisionCircle();
    if (!drawing_ || centre == lastCentre_) {
        // The centre is followed even with drawing off, so switching it on adds no point until the
        // object next moves.
        lastCentre_ = centre;
        return;
    }
    lastCentre_ = centre;
    currentGroup()->addPoint(centre);
}

void DebugObjectMovesDrawer::startDisappear() {
    current_ = nullptr;
    // A copy is walked because an empty group announces its end at once, and the listener then
    // erases it from groups_ during the loop.
    const auto groups = groups_;
    for (const auto& group : groups) {
        group->fadeOut(disappearTime_);
    }
}

void DebugObjectMovesDrawer::removeAllLines() {
    for (const auto& group : groups_) {
        group->removeFromParentAndCleanup(true);
    }
    groups_.clear();
    current_ = nullptr;
}
