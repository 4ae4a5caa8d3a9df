/*
 * Sends pairs of insects over the screen as a chain of events, not a loop: each launch makes two
 * insects and picks their route, their own end-of-creation events put them in place, and a delayed
 * action on the plant makes the next launch. startX_, endX_ and lineY_ hold only the newest route,
 * so placing looks only at the last entry of couples_. Dying events shrink that list, while
 * lastFirst_ is kept apart from it and decides when the closing fade begins.
 */
#include "game/gameplay/buffs/BuffInsectsCouples.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/data/Events.h"
#include "game/data/Settings.h"
#include "game/data/SoundKeys.h"
#include "game/data/Textures.h"
#include "game/data/records/Animations.h"
#include "game/gameplay/buffs/BuffsManager.h"
#include "game/gameplay/insects/Insect.h"
#include "game/gameplay/insects/InsectsManager.h"
#include "game/gameplay/plant/Plant.h"

namespace {

// The glow's fade-out and the wait before stop() share this length, so the glow has faded when it
// is removed.
constexpr float FADE_SECONDS = 0.5f;
// Distance beyond a side edge where a flight starts and ends.
constexpr float OFF_SCREEN = 25;

// Turns a fraction of the fly zone's height into a y coordinate: 0 gives the zone's lower edge,
// 0.5 its middle, 1 its upper edge.
float flightLine(float fraction) {
    return fraction * Settings::FlyZoneHeight + Settings::FlyZoneVIndent + Settings::offsetY;
}

}  // namespace

BuffInsectsCouples::BuffInsectsCouples(const BuffSettings& settings, Insect* carrier)
    : Buff(settings, carrier),
      speed_(settings.floatParameter("CouplesSpeed")),
      lowestLine_(flightLine(settings.floatParameter("CouplesMinHigh"))),
      highestLine_(flightLine(settings.floatParameter("CouplesMaxHigh"))),
      verticalGap_(settings.floatParameter("CouplesVDistance")),
      horizontalGap_(settings.floatParameter("CouplesHDistance")),
      delay_(settings.floatParameter("CouplesRespawnDelay")),
      number_(settings.wholeParameter("NumberCouples")) {
    if (carrier != nullptr) {
        sound_ = carrier->getSoundFileName(SoundKeys::COUPLE_APPEARED);
    }
}

void BuffInsectsCouples::execute() {
    run();
    // Checked before anything is drawn or listened to, because respawnCouple() uses both pointers
    // without testing them.
    if (number_ == 0 || plant_ == nullptr || insectsManager_ == nullptr) {
        stop();
        return;
    }
    // Needed before the two add calls below, which draw nothing while parent_ is empty.
    parent_ = gameplayLayer();
    // One set of listeners covers every couple of the list, taken-over ones too.
    addCustomEventListener(Events::INSECT_ENDED_CREATING, [this](ve::EventCustom* event) {
        placeNewestCouple(insectOf<Events::InsectEndedCreatingData>(event));
    });
    addCustomEventListener(Events::INSECT_BEGAN_DYING, [this](ve::EventCustom* event) {
        onBeganDying(insectOf<Events::InsectBeganDyingData>(event));
    });
    addCustomEventListener(Events::INSECT_ENDED_DYING, [this](ve::EventCustom* event) {
        onEndedDying(insectOf<Events::InsectEndedDyingData>(event));
    });
    // Comes before the test of number_, because taking over lowers it and so decides whether
    // anything is left to launch.
    takeOverRunningCouples();
    addBigHeart();
    addGlow();
    if (number_ == 0) {
        // All of its couples were taken over: it waits for the newest of them.
        lastFirst_ = couples_.empty() ? nullptr : couples_.back().first;
        if (!lastFirst_) {
            finish();
        }
        return;
    }
    respawnCouple();
}

