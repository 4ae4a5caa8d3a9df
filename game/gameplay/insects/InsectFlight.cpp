// How an insect moves: segments between random points of its pattern's zones, waits, the first
// flight from off screen and the flight out.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/Settings.h"
#include "game/gameplay/Chance.h"
#include "game/gameplay/insects/Insect.h"

namespace {

const char* const CALM = "Calm";
constexpr double TWO_SQRT_3 = 3.4641016151377544;

// Also works with the bounds reversed: from 10 to 4, a draw of 0.5 gives 7. Zones rely on this, as
// their corners come in either order.
float between(float low, float high) {
    return static_cast<float>(low + (high - low) * ve::Random::real01());
}

bool prematureFlippingEnabled() {
    return Settings::isLevelMode() ? DebugLevelModeSettings::enablePrematureInsectsFlipping
                                   : DebugSprintModeSettings::enablePrematureInsectsFlipping;
}

}  // namespace

// Returns a reference into the current pattern or to the static fallback. Callers copy it into
// method_, so a later change of pattern does not affect the segment under way.
const FlyTransitMethodSettings& Insect::calmMethod() const {
    // A pattern without its "Calm" method flies at the insect's own speed.
    static const FlyTransitMethodSettings fallback(CALM, 1, 0, 0, 0, 1);
    const auto found = pattern_.methods->find(CALM);
    return found != pattern_.methods->end() ? found->second : fallback;
}

// Flies in a straight line to a zone drawn by probability, from off screen or from where the
// insect is now. It also serves as the entry into a newly set pattern.
void Insect::beginFirstFly(bool fromOffScreen) {
    state_ = InsectState::FirstFlying;
    arc_ = false;
    playSequence(flySequence_, true);
    arcFactor_ = 0;
    segmentClock_ = 0;
    flippedEarly_ = false;
    const FlyZone* zone = Chance::ChooseObjectBasedOnProbabilities(*pattern_.zones);
    if (zone == nullptr) {
        ve::Log::warning("gameplay", "pattern %s of %s has no zones: the insect leaves",
                         pattern_.name->c_str(), name_.c_str());
        // Set before beginFly so that it takes the leaving branch, which needs neither a zone nor
        // a transit.
        leaving_ = true;
        beginFly();
        return;
    }
    zone_ = *zone;
    method_ = calmMethod();
    const ve::Vec2 destination = computeDestPoint(zone_);
    if (fromOffScreen) {
        // Must come before startSegment, which reads the current position as the segment's origin.
        setPosition(computeDefaultPosition(destination));
    }
    startSegment(destination);
}

// Sets up a local frame for the segment: x runs from the origin to the destination, y is the
// sideways offset. From (100, 100) to (100, 300) the angle is 90 degrees and the end is 200, so
// local (50, 0) is the screen point (100, 150).
void Insect::startSegment(const ve::Vec2& destination) {
    origin_ = getPositionBaseOnCollisionCircle();
    destination_ = destination;
    angle_ = computeRotateAngle(origin_, destination_);
    segmentEnd_ = destination_.distance(origin_);
    segmentPosition_ = {0, 0};
    setFlippedX(origin_.x < destination_.x);
    movingRight_ = destination_.x >= origin_.x;
}

// Decides what follows an arrival: leave, fly on or wait. The time limit is checked here and not
// in flight, so a segment already begun is flown to its end.
void Insect::beginWait() {
    if (flyTime_ >= maxFlyTime_) {
        leaving_ = true;
        beginFly();
        return;
    }
    // A stay that the draw would send flying again waits instead: a zone whose transits lead
    // only back to itself would otherwise never leave this step.
    if (ve::Random::intInRange(0, 99) < 100 - zone_.chanceWaiting && !stayingInZone_) {
        beginFly();
        return;
    }
    state_ = InsectState::Waiting;
    waitTime_ = roundWaitTime(between(zone_.flyTime.min, zone_.flyTime.max));
    waitClock_ = 0;
}

