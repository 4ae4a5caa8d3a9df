#pragma once

#include <array>
#include <cstdint>

namespace ve {

// One vertex as the renderer uploads it: position in world units, colour, texture coordinates.
struct RenderVertex {
    float x = 0;
    float y = 0;
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    float u = 0;
    float v = 0;
};

// Four corners in the order bottom-left, bottom-right, top-left, top-right.
using RenderQuad = std::array<RenderVertex, 4>;

// Blend factors with the values the GL uses, so the headless back end needs no GL header.
namespace BlendFactor {
inline constexpr uint32_t ZERO = 0;
inline constexpr uint32_t ONE = 1;
inline constexpr uint32_t SRC_ALPHA = 0x0302;
inline constexpr uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
inline constexpr uint32_t DST_COLOR = 0x0306;
}  // namespace BlendFactor

struct BlendFunc {
    uint32_t src = BlendFactor::ONE;
    uint32_t dst = BlendFactor::ONE_MINUS_SRC_ALPHA;

    bool operator==(const BlendFunc&) const = default;

    // Textures hold premultiplied alpha, so this is the usual blending of the engine.
    static constexpr BlendFunc alphaPremultiplied() {
        return {BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_ALPHA};
    }
    static constexpr BlendFunc alphaNonPremultiplied() {
        return {BlendFactor::SRC_ALPHA, BlendFactor::ONE_MINUS_SRC_ALPHA};
    }
    static constexpr BlendFunc additive() { return {BlendFactor::SRC_ALPHA, BlendFactor::ONE}; }
    static constexpr BlendFunc disabled() { return {BlendFactor::ONE, BlendFactor::ZERO}; }
};

// Handles of the back end's objects; 0 is "none" (and every handle in the headless back end).
using TextureHandle = uint32_t;
using ProgramHandle = uint32_t;
using FramebufferHandle = uint32_t;

struct ClearColor {
    float r = 0, g = 0, b = 0, a = 0;
};

// How the stencil buffer takes part in a draw (clipping).
struct StencilState {
    bool enabled = false;
    bool writingMask = false;  // drawing the clipping shape: no colour, stencil bits written
    uint8_t writeBits = 0;
    uint8_t testMask = 0;
    uint8_t testReference = 0;
};

}  // namespace ve
