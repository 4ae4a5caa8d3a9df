#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/gaf/GafObject.h"
#include "game/data/records/AObjectSett.h"
#include "game/gameplay/Circle.h"

// An animated game object: a GAF animation with a collision circle attached to one of its
// sub-objects (the collision anchor), and created and finished callbacks polled every 0.1 s.
// The plant and every insect are AObjects; buffs and the satiety scale use plain ones for
// one-off effects.
class AObject : public ve::GafObject {
public:
    using Callback = std::function<void()>;

    // From the settings' "GAFFile" in the store; null when the store has no such asset or the
    // player refuses it. Only "wasp2.gaf" gets its circle attached to its collision anchor.
    static AObject* create(const AObjectSett& settings);
    // An effect: the GAF file by name at the given scale, at (100, 100), with a red collision
    // circle of global radius 1 on the named anchor sub-object. Null when the file is missing.
    static AObject* create(const std::string& gafFile, Callback createdCallback, float scale,
                           const std::string& anchorName);
    // The plant's and insects' set-up: as create(settings) but it never fails (check
    // hasAnimation(): without its asset the object animates nothing) and leaves the circle
    // unattached (attachCollisionCircle).
    explicit AObject(const AObjectSett& settings);

    virtual bool init(const AObjectSett& settings);

    // A callback sets up a poll every 0.1 s that fires it once; a null callback schedules
    // nothing (give one that does nothing to get just the created flag).
    void setCreatedCallback(Callback callback);
    void setFinishedCallback(Callback callback);
    bool isCreated() const { return created_; }

    // True when the point lies within the global radius plus the extra distance of the centre.
    bool checkCollision(const ve::Vec2& point, float extraDistance) const;
    // The collision centre: the anchor's position through the anchor's own node-to-world
    // transform, plus the collision offset (the object's world position without an anchor).
    ve::Vec2 getPositionBaseOnCollisionCircle() const;
    // Moves the object so that its collision centre lands on the point.
    void setPositionBaseOnCollisionCircle(float x, float y);
    void setPositionBaseOnCollisionCircle(const ve::Vec2& point);

    float getCollisionCircleGlobalRadius() const;
    float getCollisionCircleRadius() const;
    void setCollisionCircleRadius(float radius);
    void setVisibleCollisionCircle(bool visible);
    // A further circle, a child of the object itself.
    void setCollisionData(const ve::Vec2& center, float radius, const ve::Color4F& color);

    // Mirrors the object and its collision anchor and keeps the collision centre in place.
    void setFlippedX(bool flipped) override;

    void setAsset(ve::GafAsset* asset) { storedAsset_ = asset; }
    ve::GafAsset* getAsset() const { return storedAsset_.get(); }

    Circle* getCollisionCircle() const { return collisionCircle_.get(); }
    ve::GafObject* getCollisionAnchor() const { return collisionAnchor_; }
    // Makes the sub-object the collision anchor and the parent of the collision circle.
    void attachCollisionCircle(ve::GafObject* anchor);

protected:
    AObject() = default;

private:
    bool setUp(const AObjectSett& settings, ve::GafAsset* asset);
    bool initEffect(const std::string& gafFile, Callback createdCallback, float scale,
                    const std::string& anchorName);
    void pollCreated();
    void pollFinished();

    ve::RefPtr<Circle> collisionCircle_;
    ve::GafObject* collisionAnchor_ = nullptr;
    ve::Vec2 collisionOffset_;
    bool created_ = false;
    Callback createdCallback_;
    Callback finishedCallback_;
    ve::RefPtr<ve::GafAsset> storedAsset_;
};
