/*
 * Builds animated objects around a GAF asset and answers collision queries through a circle that
 * is hidden at first. The circle is made during set-up, and attaching it to a sub-object moves the
 * collision centre from the object's own position to that anchor. Hit tests, placement and
 * flipping all take the centre from getPositionBaseOnCollisionCircle(). The created and finished
 * callbacks hang on timers that stop themselves before calling out.
 */
#include "game/gameplay/AObject.h"

#include <cstdint>

#include "engine/base/Log.h"
#include "game/data/AnimationAssets.h"
#include "game/data/Cache.h"
#include "game/data/Settings.h"

namespace {

constexpr const char* LOG_TAG = "AObject";
constexpr float POLL_INTERVAL = 0.1f;
constexpr float FRAME_RATE = 60;
const char* const CREATED_POLL_KEY = "createdCallBack";
const char* const FINISHED_POLL_KEY = "finishedCallback";
// Only this overlay gets its circle attached by create(settings).
const char* const ANCHORED_OVERLAY_FILE = "wasp2.gaf";
// What a sub-object's world position reads before the animation has laid it out.
const ve::Vec2 NOT_LAID_OUT(0, -1);

ve::GafAsset* storedAnimation(const std::string& gafFile) {
    return AnimationAssets::asset(Cache::getAnimationAtlas(gafFile));
}

// The store's asset, or the file read at the running resolution class's scale.
ve::RefPtr<ve::GafAsset> effectAnimation(const std::string& gafFile) {
    if (ve::GafAsset* stored = storedAnimation(gafFile)) {
        return stored;
    }
    // A resFactor of 2 gives a scale of 0.5, used both to read the file and as the desired atlas
    // scale.
    const float scale = 1 / Settings::resFactor;
    ve::GafAsset* loaded = ve::GafAsset::create(Settings::AnimationPath + gafFile, scale);
    if (loaded != nullptr) {
        loaded->setDesiredAtlasScale(scale);
    }
    return loaded;
}

// Turns a global radius into the circle's own units, because the circle is scaled along with the
// object: 30 at size 0.5 becomes 60, and getCollisionCircleGlobalRadius() multiplies it back to
// 30. A size of 0 gives 0 instead of a division by zero.
float localRadius(float radius, float size) {
    if (size == 0) {
        ve::Log::warning(LOG_TAG, "an object of size 0 gets a collision circle of radius 0");
        return 0;
    }
    return radius / size;
}

}  // namespace

