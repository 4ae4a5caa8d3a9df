#include "engine/ui/Scale9Sprite.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace ve::ui {

namespace {

// Texture coordinates of a point of the frame's stored rectangle (pixels from its top-left).
std::pair<float, float> uvAt(const SpriteFrame& frame, float px, float py) {
    const Texture2D* texture = frame.getTexture();
    const float wide = static_cast<float>(texture->getPixelsWide());
    const float high = static_cast<float>(texture->getPixelsHigh());
    const Rect& rect = frame.getRect();
    if (frame.isRotated()) {
        // Turned a quarter clockwise in the sheet: the picture's top edge is the region's right.
        return {(rect.origin.x + rect.size.height - py) / wide, (rect.origin.y + px) / high};
    }
    return {(rect.origin.x + px) / wide, (rect.origin.y + py) / high};
}

// A point of one axis of the picture (pixels from its start) and where it lands in the node.
struct Knot {
    float source;
    float target;
};

// The knots of one axis: the picture's start, the cap insets and its end, placed so the caps keep
// their size (shrinking together when the node is smaller than both) and the middle stretches; or
// all stretched alike when nine-slicing is off. Insets outside the picture are clamped into it.
std::array<Knot, 4> placeAxis(float picture, float insetStart, float insetEnd, float size,
                              bool sliced) {
    const float start = std::clamp(insetStart, 0.0f, picture);
    const float end = std::clamp(insetEnd, start, picture);
    if (!sliced) {
        return {{{0, 0},
                 {start, size * start / picture},
                 {end, size * end / picture},
                 {picture, size}}};
    }
    float startCap = start;
    float endCap = picture - end;
    const float fixed = startCap + endCap;
    if (fixed > size && fixed > 0) {
        startCap *= size / fixed;
        endCap *= size / fixed;
    }
    return {{{0, 0}, {start, startCap}, {end, size - endCap}, {picture, size}}};
}

float targetOf(const std::array<Knot, 4>& knots, float source) {
    for (size_t i = 0; i + 1 < knots.size(); ++i) {
        const Knot& low = knots[i];
        const Knot& high = knots[i + 1];
        if (source <= high.source && high.source > low.source) {
            const float along =
                (std::max(source, low.source) - low.source) / (high.source - low.source);
            return low.target + along * (high.target - low.target);
        }
    }
    return knots.back().target;
}

// The knots that lie on the stored (trimmed) part [from, to] of the picture, with its two ends:
// the grid lines of the pieces to draw.
std::vector<Knot> knotsWithin(const std::array<Knot, 4>& knots, float from, float to) {
    std::vector<Knot> within{{from, targetOf(knots, from)}};
    for (const Knot& knot : knots) {
        if (knot.source > from && knot.source < to) {
            within.push_back(knot);
        }
    }
    within.push_back({to, targetOf(knots, to)});
    return within;
}

}  // namespace

Scale9Sprite* Scale9Sprite::create() {
    auto* sprite = new Scale9Sprite();
    sprite->init();
    sprite->autorelease();
    return sprite;
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (texture == nullptr) {
        return nullptr;
    }
    return createWithSpriteFrame(
        SpriteFrame::createWithTexture(texture, {Vec2::ZERO, texture->getContentSize()}),
        capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName,
                                                      const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    return frame != nullptr ? createWithSpriteFrame(frame, capInsets) : nullptr;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    auto* sprite = new Scale9Sprite();
    if (!sprite->initWithSpriteFrame(frame, capInsets)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool Scale9Sprite::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (frame == nullptr) {
        Log::error("Scale9Sprite", "no sprite frame");
        return false;
    }
    init();
    capInsets_ = capInsets;
    setSpriteFrame(frame);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    const bool hadFrame = static_cast<bool>(frame_);
    frame_ = frame;
    if (!hadFrame && frame != nullptr) {
        setContentSize(getOriginalSize());
    }
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    capInsets_ = capInsets;
}

Size Scale9Sprite::getOriginalSize() const {
    return frame_ ? frame_->getOriginalSize() : Size::ZERO;
}

void Scale9Sprite::draw(Renderer& renderer, const DrawContext& context) {
    const Size& size = getContentSize();
    const Size picture = getOriginalSize();
    if (!frame_ || size.width <= 0 || size.height <= 0 || picture.width <= 0 ||
        picture.height <= 0) {
        return;
    }
    Rect insets = capInsets_;
    if (insets.size.width <= 0 || insets.size.height <= 0) {
        insets = {picture.width / 3, picture.height / 3, picture.width / 3, picture.height / 3};
    }
    // A trimmed frame stores only part of the picture: centred in it, moved by the offset (whose
    // y points up, while picture rows count down from the top).
    const Size& stored = frame_->getRect().size;
    const float storedLeft = (picture.width - stored.width) / 2 + frame_->getOffset().x;
    const float storedTop = (picture.height - stored.height) / 2 - frame_->getOffset().y;
    const std::vector<Knot> columns = knotsWithin(
        placeAxis(picture.width, insets.getMinX(), insets.getMaxX(), size.width, scale9Enabled_),
        storedLeft, storedLeft + stored.width);
    const std::vector<Knot> rows = knotsWithin(
        placeAxis(picture.height, insets.getMinY(), insets.getMaxY(), size.height, scale9Enabled_),
        storedTop, storedTop + stored.height);

    TrianglesCommand command;
    Texture2D* texture = frame_->getTexture();
    command.texture = texture->getName();
    command.transform = context.nodeToWorld;
    const bool premultiplied = texture->hasPremultipliedAlpha();
    for (const Knot& row : rows) {
        for (const Knot& column : columns) {
            RenderVertex vertex;
            vertex.x = column.target;
            vertex.y = size.height - row.target;  // rows run down, the node's y up
            std::tie(vertex.u, vertex.v) =
                uvAt(*frame_, column.source - storedLeft, row.source - storedTop);
            colorVertex(vertex, context.displayedColor, context.displayedOpacity, premultiplied);
            command.vertices.push_back(vertex);
        }
    }
    const auto across = static_cast<uint16_t>(columns.size());
    const auto down = static_cast<uint16_t>(rows.size());
    for (uint16_t row = 0; row + 1 < down; ++row) {
        for (uint16_t column = 0; column + 1 < across; ++column) {
            const auto topLeft = static_cast<uint16_t>(row * across + column);
            const auto bottomLeft = static_cast<uint16_t>(topLeft + across);
            command.indices.insert(command.indices.end(),
                                   {topLeft, bottomLeft, static_cast<uint16_t>(topLeft + 1),
                                    static_cast<uint16_t>(topLeft + 1), bottomLeft,
                                    static_cast<uint16_t>(bottomLeft + 1)});
        }
    }
    renderer.addCommand(std::move(command));
}

}  // namespace ve::ui
