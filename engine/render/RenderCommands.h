#pragma once

#include <functional>
#include <vector>

#include "engine/math/AffineTransform.h"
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
