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
    RenderVertex corner;
    corner.r = static_cast<uint8_t>(color.r * alpha / 255);
    corner.g = static_cast<uint8_t>(color.g * alpha / 255);
    corner.b = static_cast<uint8_t>(color.b * alpha / 255);
    corner.a = static_cast<uint8_t>(alpha);
    QuadCommand command;
    command.transform = context.nodeToWorld;
    for (int i = 0; i < 4; ++i) {
        command.quad[i] = corner;
        command.quad[i].x = i % 2 ? size.width : 0;
        command.quad[i].y = i < 2 ? 0 : size.height;
    }
    renderer.addCommand(std::move(command));
}

}  // namespace ve
