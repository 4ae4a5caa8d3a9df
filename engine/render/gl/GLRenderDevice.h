/*
 * Declares the OpenGL device and what it remembers between calls: the linked programs with their
 * locations, the stencil storage behind each frame buffer, and the projection waiting for the next
 * draw. Instances come from create(), since the constructor leaves the device without its GL
 * objects until init() has run.
 */
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace ve {

// The OpenGL back end: a GL ES 2.0-style pipeline (shaders, vertex and index buffers, frame
// buffers, stencil) over the desktop GL 2.1 context SDL opens. Needs a current GL context.
class GLRenderDevice : public RenderDevice {
public:
    // Null when the current context cannot run the default program (the log says why).
    static std::unique_ptr<GLRenderDevice> create();
    // Must run while the device's own context is current for the GL objects to be freed one by
    // one.
    ~GLRenderDevice() override;

    TextureHandle createTexture(int width, int height, const uint8_t* rgba) override;
    void updateTexture(TextureHandle texture, int width, int height, const uint8_t* rgba) override;
    void setTextureSmooth(TextureHandle texture, bool smooth) override;
    void deleteTexture(TextureHandle texture) override;

    ProgramHandle createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                const std::map<std::string, int>& attributeSlots) override;
    void deleteProgram(ProgramHandle program) override;
    void setProgramUniform(ProgramHandle program, const std::string& name,
                           const std::vector<float>& values) override;

    FramebufferHandle createFramebuffer(TextureHandle texture, int width, int height) override;
    void deleteFramebuffer(FramebufferHandle framebuffer) override;
    void bindFramebuffer(FramebufferHandle framebuffer) override;

    void setViewport(int x, int y, int width, int height) override;
    void setProjection(float left, float right, float bottom, float top) override;
    void clear(const ClearColor& color, bool clearColor, bool clearStencil) override;
    void clearStencilBits(uint8_t bits) override;
    void setStencilState(const StencilState& state) override;

    void draw(const DrawBatch& batch) override;
    std::vector<uint8_t> readPixels(int x, int y, int width, int height) override;
    bool isHeadless() const override { return false; }

private:
    // What draw() needs to know about a linked program. -1 marks a uniform or attribute the
    // program does not have.
    struct Program {
        uint32_t id = 0;
        int projectionLocation = -1;
        int textureLocation = -1;
        int alphaThresholdLocation = -1;
        int positionSlot = 0;
        int colorSlot = 1;
        int texCoordSlot = 2;
    };

    GLRenderDevice() = default;
    bool init();
    // Does not return null: an unregistered handle gives the default program.
    const Program* programFor(ProgramHandle handle) const;

    Program defaultProgram_;
    // Keyed by GL program name; the default program is kept out of it.
    std::unordered_map<ProgramHandle, Program> programs_;
    // Frame buffer to the depth and stencil renderbuffer made with it, so the two are deleted
    // together.
    std::unordered_map<FramebufferHandle, uint32_t> framebufferDepthStencil_;
    uint32_t whiteTexture_ = 0;
    uint32_t vertexBuffer_ = 0;
    uint32_t indexBuffer_ = 0;
    // In column order, as glUniformMatrix4fv takes it without transposing.
    float projection_[16] = {};
};

}  // namespace ve
