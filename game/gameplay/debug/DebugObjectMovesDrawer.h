#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/math/Color.h"
#include "engine/scene/Node.h"

class AObject;
class PointsGroup;

// Draws the trail of an animated object: while drawing is on, each step in which its collision
// centre moved adds a point to the current group (beside the object); key 141 toggles drawing,
// key 128 fades the trails out. It holds the object, so a removed object cannot dangle. Nothing
// in the game creates one.
class DebugObjectMovesDrawer : public ve::Node {
public:
    static constexpr int kToggleKey = 141;
    static constexpr int kDisappearKey = 128;
    static constexpr int kGroupZOrder = 20;

    static DebugObjectMovesDrawer* create(AObject* object);
    bool init(AObject* object);
    ~DebugObjectMovesDrawer() override;

    void update(float dt) override;
    void startDisappear();
    void removeAllLines();

    void setDrawing(bool drawing) { drawing_ = drawing; }
    bool isDrawing() const { return drawing_; }
    void setDisappearTime(float seconds) { disappearTime_ = seconds; }
    void setStartDisappearInterval(float seconds) { startDisappearInterval_ = seconds; }
    void setLineColor(const ve::Color4F& color) { color_ = color; }
    size_t getGroupCount() const { return groups_.size(); }

private:
    PointsGroup* currentGroup();

    ve::RefPtr<AObject> object_;
    std::vector<ve::RefPtr<PointsGroup>> groups_;
    ve::RefPtr<PointsGroup> current_;
    ve::RefPtr<ve::EventListenerCustom> fadeListener_;
    ve::Vec2 lastCentre_;
    bool drawing_ = false;
    float disappearTime_ = 1.5f;
    float startDisappearInterval_ = 5;
    ve::Color4F color_{1, 0, 0, 1};
};
