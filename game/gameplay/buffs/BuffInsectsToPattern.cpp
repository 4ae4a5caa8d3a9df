/*
 * Runs the lamp as a state machine: update() calls the step for phase_, and the steps themselves
 * choose when to move on. Animation ends drive the first phases, distance drives the flights, and
 * dt counts only the working time. anchor_ is the start point of whichever motion is under way, so
 * it is rewritten between motions. Insects join only while the lamp works, and oldPatterns_ keeps
 * what each must be given back. Without a drawable lamp the same phases run on lampPosition_
 * alone.
 */
#include "game/gameplay/buffs/BuffInsectsToPattern.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/GlobalZOrder.h"
#include "game/data/Settings.h"
#include "game/data/records/Animations.h"
#include "game/gameplay/insects/Insect.h"

namespace {

constexpr int FLASH_AND_MASK_Z = 10;
// How far the lamp sinks below its working place before it turns upward.
constexpr float DIP = 45;

}  // namespace

BuffInsectsToPattern::BuffInsectsToPattern(const BuffSettings& settings, Insect* carrier)
    : Buff(settings, carrier),
      patternName_(settings.stringParameter("PatternName")),
      workTime_(settings.floatParameter("PatternWorkTime")) {
    if (patternName_.empty()) {
        // No pattern at all: the insects it takes have nowhere to fly and leave.
        pattern_ = FlyPattern();
    } else if (Cache::hasPattern(patternName_)) {
        pattern_ = Cache::getPattern(patternName_);
    } else {
        ve::Log::warning("gameplay", "the lamp's pattern %s is unknown: no insect changes pattern",
                         patternName_.c_str());
        // Unlike an empty name, which puts the insects on an empty pattern, an unknown one makes
        // addToPattern() refuse them all; the lamp still goes through its phases.
        patternKnown_ = false;
    }
}

ve::Vec2 BuffInsectsToPattern::target() {
    return {Settings::VirtualScreenWidth * 0.5f + 1,
            Settings::VirtualScreenHeight - 45 + Settings::offsetY};
}

void BuffInsectsToPattern::execute() {
    run();
    anchor_ = getCarrier() != nullptr
                  ? getCarrier()->getPositionBaseOnCollisionCircle()
                  : ve::Vec2{Settings::VirtualScreenWidth / 2, Settings::VirtualScreenHeight / 2};
    lampPosition_ = anchor_;
    parent_ = gameplayLayer();
    if (parent_) {
        // A lamp is made only when there is a layer, so parent_ can be used below without another
        // test.
        lamp_ = AObject::create(Animations::LAMP, nullptr, 0.22f, "anchor");
    }
    if (!lamp_) {
        ve::Log::warning("gameplay", "the lamp cannot be shown: its phases go on without it");
        // Called by hand, since no creation callback will come to start the phases.
        onLampCreated();
        return;
    }
    // Kept out at x 2000 until onLampCreated() moves it to anchor_.
    lamp_->setPositionX(2000);
    // Set before start(), so the end of the creation cannot be missed.
    lamp_->setCreatedCallback([this] { onLampCreated(); });
    parent_->addChild(lamp_.get());
    lamp_->start();
}

ve::Vec2 BuffInsectsToPattern::getLampPosition() const {
    return lamp_ ? lamp_->getPositionBaseOnCollisionCircle() : lampPosition_;
}

// Moves the lamp and its mask together and keeps lampPosition_ in step; the motions go through
// here so that the light stays on the lamp.
void BuffInsectsToPattern::setLampPosition(const ve::Vec2& position) {
    lampPosition_ = position;
    if (lamp_) {
        lamp_->setPositionBaseOnCollisionCircle(position);
    }
    if (mask_) {
        mask_->setPosition(position);
    }
}

void BuffInsectsToPattern::play(const std::string& sequence, bool looped) {
    if (lamp_) {
        lamp_->playSequence(sequence, looped);
    }
}

// A missing lamp or a negative end frame counts as ended, so that a phase waiting for it does not
// hang. With an end frame of 20 the answer turns true at frame index 19.
bool BuffInsectsToPattern::sequenceEnded(const std::string& sequence) const {
    if (!lamp_) {
        return true;
    }
    const int end = lamp_->getEndFrame(sequence);
    return end < 0 || static_cast<int>(lamp_->getCurrentFrameIndex()) + 1 >= end;
}

