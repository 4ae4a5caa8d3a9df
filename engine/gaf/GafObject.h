#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/gaf/GafAsset.h"
#include "engine/gaf/GafTimelineData.h"
#include "engine/scene/Node.h"

namespace ve {

// An animated object: a timeline of an animation asset played on a node. Its sub-objects are
// GafObjects too (nested timelines with their own frame counters, sprites, points); they are real
// nodes the game may move, scale, flip, tint, fade, hide and attach children to.
//
// The timeline places each sub-object through a holder node between the object and the
// sub-object; the game's own transform, colour, opacity and visibility of the sub-object stay
// its own and are composed with the timeline's, so a frame change never undoes a game's move.
//
// The animation player advances every started object one frame per 1/fps seconds of scheduler
// time while it is in the running scene, not paused as a node and not paused as an animation
// (exactly one frame per tick at 60 fps and 1/60 s ticks). Until an object has laid out its
// first frame (at start(), setFrame(), playSequence(), step() or the first advance), the world
// position of any of its sub-objects reads (0, -1).
class GafObject : public Node {
public:
    // The object of an asset's root timeline; null when there is no asset. Autoreleased.
    static GafObject* create(GafAsset* asset);
    // Sets the node up on the root timeline of the asset; false (nothing set up) without one.
    bool initWithAsset(GafAsset* asset);
    ~GafObject() override;

    GafAsset* getGafAsset() const { return asset_.get(); }
    bool hasAnimation() const { return timeline_ != nullptr; }
    GafObjectKind getKind() const { return kind_; }

    // Plays the whole timeline from frame 0, once (looped after setLooped(true)), and starts
    // every nested timeline from its frame 0 (looped as its asset says).
    void start();
    // Jumps to the sequence's first frame and plays to its last, then holds it or wraps; resumes
    // a paused animation. False (nothing changes) for an unknown name.
    bool playSequence(const std::string& name, bool looped);
    // Shows the frame at once; the play/pause state stays. A frame outside the sequence being
    // played makes the whole timeline the play range.
    void setFrame(uint32_t frame);
    // Advances one frame now (as a tick would) and shows it.
    void step();
    void pauseAnimation() { animationPaused_ = true; }
    void resumeAnimation() { animationPaused_ = false; }
    bool isAnimationPaused() const { return animationPaused_; }
    // Started and not paused as an animation.
    bool isAnimationRunning() const { return started_ && !animationPaused_; }
    void setLooped(bool looped) { looped_ = looped; }
    bool isLooped() const { return looped_; }

    uint32_t getCurrentFrameIndex() const { return currentFrame_; }
    uint32_t getTotalFrameCount() const;
    // First frame / one past the last frame of a sequence of this timeline; -1 when unknown.
    int getStartFrame(const std::string& sequenceName) const;
    int getEndFrame(const std::string& sequenceName) const;

    // Frames per second of this object and its nested timelines.
    void setFps(float fps);
    float getFps() const { return fps_; }

    // The first sub-object of that name on this timeline or any nested one (depth first).
    GafObject* getObjectByName(const std::string& name) const;

    // Mirrors the object about its anchor point; shows at the next layout.
    virtual void setFlippedX(bool flipped) { flippedX_ = flipped; }
    virtual void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    bool isLaidOut() const { return laidOut_; }

    void setAnchorPoint(const Vec2& anchorPoint) override;
    void setContentSize(const Size& contentSize) override;

    // Called by the animation player each tick.
    void advanceBy(float dt);

protected:
    GafObject();

private:
    struct SubObject {
        RefPtr<Node> holder;
        RefPtr<GafObject> object;
    };

    static GafObject* createSubObject(const GafSubObjectData& data, float atlasScale, float fps);
    void initSubObject(const GafSubObjectData& data, float atlasScale, float fps);
    void setUpContent();
    void buildSubObjects(float atlasScale);
    void syncContentNode();
    void showSprite(uint16_t spriteIndex);
    bool advanceFrames(double count);
    void applyFlip();
    // The asset's file for a root, the name for a sub-object (log lines).
    std::string describe() const;
    void layout();
    void startTree();

    RefPtr<GafAsset> asset_;
    std::shared_ptr<const GafTimelineData> timeline_;
    GafObjectKind kind_ = GafObjectKind::Timeline;
    // Holds the holders (or a sprite's pictures); mirrored for flips.
    Node* content_ = nullptr;
    std::vector<SubObject> subObjects_;

    // A sprite's pictures by sprite index (made when first shown) and its names.
    std::vector<std::string> spriteNames_;
    std::vector<RefPtr<Node>> spriteNodes_;
    float atlasScale_ = 1;
    int shownSprite_ = -1;

    uint32_t currentFrame_ = 0;
    uint32_t rangeStart_ = 0;
    uint32_t rangeEnd_ = 1;
    bool looped_ = false;
    bool started_ = false;
    bool animationPaused_ = false;
    float fps_ = 60;
    double elapsed_ = 0;
    bool laidOut_ = false;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace ve