// Lowers number_ by the couples found in flight: with 5 to send and 2 running, 3 are left; with 3
// to send and 5 running, the result is 0, where an unclamped -2 would wrap to 65534 in a uint16_t.
void BuffInsectsCouples::takeOverRunningCouples() {
    BuffsManager* manager = BuffsManager::getInstance();
    if (manager == nullptr) {
        return;
    }
    const std::vector<Buff*> running = manager->getBuffs(BuffType::InsectsCouples, this);
    if (running.empty()) {
        return;
    }
    auto* older = static_cast<BuffInsectsCouples*>(running.front());
    // The list is copied, so both buffs refer to the same insects and hearts until the older one
    // goes.
    couples_ = older->getCouples();
    // Must be set before the removal below: forceStop() reads it, and without it the older buff
    // would pull the shared hearts off the layer.
    older->disableForce();
    // Held at 0: taking over more couples than its own number leaves none to send.
    number_ = static_cast<uint16_t>(std::max<int>(0, number_ - static_cast<int>(couples_.size())));
    manager->removeBuffs(BuffType::InsectsCouples, this);
}

void BuffInsectsCouples::addBigHeart() {
    Insect* carrier = getCarrier();
    if (!parent_ || carrier == nullptr) {
        return;
    }
    bigHeart_ = AObject::create(Animations::HEART, nullptr, 0.5f, "anchor");
    if (!bigHeart_) {
        return;
    }
    AObject* heart = bigHeart_.get();
    // Position and depth are captured by value now, so the callback does not depend on the carrier
    // still being there when the heart's creation ends.
    const ve::Vec2 at = carrier->getPositionBaseOnCollisionCircle();
    const int z = carrier->getLocalZOrder() - 1;
    heart->setCreatedCallback([heart, at, z] {
        heart->setFrame(0);
        heart->setPositionBaseOnCollisionCircle(at);
        heart->setLocalZOrder(z);
    });
    heart->setFinishedCallback([this] {
        // The local reference holds the heart while bigHeart_ is cleared and the node leaves its
        // parent.
        ve::RefPtr<AObject> done = bigHeart_;
        bigHeart_ = nullptr;
        done->removeFromParent();
    });
    parent_->addChild(heart);
    heart->start();
}

void BuffInsectsCouples::addGlow() {
    if (!parent_) {
        return;
    }
    glow_ = ve::Sprite::createWithSpriteFrameName(Textures::PURE_EFFECT);
    if (!glow_) {
        ve::Log::warning("gameplay", "no couples' glow %s", Textures::PURE_EFFECT);
        return;
    }
    const ve::Size size = glow_->getContentSize();
    const float width = Settings::VirtualScreenWidth;
    const float height = Settings::VirtualScreenHeight + 2 * Settings::offsetY;
    // An empty frame size would divide by zero, so such a sprite keeps its own scale.
    if (size.width > 0 && size.height > 0) {
        glow_->setScaleX(width / size.width);
        glow_->setScaleY(height / size.height);
    }
    // Half of the stretched height is VirtualScreenHeight / 2 + offsetY, so this point is the
    // centre of the covered area.
    glow_->setPosition(width * 0.5f, Settings::VirtualScreenHeight * 0.5f + Settings::offsetY);
    // Local z only: a global z would lift it above the pop-ups.
    glow_->setOpacity(0);
    parent_->addChild(glow_.get(), GLOW_Z);
    glow_->runAction(ve::FadeIn::create(FADE_SECONDS));
}

