#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/RenderCommands.h"
#include "engine/render/RenderDevice.h"

namespace ve {

// Where a frame is drawn: the director calls beginFrame, then each node's draw in draw order,
// then endFrame. Nodes add commands as they draw, already in draw order; render() sends
// consecutive quads and triangles that share a texture, program and blending to the back end as
// one draw call.
class Renderer {
public:
    // On the headless back end.
    Renderer();
    explicit Renderer(std::unique_ptr<RenderDevice> device);
    virtual ~Renderer() = default;

    // The director's renderer, or null when nothing is drawn (no director or no renderer).
    static Renderer* current();
    // The current renderer's device if it is the one of `generation`; null when that device has
    // been replaced (its handles are gone with it) or nothing is drawn.
    static RenderDevice* currentDevice(uint64_t generation);

    RenderDevice* getDevice() const { return device_.get(); }
    bool isHeadless() const { return device_->isHeadless(); }
    // Unique to each renderer made in the process, so objects made on an earlier renderer's
    // device know their handles are no longer valid.
    uint64_t getDeviceGeneration() const { return deviceGeneration_; }

    // The world area shown (the design size) and the pixels it covers.
    void setViewport(float worldWidth, float worldHeight, int pixelWidth, int pixelHeight);
    float getWorldWidth() const { return worldWidth_; }
    float getWorldHeight() const { return worldHeight_; }
    int getPixelWidth() const { return pixelWidth_; }
    int getPixelHeight() const { return pixelHeight_; }

    // Starts a frame: clears the screen and the frame's counters.
    virtual void beginFrame(const Color4F& clearColor);
    // Draws what is queued.
    virtual void endFrame() { render(); }

    void addCommand(QuadCommand command);
    void addCommand(TrianglesCommand command);
    void addCommand(CustomCommand command);

    // Draws and empties the queue.
    void render();

    // Draw calls and vertices sent to the back end since beginFrame().
    size_t getDrawCallCount() const { return drawCalls_; }
    size_t getDrawnVertexCount() const { return drawnVertices_; }

    // Clipping: the stencil shape is drawn between pushClip and beginClippedContent; what is drawn
    // until popClip shows only inside the shape (or outside it when inverted). Nests. Run these
    // from custom commands so they keep their place in the draw order.
    void pushClip(bool inverted, float alphaThreshold);
    void beginClippedContent();
    void popClip();
    int getClipDepth() const { return static_cast<int>(clips_.size()); }

    // Renders into a frame buffer of the given pixel size until the matching pop, with a world
    // area of the same size. Queued commands are drawn first.
    void pushRenderTarget(FramebufferHandle framebuffer, int width, int height);
    void popRenderTarget();

private:
    enum class Kind : uint8_t { Quad, Triangles, Custom };
    struct Entry {
        Kind kind;
        uint32_t index;
    };
    struct BatchKey {
        TextureHandle texture;
        ProgramHandle program;
        BlendFunc blend;
        bool operator==(const BatchKey&) const = default;
    };
    struct Clip {
        uint8_t bit;
        bool inverted;
    };
    // What a render target replaced, restored when it is popped.
    struct Target {
        std::vector<Clip> clips;
        FramebufferHandle framebuffer;
        float worldWidth, worldHeight;
        int pixelWidth, pixelHeight;
    };

    void appendQuad(const QuadCommand& command);
    void appendTriangles(const TrianglesCommand& command);
    void prepareBatch(const BatchKey& key, size_t vertexCount);
    void flushBatch();
    void applyViewport();
    void applyClipTest();

    std::unique_ptr<RenderDevice> device_;
    uint64_t deviceGeneration_ = 0;
    std::vector<Entry> order_;
    std::vector<QuadCommand> quads_;
    std::vector<TrianglesCommand> triangles_;
    std::vector<CustomCommand> customs_;

    BatchKey batchKey_{};
    std::vector<RenderVertex> batchVertices_;
    std::vector<uint16_t> batchIndices_;
    float alphaThreshold_ = -1;

    std::vector<Clip> clips_;
    std::vector<Target> targets_;
    FramebufferHandle currentFramebuffer_ = 0;
    float worldWidth_ = 400, worldHeight_ = 640;
    int pixelWidth_ = 400, pixelHeight_ = 640;
    size_t drawCalls_ = 0;
    size_t drawnVertices_ = 0;
};

}  // namespace ve
