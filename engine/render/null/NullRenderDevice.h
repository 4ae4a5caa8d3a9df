#pragma once

#include <vector>

#include "engine/render/RenderDevice.h"

namespace ve {

// The headless back end: no window, no GL. Its handles are plain numbers (distinct, so batching
// works as it does in GL); it draws nothing and records what it was asked to draw, so tests and
// benchmarks can read the draw calls.
class NullRenderDevice : public RenderDevice {
public:
    struct RecordedDraw {
        TextureHandle texture;
        ProgramHandle program;
        BlendFunc blend;
        size_t vertexCount;
        size_t indexCount;
        bool stencilWriting;
        std::vector<RenderVertex> vertices;
    };

    TextureHandle createTexture(int width, int height, const uint8_t* rgba) override;
    void updateTexture(TextureHandle, int, int, const uint8_t*) override {}
    void setTextureSmooth(TextureHandle, bool) override {}
    void deleteTexture(TextureHandle) override {}

    ProgramHandle createProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                const std::map<std::string, int>& attributeSlots) override;
    void deleteProgram(ProgramHandle) override {}
    void setProgramUniform(ProgramHandle, const std::string&, const std::vector<float>&) override {}

    FramebufferHandle createFramebuffer(TextureHandle, int, int) override { return 0; }
    void deleteFramebuffer(FramebufferHandle) override {}
    void bindFramebuffer(FramebufferHandle) override {}

    void setViewport(int, int, int, int) override {}
    void setProjection(float, float, float, float) override {}
    void clear(const ClearColor&, bool, bool) override {}
    void clearStencilBits(uint8_t) override {}
    void setStencilState(const StencilState& state) override { stencil_ = state; }

    // Only the last frame's draws are kept, so long headless runs do not grow.
    void beginFrame() override { draws_.clear(); }
    void draw(const DrawBatch& batch) override;
    std::vector<uint8_t> readPixels(int, int, int, int) override { return {}; }
    bool isHeadless() const override { return true; }

    // Keeps the vertices of each draw (tests); off by default so benchmarks stay light.
    void setRecordVertices(bool record) { recordVertices_ = record; }
    const std::vector<RecordedDraw>& draws() const { return draws_; }
    void clearDraws() { draws_.clear(); }

private:
    std::vector<RecordedDraw> draws_;
    StencilState stencil_;
    bool recordVertices_ = false;
    uint32_t lastHandle_ = 0;
};

}  // namespace ve