// Launches one couple and arranges the next launch. sent_ grows even when an insect cannot be
// made, so a failed couple uses up its turn and the chain still comes to an end.
void BuffInsectsCouples::respawnCouple() {
    ++sent_;
    const std::vector<RespawnInsectData> entries =
        insectsManager_->getAvailableRespawnInsects(InsectType::Usual).getInsects();
    if (entries.empty()) {
        stop();
        return;
    }
    // Both bounds of the draw are inclusive, hence the last index and not the size. The two draws
    // are independent, so a couple may be of one kind.
    const int last = static_cast<int>(entries.size()) - 1;
    const RespawnInsectData& firstKind =
        entries[static_cast<size_t>(ve::Random::intInRange(0, last))];
    const RespawnInsectData& secondKind =
        entries[static_cast<size_t>(ve::Random::intInRange(0, last))];
    Insect* first = insectsManager_->addInsect(firstKind.name, firstKind.subtype, true);
    Insect* second = insectsManager_->addInsect(secondKind.name, secondKind.subtype, true);
    if (first != nullptr && second != nullptr) {
        first->enableForceSlow();
        second->enableForceSlow();
        // Listed before it has a place on the screen; placeNewestCouple() finds it here when its
        // insects report the end of their creation.
        couples_.push_back({first, second, nullptr, false});
        newestFirst_ = first;
    } else {
        ve::Log::warning("gameplay", "a couple of %s and %s cannot be made", firstKind.name.c_str(),
                         secondKind.name.c_str());
    }
    const bool fromLeft = ve::Random::intInRange(0, 1) == 1;
    // From the left the flight goes from -25 to the width plus 25, from the right the other way
    // round. placeNewestCouple() reads the direction back by comparing the two ends.
    startX_ = fromLeft ? -OFF_SCREEN : Settings::VirtualScreenWidth + OFF_SCREEN;
    endX_ = fromLeft ? Settings::VirtualScreenWidth + OFF_SCREEN : -OFF_SCREEN;
    // A draw of 0 gives the lowest line, 0.5 the middle between the two lines.
    lineY_ = lowestLine_ + (highestLine_ - lowestLine_) * static_cast<float>(ve::Random::real01());
    // With number_ at 3, the first two calls schedule another launch and the third only remembers
    // whose death ends the buff.
    if (sent_ >= number_) {
        lastFirst_ = first;
        // Without a first insect no death event could match lastFirst_, so the closing starts at
        // once.
        if (!lastFirst_) {
            finish();
            return;
        }
    } else {
        pendingAction_ = plant_->runAction(ve::Sequence::create(
            ve::DelayTime::create(std::max(delay_, 0.0f)), ve::CallFunc::create([this] {
                // Cleared before the launch, because respawnCouple() may store the next action in
                // the same field and clearing afterwards would lose it.
                pendingAction_ = nullptr;
                respawnCouple();
            })));
    }
    playSoundFile(sound_);
}

// Runs for each insect that ends its creation, whether or not it belongs to a couple, and handles
// the two insects of the newest couple one event at a time.
void BuffInsectsCouples::placeNewestCouple(const Insect* created) {
    if (couples_.empty() || !newestFirst_) {
        return;
    }
    Couple& couple = couples_.back();
    // If the newest couple has already been erased, back() is an older one that the stored route
    // does not fit; the comparison with newestFirst_ keeps it from being moved.
    if (couple.placed || couple.first != newestFirst_ ||
        (created != couple.first.get() && created != couple.second.get())) {
        return;
    }
    const bool fromLeft = startX_ < endX_;
    // The first insect gets a head start toward the screen: with a gap of 40 and a flight from the
    // left, it starts at x 15 and the second at -25.
    const float towardScreen = fromLeft ? horizontalGap_ : -horizontalGap_;
    if (created == couple.first.get()) {
        couple.first->setPositionBaseOnCollisionCircle(startX_ + towardScreen, lineY_);
        couple.first->flyToPoint({endX_, lineY_ + 1}, speed_, 0, true);
        addLittleHeart(couple, fromLeft);
    } else {
        couple.second->setPositionBaseOnCollisionCircle(startX_, lineY_ + verticalGap_);
        couple.second->flyToPoint({endX_, lineY_ + verticalGap_ + 1}, speed_, 0, true);
    }
    // Set only when both insects are created and flying. Setting it after the first one would make
    // the test above turn away the second one's event.
    couple.placed = !couple.first->isCreating() && !couple.second->isCreating() &&
                    couple.first->isFlying() && couple.second->isFlying();
}

// Gives the first insect its heart; the callback sets the starting place, and update() makes the
// heart follow from then on.
void BuffInsectsCouples::addLittleHeart(Couple& couple, bool fromLeft) {
    if (!parent_) {
        return;
    }
    couple.heart = AObject::create(Animations::HEART_LITTLE, nullptr, 0.5f, "anchor");
    if (!couple.heart) {
        return;
    }
    AObject* heart = couple.heart.get();
    Insect* first = couple.first.get();
    heart->setCreatedCallback([heart, first, fromLeft] {
        heart->playSequence("mini_heart", true);
        heart->setFrame(0);
        heart->setPositionBaseOnCollisionCircle(first->getPositionBaseOnCollisionCircle());
        heart->setLocalZOrder(first->getLocalZOrder());
        heart->setFlippedX(fromLeft);
    });
    parent_->addChild(heart, first->getLocalZOrder());
    heart->start();
}

