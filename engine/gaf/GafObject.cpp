/*
 * Plays an animation as a tree of nodes. An object built from an asset makes a child GafObject for
 * each sub-object of its timeline, down through nested timelines, and puts each into a holder
 * node. start, playSequence, setFrame, step and advanceBy settle currentFrame_, and layout then
 * copies the states of that frame to the holders. Nested timelines have their own frame, range and
 * elapsed time, so layout shows them once and leaves later frames to their own advanceBy. Each
 * object adds itself to GafPlayer in the constructor and removes itself in the destructor.
 */
#include "engine/gaf/GafObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "engine/base/Log.h"
#include "engine/gaf/GafPlayer.h"
#include "engine/scene/Director.h"

namespace ve {

namespace {

constexpr const char* LOG_TAG = "gaf";
// Below every child the game attaches.
constexpr int CONTENT_Z = std::numeric_limits<int>::min() / 2;
// A tick that falls short of a frame by less than this share of it still advances one, so
// float ticks of 1/60 s give exactly one frame each at 60 fps and never drift.
constexpr double FRAME_TOLERANCE = 1e-3;

// Where a sub-object's holder sits until the first layout: collapsed onto (0, -1) and not
// attached, so that every point of the sub-object reads (0, -1) in world space.
void parkHolder(Node& holder) {
    holder.setPosition(Vec2(0, -1));
    holder.setScale(0);
}

// Clamped first so the result fits a byte; 0.5 gives 127.5, which rounds to 128.
uint8_t toOpacity(float alpha) {
    const float clamped = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha);
    return static_cast<uint8_t>(std::lround(clamped * 255));
}

}  // namespace

GafObject::GafObject() {
    setUpContent();
    GafPlayer::add(this);
    GafPlayer::installOn(Director::getInstance()->getScheduler());
}

GafObject::~GafObject() {
    GafPlayer::remove(this);
}

