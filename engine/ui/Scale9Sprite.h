#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"
#include "engine/textures/SpriteFrame.h"

namespace ve::ui {

// A nine-slice picture: the corners keep their size, the edges stretch along one axis and the
// centre along both, so a small frame makes a panel of any content size. The cap insets are the
// centre rectangle in the picture's pixels from its top-left corner (the untrimmed picture of a
// trimmed frame), clamped into the picture; a zero rectangle takes the middle third both ways.
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    // Null, and a log line naming the file or frame, when it is missing.
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName,
                                                   const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame,
                                               const Rect& capInsets = Rect::ZERO);
    bool init() override;
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets_; }
    // The frame's picture size (untrimmed); the content size until one is set.
    Size getOriginalSize() const;
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }

    // Off: the frame is stretched as a whole, like a sprite.
    void setScale9Enabled(bool enabled) { scale9Enabled_ = enabled; }
    bool isScale9Enabled() const { return scale9Enabled_; }

    void draw(Renderer& renderer, const DrawContext& context) override;

private:
    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
    bool scale9Enabled_ = true;
};

}  // namespace ve::ui
