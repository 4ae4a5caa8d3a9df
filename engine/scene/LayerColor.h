#pragma once

#include "engine/scene/Layer.h"

namespace ve {

// A layer filled with one colour; the colour's alpha is the layer's opacity.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    // The fill colour with the displayed opacity as alpha.
    Color4B getDisplayedColor4B() const;
    void changeWidth(float width) { setContentSize({width, getContentSize().height}); }
    void changeHeight(float height) { setContentSize({getContentSize().width, height}); }
    void changeWidthAndHeight(float width, float height) { setContentSize({width, height}); }

    // A quad of the fill colour over the content size (engine/render/LayerColorDrawing.cpp).
    void draw(Renderer& renderer, const DrawContext& context) override;
};

}  // namespace ve