// Each threshold lies just under the midpoint between two quarters: 2.1 gives 2, 2.4 gives 2.5 and
// 2.9 gives 3.
float Insect::roundWaitTime(float seconds) {
    const float whole = std::floor(seconds);
    const float fraction = seconds - whole;
    if (fraction >= 0.87f) {
        return whole + 1;
    }
    if (fraction >= 0.62f) {
        return whole + 0.75f;
    }
    if (fraction >= 0.37f) {
        return whole + 0.5f;
    }
    if (fraction >= 0.12f) {
        return whole + 0.25f;
    }
    return whole;
}

void Insect::waitingUpdater(float dt) {
    waitClock_ += dt;
    // A pending pattern cuts the wait short, while in flight it is taken up only on arrival.
    if (checkSettingNewFlyPattern()) {
        return;
    }
    if (waitClock_ >= waitTime_) {
        beginFly();
    }
}

// The flag holds for this one call, breaking the loop beginFly, stayInZone, beginWait, beginFly.
// It is cleared afterwards so that the next ordinary arrival draws its chance again.
void Insect::stayInZone() {
    stayingInZone_ = true;
    beginWait();
    stayingInZone_ = false;
}

// Starts the next segment: straight out at the calm speed when leaving, otherwise along a drawn
// transit in an arc. With no transit, one back to the same zone or one to an unknown zone, the
// insect stays where it is.
void Insect::beginFly() {
    playSequence(flySequence_, true);
    segmentClock_ = 0;
    flippedEarly_ = false;
    state_ = InsectState::Flying;
    if (leaving_) {
        method_ = calmMethod();
        arc_ = false;
        origin_ = getPositionBaseOnCollisionCircle();
        startSegment(computeLeftDestPoint());
        return;
    }
    const FlyTransit* transit = Chance::ChooseObjectBasedOnProbabilities(zone_.transits);
    if (transit == nullptr || transit->toZone == zone_.zoneNumber) {
        stayInZone();
        return;
    }
    const auto zone = pattern_.zones->find(transit->toZone);
    if (zone == pattern_.zones->end()) {
        ve::Log::warning("gameplay", "pattern %s has no zone %d", pattern_.name->c_str(),
                         transit->toZone);
        stayInZone();
        return;
    }
    const FlyTransitMethod* choice = Chance::ChooseObjectBasedOnProbabilities(transit->methods);
    const auto method =
        choice != nullptr ? pattern_.methods->find(choice->name) : pattern_.methods->end();
    method_ = method != pattern_.methods->end() ? method->second : calmMethod();
    // The transit lives in the zone being left: keep what is still needed before changing zone.
    const Interval arcFactor = transit->arcFactor;
    zone_ = zone->second;
    // Updated before the destination is drawn, because computeDestPoint rejects a point equal to
    // origin_.
    origin_ = getPositionBaseOnCollisionCircle();
    const ve::Vec2 destination = computeDestPoint(zone_);
    arc_ = true;
    arcFactor_ = between(arcFactor.min, arcFactor.max);
    startSegment(destination);
}

// Sends the insect to a given point outside the zone choice. zone_ is left alone, so after arrival
// the next transit is drawn from the zone it had before. With leaving set, arrival ends the
// insect.
void Insect::flyToPoint(const ve::Vec2& point, const FlyTransitMethodSettings& method,
                        float arcFactor, bool leaving) {
    method_ = method;
    arcFactor_ = arcFactor;
    leaving_ = leaving;
    segmentClock_ = 0;
    flippedEarly_ = false;
    state_ = InsectState::Flying;
    startSegment(point);
}

void Insect::flyToPoint(const ve::Vec2& point, float stepLength, float arcFactor, bool leaving) {
    // The flight multiplies this factor by speed_ again, which gives back the wanted step: 6 at
    // speed 3 gives 2, and 2 * 3 is 6 per tick. A speed of 0 gives 0 instead of a division by
    // zero.
    const float constSpeed = speed_ != 0 ? stepLength / speed_ : 0;
    flyToPoint(point, FlyTransitMethodSettings(CALM, constSpeed, 0, 0, 0, 1), arcFactor, leaving);
}

