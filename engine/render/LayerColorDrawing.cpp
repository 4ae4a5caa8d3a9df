/*
 * Queues a layer's fill as one quad with its colour premultiplied by opacity; an empty or negative
 * size queues nothing.
 */
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"

namespace ve {

void LayerColor::draw(Renderer& renderer, const DrawContext& context) {
    const Size& size = getContentSize();
    if (size.width <= 0 || size.height <= 0) {
        return;
    }
    const unsigned alpha = context.displayedOpacity;
    const Color3B& color = context.displayedColor;
    // Whole-number division rounds down: 200 at opacity 128 gives 25600 / 255 = 100.
    const auto channel = [&](uint8_t value) { return static_cast<uint8_t>(value * alpha / 255); };
    renderer.addCommand(solidQuad(
        size,
        Color4B(channel(color.r), channel(color.g), channel(color.b), static_cast<uint8_t>(alpha)),
        context.nodeToWorld));
}

}  // namespace ve