void BuffInsectsCouples::update(const float&) {
    for (const Couple& couple : couples_) {
        // Following starts once both the heart and its insect have ended their creation.
        if (couple.heart && couple.heart->isCreated() && !couple.first->isCreating()) {
            couple.heart->setPositionBaseOnCollisionCircle(
                couple.first->getPositionBaseOnCollisionCircle());
        }
    }
}

// Breaks up the couple as soon as one of its insects begins dying. With the entry erased, the
// partner's own dying event finds nothing and the two do not mark each other in turn.
void BuffInsectsCouples::onBeganDying(const Insect* insect) {
    const auto found = std::find_if(couples_.begin(), couples_.end(), [insect](const Couple& c) {
        return c.first.get() == insect || c.second.get() == insect;
    });
    if (found == couples_.end()) {
        return;
    }
    Insect* partner = found->first.get() == insect ? found->second.get() : found->first.get();
    // The partner is a plain pointer taken from the entry, so it is used before erase() drops the
    // references that the entry holds.
    partner->setMustBeEaten(true);
    removeHeart(*found);
    couples_.erase(found);
}

void BuffInsectsCouples::onEndedDying(const Insect* insect) {
    const auto found = std::find_if(couples_.begin(), couples_.end(), [insect](const Couple& c) {
        return c.first.get() == insect || c.second.get() == insect;
    });
    // Covers an insect still listed that ends without having been eaten: the couple is dropped,
    // but the partner is not marked.
    if (found != couples_.end() && !insect->isEated()) {
        removeHeart(*found);
        couples_.erase(found);
    }
    // Tested apart from the list, because the entry may already have been erased in
    // onBeganDying().
    if (lastFirst_ && insect == lastFirst_.get()) {
        lastFirst_ = nullptr;
        finish();
    }
}

// Fades the glow and calls stop() after the same time. The flag makes a second call do nothing, so
// the fade is not restarted.
void BuffInsectsCouples::finish() {
    if (finishing_) {
        return;
    }
    finishing_ = true;
    if (glow_) {
        // An unfinished fade-in would go on changing the opacity against the fade-out.
        glow_->stopAllActions();
        glow_->runAction(ve::FadeOut::create(FADE_SECONDS));
    }
    stopPendingAction();
    pendingAction_ = plant_->runAction(
        ve::Sequence::create(ve::DelayTime::create(FADE_SECONDS), ve::CallFunc::create([this] {
                                 // Cleared first, so that stop() does not try to stop the very
                                 // action that is calling it.
                                 pendingAction_ = nullptr;
                                 stop();
                             })));
}

void BuffInsectsCouples::removeHeart(Couple& couple) {
    if (couple.heart) {
        couple.heart->removeFromParent();
        couple.heart = nullptr;
    }
}

// The plant runs these actions, so it must be the one to stop them. Their callbacks hold a plain
// this, and one left running could call into a buff that is gone.
void BuffInsectsCouples::stopPendingAction() {
    if (pendingAction_ && plant_ != nullptr) {
        plant_->stopAction(pendingAction_.get());
    }
    pendingAction_ = nullptr;
}

// Takes the drawn nodes off the layer and clears the fields, so a second call finds nothing to
// remove. With hearts false the little hearts stay where they are.
void BuffInsectsCouples::removeDrawn(bool hearts) {
    for (ve::RefPtr<ve::Node> node :
         {static_cast<ve::Node*>(bigHeart_.get()), static_cast<ve::Node*>(glow_.get())}) {
        if (node) {
            node->removeFromParent();
        }
    }
    bigHeart_ = nullptr;
    glow_ = nullptr;
    if (hearts) {
        for (Couple& couple : couples_) {
            removeHeart(couple);
        }
    }
    stopPendingAction();
}

void BuffInsectsCouples::stop() {
    removeDrawn(true);
    Buff::stop();
}

void BuffInsectsCouples::forceStop() {
    // A buff whose couples were taken over leaves their hearts to the newer one.
    removeDrawn(!forceDisabled_);
    Buff::forceStop();
}