// Starts the state machine: phase_ is Done until now, so earlier updates do nothing.
void BuffInsectsToPattern::onLampCreated() {
    setLampPosition(anchor_);
    play("start", false);
    phase_ = Phase::Appearing;
    const int overlayZ = Data::GlobalZOrder::HeadLayer::backgroundFourthPlan;
    if (parent_) {
        // Black at 102 of 255, which is 40 percent opaque; the lamp goes one step above it and is
        // not dimmed.
        overlay_ = ve::LayerColor::create(ve::Color4B(0, 0, 0, 102));
        parent_->addChild(overlay_.get(), overlayZ);
    }
    if (lamp_) {
        lamp_->setLocalZOrder(overlayZ + 1);
    }
}

void BuffInsectsToPattern::update(const float& dt) {
    switch (phase_) {
        case Phase::Appearing:
            if (sequenceEnded("start")) {
                beginBolt();
            }
            break;
        case Phase::Bolt:
            if (sequenceEnded("bolt")) {
                beginFlyingToTop();
            }
            break;
        case Phase::FlyingToTop:
            flyToTop();
            break;
        case Phase::Working:
            worked_ += dt;
            if (worked_ >= workTime_) {
                // Changed before the insects are sent back, so addToPattern() turns away one that
                // ends its creation meanwhile.
                phase_ = Phase::Dipping;
                returnInsects();
            }
            break;
        case Phase::Dipping:
            dip();
            break;
        case Phase::Leaving:
            leaveUpward();
            break;
        case Phase::Done:
            break;
    }
}

void BuffInsectsToPattern::beginBolt() {
    phase_ = Phase::Bolt;
    play("bolt", false);
    if (parent_) {
        flash_ = ve::LayerColor::create(ve::Color4B(255, 255, 255, 255));
        parent_->addChild(flash_.get(), FLASH_AND_MASK_Z);
        flash_->runAction(
            ve::Sequence::create(ve::FadeOut::create(0.15f), ve::CallFunc::create([this] {
                                     // The local reference holds the flash while the field is
                                     // cleared and the node is removed.
                                     ve::RefPtr<ve::LayerColor> flash = flash_;
                                     flash_ = nullptr;
                                     flash->removeFromParent();
                                 })));
    }
    if (overlay_) {
        overlay_->removeFromParent();
        overlay_ = nullptr;
    }
}

void BuffInsectsToPattern::beginFlyingToTop() {
    phase_ = Phase::FlyingToTop;
    play("move", false);
    travelled_ = 0;
    movePaused_ = false;
    if (!parent_) {
        return;
    }
    mask_ = ve::Sprite::createWithSpriteFrameName("lampMask.png");
    if (!mask_) {
        ve::Log::warning("gameplay", "no lamp mask lampMask.png");
        return;
    }
    mask_->setScale(0.9f);
    mask_->setPosition(getLampPosition());
    parent_->addChild(mask_.get(), FLASH_AND_MASK_Z);
}

// Moves one step per call and does not use dt, so the flight's length in seconds depends on how
// often update() runs.
void BuffInsectsToPattern::flyToTop() {
    if (!movePaused_ && sequenceEnded("move")) {
        // The last frame of "move" is held until beginWorking() resumes the animation; the flag
        // makes the pause happen once.
        movePaused_ = true;
        if (lamp_) {
            lamp_->pauseAnimation();
        }
    }
    const ve::Vec2 to = target();
    const float length = to.distance(anchor_);
    // A lamp that starts on its target has no way to go.
    if (length > 0) {
        // The step grows along the way: about 10 units at the start, 10.9 halfway and close to 40
        // near the end.
        travelled_ += std::pow(2.0f, (travelled_ / length - 1) * 10) * 30 + 10;
    }
    // The last step may overshoot, so the lamp is put exactly on the target.
    if (length <= 0 || travelled_ >= length) {
        setLampPosition(to);
        beginWorking();
        return;
    }
    setLampPosition(anchor_ + (to - anchor_) * (travelled_ / length));
}

