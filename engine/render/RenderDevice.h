#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace ve {

// One draw of the back end: indexed triangles sharing a texture, program and blending.
struct DrawBatch {
    TextureHandle texture = 0;  // 0 draws untextured (a white texel)
    ProgramHandle program = 0;  // 0 is the default textured-and-coloured program
    BlendFunc blend;
    float alphaThreshold = -1;  // fragments with alpha <= threshold are discarded
    const RenderVertex* vertices = nullptr;
    size_t vertexCount = 0;
    const uint16_t* indices = nullptr;
    size_t indexCount = 0;
};

// What a back end draws with. The GL back end draws; the headless one keeps sizes and counts.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // Textures take tightly packed RGBA8 rows, the first row at the top of the image.
    virtual TextureHandle createTexture(int width, int height, const uint8_t* rgba) = 0;
    virtual void updateTexture(TextureHandle texture, int width, int height,
                               const uint8_t* rgba) = 0;
    virtual void setTextureSmooth(TextureHandle texture, bool smooth) = 0;
    virtual void deleteTexture(TextureHandle texture) = 0;

    // A program from vertex and fragment sources with attribute names bound to the given slots.
    // The renderer feeds the attributes named "a_position", "a_color" and "a_texCoord" wherever
    // they are bound, and sets the uniforms "u_projection" (or "CC_MVPMatrix") and "u_texture"
    // (or "CC_Texture0"). 0 when it does not compile or link (the log says why).
    virtual ProgramHandle createProgram(const std::string& vertexSource,
                                        const std::string& fragmentSource,
                                        const std::map<std::string, int>& attributeSlots) = 0;
    virtual void deleteProgram(ProgramHandle program) = 0;
    virtual void setProgramUniform(ProgramHandle program, const std::string& name,
                                   const std::vector<float>& values) = 0;

    // A frame buffer drawing into the texture, with its own depth and stencil buffer.
    virtual FramebufferHandle createFramebuffer(TextureHandle texture, int width, int height) = 0;
    virtual void deleteFramebuffer(FramebufferHandle framebuffer) = 0;
    // 0 binds the window's frame buffer.
    virtual void bindFramebuffer(FramebufferHandle framebuffer) = 0;

    virtual void setViewport(int x, int y, int width, int height) = 0;
    // An orthographic projection mapping [left, right] x [bottom, top] world units to the viewport.
    virtual void setProjection(float left, float right, float bottom, float top) = 0;
    virtual void clear(const ClearColor& color, bool clearColor, bool clearStencil) = 0;
    // Clears only the given stencil bits to 0.
    virtual void clearStencilBits(uint8_t bits) = 0;
    virtual void setStencilState(const StencilState& state) = 0;

    // Called by the renderer as each frame starts.
    virtual void beginFrame() {}
    virtual void draw(const DrawBatch& batch) = 0;

    // RGBA8 rows of the bound frame buffer, the top row first; empty when nothing is drawn.
    virtual std::vector<uint8_t> readPixels(int x, int y, int width, int height) = 0;

    // True for the back end that draws nothing.
    virtual bool isHeadless() const = 0;
};

}  // namespace ve
