#include "engine/ui/Scale9Sprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace ve::ui {

namespace {

// Texture coordinates of a point of the frame's picture (pixels from its top-left corner).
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

// The three spans of one axis: the fixed start and end shrink together when the size is
// smaller than both.
std::array<float, 4> splitAxis(float size, float start, float end) {
    const float fixed = start + end;
    if (fixed > size && fixed > 0) {
        const float shrink = size / fixed;
        start *= shrink;
        end *= shrink;
    }
    return {0, start, size - end, size};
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
        setContentSize(frame->getRect().size);
    }
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    capInsets_ = capInsets;
}

Size Scale9Sprite::getOriginalSize() const {
    return frame_ ? frame_->getRect().size : Size::ZERO;
}

void Scale9Sprite::draw(Renderer& renderer, const DrawContext& context) {
    const Size& size = getContentSize();
    if (!frame_ || size.width <= 0 || size.height <= 0) {
        return;
    }
    const Size original = frame_->getRect().size;
    Rect insets = capInsets_;
    if (insets.size.width <= 0 || insets.size.height <= 0) {
        insets = {original.width / 3, original.height / 3, original.width / 3, original.height / 3};
    }
    // Picture columns and rows (top-down for rows) and where they go in the node (bottom-up).
    const std::array<float, 4> sourceX{0, insets.getMinX(), insets.getMaxX(), original.width};
    const std::array<float, 4> sourceY{0, insets.getMinY(), insets.getMaxY(), original.height};
    std::array<float, 4> targetX = splitAxis(size.width, sourceX[1], original.width - sourceX[2]);
    std::array<float, 4> targetTop =
        splitAxis(size.height, sourceY[1], original.height - sourceY[2]);
    if (!scale9Enabled_) {
        targetX = {0, size.width * sourceX[1] / original.width,
                   size.width * sourceX[2] / original.width, size.width};
        targetTop = {0, size.height * sourceY[1] / original.height,
                     size.height * sourceY[2] / original.height, size.height};
    }

    TrianglesCommand command;
    Texture2D* texture = frame_->getTexture();
    command.texture = texture->getName();
    command.transform = context.nodeToWorld;
    const bool premultiplied = texture->hasPremultipliedAlpha();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            RenderVertex vertex;
            vertex.x = targetX[column];
            vertex.y = size.height - targetTop[row];
            std::tie(vertex.u, vertex.v) = uvAt(*frame_, sourceX[column], sourceY[row]);
            colorVertex(vertex, context.displayedColor, context.displayedOpacity, premultiplied);
            command.vertices.push_back(vertex);
        }
    }
    for (uint16_t row = 0; row < 3; ++row) {
        for (uint16_t column = 0; column < 3; ++column) {
            const auto topLeft = static_cast<uint16_t>(row * 4 + column);
            const auto bottomLeft = static_cast<uint16_t>(topLeft + 4);
            command.indices.insert(command.indices.end(),
                                   {topLeft, bottomLeft, static_cast<uint16_t>(topLeft + 1),
                                    static_cast<uint16_t>(topLeft + 1), bottomLeft,
                                    static_cast<uint16_t>(bottomLeft + 1)});
        }
    }
    renderer.addCommand(std::move(command));
}

}  // namespace ve::ui
