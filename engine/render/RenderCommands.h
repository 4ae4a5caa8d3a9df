#pragma once

#include <functional>
#include <vector>

#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/render/RenderTypes.h"

namespace ve {

class Renderer;

// A textured, coloured quad in its node's space, drawn with the node's transform.
struct QuadCommand {
    TextureHandle texture = 0;
    ProgramHandle program = 0;
    BlendFunc blend;
    RenderQuad quad;
    AffineTransform transform;
};

// An untextured quad of one colour (already premultiplied by its alpha) from the node's origin
// to `size`.
QuadCommand solidQuad(const Size& size, const Color4B& premultiplied,
                      const AffineTransform& transform);

// Indexed triangles (shapes, radial progress, nine-slice pieces) in their node's space.
struct TrianglesCommand {
    TextureHandle texture = 0;
    ProgramHandle program = 0;
    BlendFunc blend;
    std::vector<RenderVertex> vertices;
    std::vector<uint16_t> indices;
    AffineTransform transform;
};

// Work done in draw order between batches: stencil set-up, render targets, program uniforms.
struct CustomCommand {
    std::function<void(Renderer&)> run;
};

}  // namespace ve