GafObject* GafObject::create(GafAsset* asset) {
    auto* object = new (std::nothrow) GafObject();
    if (object == nullptr) {
        return nullptr;
    }
    if (!object->initWithAsset(asset)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

bool GafObject::initWithAsset(GafAsset* asset) {
    if (asset == nullptr || !asset->getRootTimeline()) {
        Log::error(LOG_TAG, "an animated object needs an asset with a root timeline");
        return false;
    }
    // Refused because building again would append to subObjects_, which must match the objects of
    // timeline_ index for index.
    if (timeline_) {
        Log::error(LOG_TAG, "%s already plays an animation", describe().c_str());
        return false;
    }
    asset_ = asset;
    timeline_ = asset->getRootTimeline();
    kind_ = GafObjectKind::Timeline;
    fps_ = asset->getFrameRate();
    rangeEnd_ = timeline_->frameCount;
    setContentSize(timeline_->size);
    buildSubObjects(asset->getDesiredAtlasScale());
    return true;
}

GafObject* GafObject::createSubObject(const GafSubObjectData& data, float atlasScale, float fps) {
    auto* object = new GafObject();
    object->initSubObject(data, atlasScale, fps);
    object->autorelease();
    return object;
}

void GafObject::initSubObject(const GafSubObjectData& data, float atlasScale, float fps) {
    setName(data.name);
    kind_ = data.kind;
    fps_ = fps;
    atlasScale_ = atlasScale;
    setAnchorPoint(data.pivot);
    switch (kind_) {
        case GafObjectKind::Timeline:
            timeline_ = data.timeline;
            looped_ = timeline_->looped;
            rangeEnd_ = timeline_->frameCount;
            setContentSize(timeline_->size);
            buildSubObjects(atlasScale);
            break;
        case GafObjectKind::Sprite:
            spriteNames_ = data.spriteNames;
            spriteNodes_.resize(spriteNames_.size());
            spriteMissing_.resize(spriteNames_.size());
            // The first picture is made right away because its size gives the object's size: at an
            // atlas scale of 2, a picture 200 wide makes the object 100 wide. A missing picture
            // leaves the size alone.
            showSprite(0);
            if (spriteNodes_[0]) {
                setContentSize(spriteNodes_[0]->getContentSize() / atlasScale_);
            }
            break;
        case GafObjectKind::Point:
            break;
    }
}

void GafObject::setUpContent() {
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    content_ = Node::create();
    content_->setCascadeOpacityEnabled(true);
    content_->setCascadeColorEnabled(true);
    addChild(content_, CONTENT_Z);
    syncContentNode();
}

void GafObject::buildSubObjects(float atlasScale) {
    subObjects_.reserve(timeline_->objects.size());
    for (const GafSubObjectData& data : timeline_->objects) {
        SubObject sub;
        sub.holder = Node::create();
        sub.holder->setCascadeOpacityEnabled(true);
        sub.holder->setCascadeColorEnabled(true);
        parkHolder(*sub.holder);
        sub.object = createSubObject(data, atlasScale, fps_);
        sub.holder->addChild(sub.object.get());
        subObjects_.push_back(std::move(sub));
    }
}

void GafObject::setAnchorPoint(const Vec2& anchorPoint) {
    Node::setAnchorPoint(anchorPoint);
    syncContentNode();
}

void GafObject::setContentSize(const Size& contentSize) {
    Node::setContentSize(contentSize);
    syncContentNode();
}

// The content node covers the object's box and turns about the same anchor point, so that
// mirroring it mirrors the animation about the anchor point and leaves the game's children be.
void GafObject::syncContentNode() {
    // Until setUpContent has made the node there is nothing to keep in step.
    if (content_ == nullptr) {
        return;
    }
    content_->setContentSize(getContentSize());
    content_->setAnchorPoint(getAnchorPoint());
    content_->setPosition(getAnchorPointInPoints());
}

// Pictures are made on first use and then kept, hidden while another is shown. A name without a
// picture is marked in spriteMissing_, so it is asked for once and shows nothing.
void GafObject::showSprite(uint16_t spriteIndex) {
    if (spriteIndex >= spriteNames_.size() || shownSprite_ == spriteIndex) {
        return;
    }
    if (shownSprite_ >= 0 && spriteNodes_[shownSprite_]) {
        spriteNodes_[shownSprite_]->setVisible(false);
    }
    shownSprite_ = spriteIndex;
    RefPtr<Node>& picture = spriteNodes_[spriteIndex];
    if (!picture && !spriteMissing_[spriteIndex]) {
        picture = GafPlayer::createSprite(spriteNames_[spriteIndex]);
        spriteMissing_[spriteIndex] = !picture;
        if (!picture) {
            return;
        }
        picture->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        picture->setPosition(Vec2::ZERO);
        // Undoes the scale of the sprite sheet: at an atlas scale of 2 the picture is drawn at
        // 0.5.
        picture->setScale(1 / atlasScale_);
        content_->addChild(picture.get());
    }
    if (picture) {
        picture->setVisible(true);
    }
}

void GafObject::start() {
    startTree();
    layout();
}

// Rewinds the tree and opens the play range to the whole timeline. Nested timelines take their
// looped flag from their data again, while the object that start was called on keeps its looped_.
void GafObject::startTree() {
    currentFrame_ = 0;
    rangeStart_ = 0;
    rangeEnd_ = getTotalFrameCount();
    started_ = true;
    animationPaused_ = false;
    elapsed_ = 0;
    for (SubObject& sub : subObjects_) {
        if (sub.object->kind_ == GafObjectKind::Timeline) {
            sub.object->looped_ = sub.object->timeline_->looped;
            sub.object->startTree();
        }
    }
}

// Leaves nested timelines running as they were; an unknown name changes no state.
bool GafObject::playSequence(const std::string& name, bool looped) {
    const GafSequence* sequence = timeline_ ? timeline_->findSequence(name) : nullptr;
    if (sequence == nullptr) {
        Log::warning(LOG_TAG, "no sequence %s in %s", name.c_str(), describe().c_str());
        return false;
    }
    rangeStart_ = sequence->start;
    rangeEnd_ = sequence->end;
    currentFrame_ = sequence->start;
    looped_ = looped;
    started_ = true;
    animationPaused_ = false;
    elapsed_ = 0;
    layout();
    return true;
}

void GafObject::setFrame(uint32_t frame) {
    const uint32_t total = getTotalFrameCount();
    if (frame >= total) {
        Log::warning(LOG_TAG, "frame %u of %s is past its last frame %u", frame, describe().c_str(),
                     total - 1);
        frame = total - 1;
    }
    // A frame outside the play range widens it to the whole timeline. advanceFrames subtracts
    // rangeStart_ from currentFrame_ as unsigned numbers, which would wrap around below the start.
    if (frame < rangeStart_ || frame >= rangeEnd_) {
        rangeStart_ = 0;
        rangeEnd_ = total;
    }
    currentFrame_ = frame;
    layout();
}

// Goes past the checks of advanceBy, so it moves a paused or unstarted object too.
void GafObject::step() {
    advanceFrames(1);
    layout();
}

std::string GafObject::describe() const {
    if (asset_) {
        return asset_->getSourceName();
    }
    return getName().empty() ? std::string("a sub-object") : getName();
}

uint32_t GafObject::getTotalFrameCount() const {
    return timeline_ ? timeline_->frameCount : 1;
}

int GafObject::getStartFrame(const std::string& sequenceName) const {
    const GafSequence* sequence = timeline_ ? timeline_->findSequence(sequenceName) : nullptr;
    return sequence ? static_cast<int>(sequence->start) : -1;
}

// The end is exclusive: a sequence over frames 10 to 29 returns 30.
int GafObject::getEndFrame(const std::string& sequenceName) const {
    const GafSequence* sequence = timeline_ ? timeline_->findSequence(sequenceName) : nullptr;
    return sequence ? static_cast<int>(sequence->end) : -1;
}

void GafObject::setFps(float fps) {
    // The negated test also catches NaN.
    if (!(fps > 0)) {
        Log::warning(LOG_TAG, "frame rate %g of %s ignored", fps, describe().c_str());
        return;
    }
    fps_ = fps;
    for (SubObject& sub : subObjects_) {
        sub.object->setFps(fps);
    }
}

// Searches depth first without testing this object itself; if a name occurs twice, the first one
// met on that walk is returned.
GafObject* GafObject::getObjectByName(const std::string& name) const {
    for (const SubObject& sub : subObjects_) {
        if (sub.object->getName() == name) {
            return sub.object.get();
        }
        if (GafObject* found = sub.object->getObjectByName(name)) {
            return found;
        }
    }
    return nullptr;
}

void GafObject::advanceBy(float dt) {
    if (!started_ || animationPaused_ || !isRunning() || isPaused() || !timeline_) {
        return;
    }
    const double frameDuration = 1.0 / fps_;
    elapsed_ += dt;
    if (elapsed_ < frameDuration * (1 - FRAME_TOLERANCE)) {
        return;
    }
    // The tolerance is added here too, so a tick just short of a frame counts as one and elapsed_
    // goes slightly negative, which the next tick makes up for. At 10 fps, 0.35 s gives 3 frames
    // and leaves 0.05 s.
    const double frames = std::floor(elapsed_ / frameDuration + FRAME_TOLERANCE);
    elapsed_ -= frames * frameDuration;
    if (advanceFrames(frames)) {
        layout();
    }
}

// The frame `count` frames on in the play range, at once however long the tick was.
bool GafObject::advanceFrames(double count) {
    const uint32_t before = currentFrame_;
    const uint32_t offset = currentFrame_ - rangeStart_;
    const uint32_t length = rangeEnd_ - rangeStart_;
    // In the range 10 to 20 at frame 18, five frames on give an offset of 13: looping takes it
    // modulo 10 and lands on frame 13, while playing once stops at the last frame, 19. Timelines
    // and sequences have at least one frame, which keeps length above zero.
    if (looped_) {
        currentFrame_ = rangeStart_ + static_cast<uint32_t>(std::fmod(offset + count, length));
    } else {
        currentFrame_ =
            rangeStart_ + static_cast<uint32_t>(std::min<double>(offset + count, length - 1));
    }
    return currentFrame_ != before;
}

void GafObject::applyFlip() {
    content_->setScale(flippedX_ ? -1.0f : 1.0f, flippedY_ ? -1.0f : 1.0f);
}

void GafObject::layout() {
    applyFlip();
    laidOut_ = true;
    if (!timeline_) {
        return;
    }
    for (size_t index = 0; index < subObjects_.size(); ++index) {
        // The index fits because expandKeys gives each sub-object as many states as its timeline
        // has frames, and currentFrame_ is kept below that count.
        const GafFrameState& state = timeline_->objects[index].frames[currentFrame_];
        SubObject& sub = subObjects_[index];
        Node& holder = *sub.holder;
        holder.setPosition(Vec2(state.x, state.y));
        holder.setScale(state.scaleX, state.scaleY);
        holder.setRotation(state.rotation);
        holder.setOpacity(toOpacity(state.alpha));
        holder.setColor(state.color);
        holder.setVisible(state.visible);
        GafObject& object = *sub.object;
        if (object.kind_ == GafObjectKind::Sprite) {
            object.showSprite(state.spriteIndex);
        }
        // The first pass lays out the nested object in full; afterwards it looks after its own
        // frame, and just its flip is refreshed here.
        if (object.laidOut_) {
            object.applyFlip();
        } else {
            object.layout();
        }
        // Attached after its first state is set, so the parked position is not drawn. The index as
        // z-order puts later sub-objects in front.
        if (holder.getParent() == nullptr) {
            content_->addChild(&holder, static_cast<int>(index));
        }
    }
}

}  // namespace ve
