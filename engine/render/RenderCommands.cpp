/*
 * Builds one-colour quads for the renderer, leaving texture, program and blending at their
 * defaults.
 */
#include "engine/render/RenderCommands.h"

namespace ve {

QuadCommand solidQuad(const Size& size, const Color4B& premultiplied,
                      const AffineTransform& transform) {
    RenderVertex corner;
    corner.r = premultiplied.r;
    corner.g = premultiplied.g;
    corner.b = premultiplied.b;
    corner.a = premultiplied.a;
    QuadCommand command;
    command.transform = transform;
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of i picks right, bit 1 top: for 100 x 50, corner 2 is (0, 50).
        command.quad[i] = corner;
        command.quad[i].x = i % 2 ? size.width : 0;
        command.quad[i].y = i < 2 ? 0 : size.height;
    }
    return command;
}

}  // namespace ve
