/*
 * Stores a layer's RGBA colour as the node's own colour and opacity, so cascading applies to it,
 * and joins the displayed values again on request.
 */
#include "engine/scene/LayerColor.h"

namespace ve {
LayerColor* LayerColor::create() {
    return createAutoreleasedWith<LayerColor>([](LayerColor& layer) { return layer.init(); });
}

LayerColor* LayerColor::create(const Color4B& color) {
    return createAutoreleasedWith<LayerColor>(
        [&](LayerColor& layer) { return layer.initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAutoreleasedWith<LayerColor>(
        [&](LayerColor& layer) { return layer.initWithColor(color, width, height); });
}

bool LayerColor::init() {
    return initWithColor(Color4B{0, 0, 0, 0});
}

bool LayerColor::initWithColor(const Color4B& color) {
    // The qualified call is needed: a plain init() would reach LayerColor::init, which calls back
    // here without end.
    if (!Layer::init()) {
        return false;
    }
    setColor(Color3B(color));
    setOpacity(color.a);
    return true;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!initWithColor(color)) {
        return false;
    }
    // Must follow the colour init, because Layer::init sets the full visible size.
    setContentSize({width, height});
    return true;
}

Color4B LayerColor::getDisplayedColor4B() const {
    return Color4B(getDisplayedColor(), getDisplayedOpacity());
}

}  // namespace ve
