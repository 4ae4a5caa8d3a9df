#pragma once

#include "engine/render/RenderTypes.h"
#include "engine/ui/Widget.h"

namespace ve::ui {

// A widget container: an optional background colour, optional clipping of its children to its
// rectangle, and the placement of its children (as they are, or stacked in a column or a row).
class Layout : public Widget {
public:
    enum class Type { ABSOLUTE, VERTICAL, HORIZONTAL };
    enum class BackGroundColorType { NONE, SOLID };

    VE_CREATE_FUNC(Layout)
    bool init() override;

    void setLayoutType(Type type);
    Type getLayoutType() const { return layoutType_; }
    // Places the children now (column: top down from the top edge; row: left to right).
    void requestDoLayout();

    virtual void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }

    void setBackGroundColorType(BackGroundColorType type) { backGroundColorType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return backGroundColorType_; }
    void setBackGroundColor(const Color3B& color) { backGroundColor_ = color; }
    const Color3B& getBackGroundColor() const { return backGroundColor_; }
    void setBackGroundColorOpacity(uint8_t opacity) { backGroundColorOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return backGroundColorOpacity_; }

    // Every addChild ends here.
    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;

    bool drawsOwnSubtree() const override { return clippingEnabled_; }
    void draw(Renderer& renderer, const DrawContext& context) override;

private:
    void drawBackground(Renderer& renderer, const DrawContext& context) const;

    Type layoutType_ = Type::ABSOLUTE;
    bool clippingEnabled_ = false;
    BackGroundColorType backGroundColorType_ = BackGroundColorType::NONE;
    Color3B backGroundColor_ = Color3B::WHITE;
    uint8_t backGroundColorOpacity_ = 255;
};

}  // namespace ve::ui