void BuffInsectsToPattern::beginWorking() {
    phase_ = Phase::Working;
    // The working place becomes the point from which dip() measures.
    anchor_ = getLampPosition();
    if (lamp_) {
        // The animation may still be paused from the flight, so it is resumed before "idle" is
        // played.
        lamp_->resume();
        lamp_->resumeAnimation();
    }
    play("idle", true);
    addCustomEventListener(Events::INSECT_BEGAN_DESTRUCTING, [this](ve::EventCustom* event) {
        forget(insectOf<Events::InsectBeganDestructingData>(event));
    });
    addCustomEventListener(Events::INSECT_ENDED_CREATING, [this](ve::EventCustom* event) {
        addToPattern(insectOf<Events::InsectEndedCreatingData>(event));
    });
    if (insects_ == nullptr) {
        return;
    }
    // A copy: a first flight may send an insect off and out of the map.
    const InsectsMap insects = *insects_;
    for (const auto& [order, insect] : insects) {
        // One still appearing joins when its creation ends, so that its creation goes out first.
        if (!insect->isCreating()) {
            addToPattern(insect.get());
        }
    }
}

// Takes an insect onto the lamp's pattern, from the first walk or at the end of its creation.
void BuffInsectsToPattern::addToPattern(Insect* insect) {
    if (phase_ != Phase::Working || !patternKnown_ || !insect->isUsualInsect() ||
        insect->isLeaving() || insect->isDying()) {
        return;
    }
    // Joining twice would store the lamp's own pattern as the old one, and the insect would never
    // get its former pattern back.
    const bool joined = std::any_of(oldPatterns_.begin(), oldPatterns_.end(),
                                    [insect](const auto& entry) { return entry.first == insect; });
    if (joined) {
        return;
    }
    // The old pattern must be read before the next line replaces it.
    oldPatterns_.emplace_back(insect, insect->getFlyPattern());
    insect->setFlyPattern(pattern_, true);
}

void BuffInsectsToPattern::forget(const Insect* insect) {
    std::erase_if(oldPatterns_, [insect](const auto& entry) { return entry.first == insect; });
}

void BuffInsectsToPattern::returnInsects() {
    // The list is moved out first, so a forget() called during the walk cannot change the entries
    // being walked.
    const auto entries = std::move(oldPatterns_);
    oldPatterns_.clear();
    for (const auto& [insect, pattern] : entries) {
        // An eaten or leaving insect keeps its way out: a new first flight would bring it back.
        if (!insect->isDying() && !insect->isLeaving()) {
            insect->setFlyPattern(pattern, true);
        }
    }
}

// Sinks with growing steps, from about 4 units at the start to 6 halfway. The last step is not cut
// to DIP, so the way up starts from wherever the lamp really stopped.
void BuffInsectsToPattern::dip() {
    const float y = getLampPosition().y;
    const float fall = std::pow(2.0f, ((anchor_.y - y) / DIP - 1) * 10) * 65 + 4;
    setLampPosition({getLampPosition().x, y - fall});
    if (getLampPosition().y <= anchor_.y - DIP) {
        phase_ = Phase::Leaving;
        anchor_ = getLampPosition();
    }
}

void BuffInsectsToPattern::leaveUpward() {
    // 40 units above the top of the screen, counting the extra offsetY at both ends.
    const float top = Settings::VirtualScreenHeight + 40 + 2 * Settings::offsetY;
    const float y = getLampPosition().y;
    const float span = top - anchor_.y;
    // The steps grow from about 5.7 units to some 95 near the top. Without a positive span the
    // division has no meaning, and a constant 5.6 is used.
    const float rise =
        span > 0 ? std::pow(2.0f, ((y - anchor_.y) / span - 1) * 10) * 90 + 5.6f : 5.6f;
    setLampPosition({getLampPosition().x, y + rise});
    if (getLampPosition().y >= top) {
        // Done makes later updates do nothing, so the fade is started only once.
        phase_ = Phase::Done;
        fadeMask();
    }
}

void BuffInsectsToPattern::fadeMask() {
    // With no mask there is no fade to wait for, and the buff ends at once.
    if (!mask_) {
        stop();
        return;
    }
    mask_->runAction(
        ve::Sequence::create(ve::FadeOut::create(0.3f), ve::CallFunc::create([this] { stop(); })));
}

void BuffInsectsToPattern::removeDrawn() {
    for (ve::Node* node :
         {static_cast<ve::Node*>(lamp_.get()), static_cast<ve::Node*>(mask_.get()),
          static_cast<ve::Node*>(overlay_.get()), static_cast<ve::Node*>(flash_.get())}) {
        if (node != nullptr) {
            node->removeFromParent();
        }
    }
    lamp_ = nullptr;
    mask_ = nullptr;
    overlay_ = nullptr;
    flash_ = nullptr;
}

void BuffInsectsToPattern::stop() {
    removeDrawn();
    Buff::stop();
}

void BuffInsectsToPattern::forceStop() {
    removeDrawn();
    Buff::forceStop();
}