AObject* AObject::create(const AObjectSett& settings) {
    auto* object = new AObject();
    if (!object->init(settings)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

AObject* AObject::create(const std::string& gafFile, Callback createdCallback, float scale,
                         const std::string& anchorName) {
    auto* object = new AObject();
    if (!object->initEffect(gafFile, std::move(createdCallback), scale, anchorName)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

AObject::AObject(const AObjectSett& settings) {
    ve::GafAsset* asset = storedAnimation(settings.gafFile);
    if (asset == nullptr) {
        ve::Log::error(LOG_TAG, "no animation %s", settings.gafFile.c_str());
    }
    // Runs even with a null asset, so the circle exists and the collision methods can be called on
    // an object that animates nothing.
    setUp(settings, asset);
}

bool AObject::init(const AObjectSett& settings) {
    ve::GafAsset* asset = storedAnimation(settings.gafFile);
    if (asset == nullptr) {
        ve::Log::error(LOG_TAG, "no animation %s", settings.gafFile.c_str());
        return false;
    }
    if (!setUp(settings, asset)) {
        return false;
    }
    if (settings.gafFile == ANCHORED_OVERLAY_FILE) {
        attachCollisionCircle(getObjectByName(settings.collisionCircleCenter));
    }
    return true;
}

bool AObject::setUp(const AObjectSett& settings, ve::GafAsset* asset) {
    // The && keeps a null asset away from initWithAsset(). The rest of the set-up runs either way,
    // and just the return value tells the two cases apart.
    const bool animated = asset != nullptr && initWithAsset(asset);
    setScale(settings.size);
    setAnchorPoint(ve::Vec2::ANCHOR_MIDDLE);
    setFps(FRAME_RATE);
    const DataColor4F& color = settings.collisionCircleColor;
    collisionCircle_ =
        Circle::create(ve::Vec2::ZERO, localRadius(settings.collisionCircleRadius, settings.size),
                       ve::Color4F(color.r, color.g, color.b, color.a));
    collisionCircle_->setVisible(false);
    collisionOffset_ = ve::Vec2(settings.collisionCircleOffset.x, settings.collisionCircleOffset.y);
    return animated;
}

bool AObject::initEffect(const std::string& gafFile, Callback createdCallback, float scale,
                         const std::string& anchorName) {
    const ve::RefPtr<ve::GafAsset> asset = effectAnimation(gafFile);
    if (!asset || !initWithAsset(asset.get())) {
        ve::Log::error(LOG_TAG, "no effect animation %s", gafFile.c_str());
        return false;
    }
    setScale(scale);
    setAnchorPoint(ve::Vec2::ANCHOR_MIDDLE);
    setPosition(100, 100);
    setFps(FRAME_RATE);
    // At a scale of 0.25 the local radius is 4, which the object's scale brings back to 1.
    collisionCircle_ = Circle::create(ve::Vec2::ZERO, localRadius(1, scale), ve::Color4F::RED);
    collisionCircle_->setVisible(false);
    attachCollisionCircle(getObjectByName(anchorName));
    setCreatedCallback(std::move(createdCallback));
    return true;
}

void AObject::attachCollisionCircle(ve::GafObject* anchor) {
    // An earlier anchor stays in use, so the collision centre is still computed as before.
    if (anchor == nullptr) {
        ve::Log::warning(LOG_TAG, "%s has no such collision anchor", getName().c_str());
        return;
    }
    collisionAnchor_ = anchor;
    // A node has one parent at a time, so the circle leaves its old anchor first. collisionCircle_
    // keeps it alive in between, and false leaves its actions and timers running.
    if (collisionCircle_->getParent() != nullptr) {
        collisionCircle_->removeFromParentAndCleanup(false);
    }
    anchor->addChild(collisionCircle_.get());
}

void AObject::setCreatedCallback(Callback callback) {
    createdCallback_ = std::move(callback);
    if (createdCallback_) {
        schedule([this](float) { pollCreated(); }, POLL_INTERVAL, CREATED_POLL_KEY);
    }
}

void AObject::setFinishedCallback(Callback callback) {
    finishedCallback_ = std::move(callback);
    if (finishedCallback_) {
        schedule([this](float) { pollFinished(); }, POLL_INTERVAL, FINISHED_POLL_KEY);
    }
}

// Waits until the collision centre reads something other than NOT_LAID_OUT; until then the timer
// simply tries again. The object counts as created and is rewound to frame 0 before the callback
// runs, so the callback may rely on both.
void AObject::pollCreated() {
    if (getPositionBaseOnCollisionCircle() == NOT_LAID_OUT) {
        return;
    }
    created_ = true;
    setFrame(0);
    unschedule(CREATED_POLL_KEY);
    // Copied because the callback may set a new one and so replace the function while it runs. The
    // timer is stopped beforehand for the same reason: a poll scheduled from inside the callback
    // stays in place.
    const Callback callback = createdCallback_;
    callback();
}

void AObject::pollFinished() {
    // An animation of 60 frames is finished at index 59. The test is for equality at the moment of
    // the poll, which at 60 frames a second comes about every sixth frame.
    if (static_cast<uint16_t>(getCurrentFrameIndex()) !=
        static_cast<uint16_t>(getTotalFrameCount() - 1)) {
        return;
    }
    unschedule(FINISHED_POLL_KEY);
    const Callback callback = finishedCallback_;
    callback();
}

// The border counts as a hit: with a global radius of 20 and an extra distance of 5, a point
// exactly 25 away collides.
bool AObject::checkCollision(const ve::Vec2& point, float extraDistance) const {
    return getPositionBaseOnCollisionCircle().distance(point) <=
           getCollisionCircleGlobalRadius() + extraDistance;
}

// The offset is added after the conversion to world space, so the object's scale does not change
// it. Without a parent the object's position is itself taken as the world position.
ve::Vec2 AObject::getPositionBaseOnCollisionCircle() const {
    if (collisionAnchor_ == nullptr) {
        const ve::Node* parent = getParent();
        return (parent ? parent->convertToWorldSpace(getPosition()) : getPosition()) +
               collisionOffset_;
    }
    return collisionAnchor_->convertToWorldSpace(collisionAnchor_->getPosition()) +
           collisionOffset_;
}

void AObject::setPositionBaseOnCollisionCircle(float x, float y) {
    setPositionBaseOnCollisionCircle(ve::Vec2(x, y));
}

void AObject::setPositionBaseOnCollisionCircle(const ve::Vec2& point) {
    // Shifts the object by the gap between its centre and the point: at x 100 with its centre at
    // 130, a target of 200 puts it at 170. This takes one unit of the object's position to be one
    // world unit, so the parent must not be scaled.
    setPosition(getPosition() - getPositionBaseOnCollisionCircle() + point);
}

float AObject::getCollisionCircleGlobalRadius() const {
    // Counts the object's own scale but not that of its parents.
    return collisionCircle_->getRadius() * getScale();
}

float AObject::getCollisionCircleRadius() const {
    return collisionCircle_->getRadius();
}

void AObject::setCollisionCircleRadius(float radius) {
    // The radius is in the circle's own units: 40 on an object scaled to 0.5 collides at 20.
    collisionCircle_->setRadius(radius);
}

void AObject::setVisibleCollisionCircle(bool visible) {
    collisionCircle_->setVisible(visible);
}

void AObject::setCollisionData(const ve::Vec2& center, float radius, const ve::Color4F& color) {
    // The collision tests keep using collisionCircle_; this circle has no part in them.
    addChild(Circle::create(center, radius, color));
}

void AObject::setFlippedX(bool flipped) {
    if (flipped == isFlippedX()) {
        return;
    }
    // Measured before the flip, because mirroring can move the anchor. If the centre goes from x
    // 120 to 80, the last call shifts the object by 40 to bring it back.
    const ve::Vec2 center = getPositionBaseOnCollisionCircle();
    GafObject::setFlippedX(flipped);
    if (collisionAnchor_ != nullptr) {
        collisionAnchor_->setFlippedX(flipped);
    }
    step();
    setPositionBaseOnCollisionCircle(center);
}
