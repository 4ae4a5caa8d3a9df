#pragma once

#include <functional>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace ve {

class Renderer;

// A textured, coloured quad in its node's space, drawn with the node's transform.
struct QuadCommand {
    float globalZ = 0;
    TextureHandle texture = 0;
    ProgramHandle program = 0;
    BlendFunc blend;
    RenderQuad quad;
    RenderTransform transform;
};

// Indexed triangles (shapes, radial progress, nine-slice pieces) in their node's space.
struct TrianglesCommand {
    float globalZ = 0;
    TextureHandle texture = 0;
    ProgramHandle program = 0;
    BlendFunc blend;
    std::vector<RenderVertex> vertices;
    std::vector<uint16_t> indices;
    RenderTransform transform;
};

// Work done in draw order between batches: stencil set-up, render targets, program uniforms.
struct CustomCommand {
    float globalZ = 0;
    std::function<void(Renderer&)> run;
};

}  // namespace ve