void Insect::setFlyPattern(const std::string& name, bool now) {
    setFlyPattern(Cache::getPattern(name), now);
}

void Insect::setFlyPattern(const FlyPattern& pattern, bool now) {
    pattern_ = pattern;
    newPatternPending_ = true;
    if (now) {
        beginFirstFly(false);
    }
}

// Returns true when it has started a new first flight; the caller must then stop, or it would
// overwrite that flight's state.
bool Insect::checkSettingNewFlyPattern() {
    if (!newPatternPending_) {
        return false;
    }
    newPatternPending_ = false;
    beginFirstFly(false);
    return true;
}

void Insect::flyingUpdater(float dt) {
    segmentClock_ += dt;
    // A segment of no length arrives at once, which also keeps the divisions by segmentEnd_ below
    // valid.
    if (segmentEnd_ <= 0) {
        arrive();
        return;
    }
    const float travelled = std::fabs(segmentPosition_.x);
    const float part = travelled / segmentEnd_;
    const float bump =
        std::pow(std::sin(std::numbers::pi_v<float> * part), static_cast<float>(method_.sinPow));
    // The step has a constant share, one that grows along the way and one that peaks halfway. At
    // speed 4 with constSpeed 1, changeSpeed 0.5 and no middle share, it is 4 at the start and 5
    // halfway.
    float step = part * method_.changeSpeed * speed_ + method_.constSpeed * speed_ +
                 method_.changeSpeedMiddle * speed_ * bump;
    // The first flight and the flight out keep full speed unless slowing is forced.
    if (slowed_ && ((!leaving_ && state_ != InsectState::FirstFlying) || forceSlowing_)) {
        step *= slowFactor_;
    }
    realSpeed_ = step;
    segmentPosition_.x += step;
    if (arc_) {
        // The offset is 0 at both ends and largest halfway: height 40 with factor 0.5 bows the
        // path by 20. The local y axis turns over when flying left, so the sign is switched to
        // keep the bow on the same side of the screen.
        const float side =
            height_ * arcFactor_ *
            std::sin(std::numbers::pi_v<float> * std::fabs(segmentPosition_.x) / segmentEnd_);
        segmentPosition_.y = movingRight_ ? side : -side;
    }
    setPositionBaseOnCollisionCircle(toOldCoordinates(segmentPosition_, angle_, origin_));
    // On a segment of 200 this happens once past 160. The flag stops the sprite from flipping
    // again on every later tick.
    if (!flippedEarly_ && std::fabs(segmentPosition_.x) > 0.8f * segmentEnd_ &&
        prematureFlippingEnabled()) {
        flippedEarly_ = true;
        setFlippedX(!isFlippedX());
    }
    followSilhouette();
    if (segmentPosition_.x >= segmentEnd_) {
        arrive();
    }
}

void Insect::arrive() {
    // The last step usually overshoots; putting x back to the segment's end places the insect
    // exactly on its destination.
    segmentPosition_ = {segmentEnd_, 0};
    setPositionBaseOnCollisionCircle(toOldCoordinates(segmentPosition_, angle_, origin_));
    followSilhouette();
    if (state_ == InsectState::FirstFlying) {
        Events::InsectArrivedFirstDestData data(this);
        dispatch(Events::INSECT_ARRIVED_FIRST_DEST, &data);
        // A listener may have moved the insect to another state during the dispatch; carrying on
        // would overwrite it.
        if (state_ != InsectState::FirstFlying) {
            return;
        }
    }
    if (checkSettingNewFlyPattern()) {
        return;
    }
    if (leaving_) {
        if (!isDying()) {
            // Flying out counts as not eaten, so the mark is cleared before the death is ended.
            eaten_ = false;
            endDying();
        }
        return;
    }
    beginWait();
}

ve::Vec2 Insect::computeDestPoint(const FlyZone& zone) const {
    // In a zone that is a single point, each draw gives the same result, so the loop would never
    // end if the insect stood there. Such a point is returned as it is.
    const bool hasArea = zone.origin.x != zone.destination.x || zone.origin.y != zone.destination.y;
    ve::Vec2 point;
    do {
        point.x = between(zone.origin.x, zone.destination.x);
        point.y = between(zone.origin.y, zone.destination.y);
    } while (hasArea && point == origin_);
    return point;
}

// Compares the left, right and top edges only, so no insect enters from below. With width 800, top
// 600 and destination (700, 300), the right edge is nearest at 100 and the start is (815, 300).
ve::Vec2 Insect::computeDefaultPosition(const ve::Vec2& destination) const {
    const float width = Settings::VirtualScreenWidth;
    const float top = Settings::VirtualScreenHeight + 2 * Settings::offsetY;
    const float toLeft = destination.x;
    const float toRight = width - destination.x;
    const float toTop = top - destination.y;
    if (toTop < toLeft && toTop < toRight) {
        return {destination.x, top + 10};
    }
    if (toRight < toLeft) {
        return {width + 15, destination.y};
    }
    return {-15, destination.y};
}

ve::Vec2 Insect::computeLeftDestPoint() const {
    const ve::Vec2 centre = getPositionBaseOnCollisionCircle();
    const float width = Settings::VirtualScreenWidth;
    const float toLeft = std::fabs(std::trunc(centre.x));
    const float toRight = std::fabs(std::trunc(width - centre.x));
    const float toTop = std::fabs(std::trunc(Settings::VirtualScreenHeight - centre.y));
    const float top = Settings::VirtualScreenHeight + 2 * Settings::offsetY;
    // Spreads the exit point evenly over plus or minus the distance times the square root of 3,
    // the tangent of 60 degrees: 100 from the edge gives up to about 173 either way.
    auto scatter = [](float distance) {
        return static_cast<float>(TWO_SQRT_3 * distance * ve::Random::real01() -
                                  std::sqrt(3.0) * distance);
    };
    if (toTop < toLeft && toTop < toRight) {
        return {centre.x + scatter(toTop), top + 10};
    }
    if (toRight < toLeft) {
        return {width + 15, centre.y + scatter(toRight)};
    }
    return {-15, centre.y + scatter(toLeft)};
}

float Insect::computeRotateAngle(const ve::Vec2& from, const ve::Vec2& to) {
    const float length = to.distance(from);
    if (length == 0) {
        return 0;
    }
    // Rounding can push the ratio slightly past 1, where acos gives no number, hence the clamp.
    // acos covers only 0 to 180 degrees, so the sign comes from y: straight down is -90 degrees.
    const float angle = std::acos(std::clamp((to.x - from.x) / length, -1.0f, 1.0f));
    return from.y >= to.y ? -angle : angle;
}

// Turns a point of the segment's frame into a screen point: rotate by the angle, then shift by the
// origin.
ve::Vec2 Insect::toOldCoordinates(const ve::Vec2& point, float angle, const ve::Vec2& origin) {
    return {origin.x + point.x * std::cos(angle) - point.y * std::sin(angle),
            origin.y + point.y * std::cos(angle) + point.x * std::sin(angle)};
}

// The inverse of toOldCoordinates, so the shift comes off before the rotation. With origin (100,
// 100) and 90 degrees, (100, 150) becomes (50, 0).
ve::Vec2 Insect::toNewCoordinates(const ve::Vec2& point, float angle, const ve::Vec2& origin) {
    const ve::Vec2 shifted = point - origin;
    return {shifted.x * std::cos(angle) + shifted.y * std::sin(angle),
            -shifted.x * std::sin(angle) + shifted.y * std::cos(angle)};
}
