/*
 * Collects draw commands, merges neighbours into batches and hands them to the device in the order
 * they were queued. Geometry sharing a texture, program and blending gathers in one batch, which
 * is flushed when that key changes, when it is full, before custom work and before clip changes.
 * Clips and render targets are stacks over the device's state, so each push needs its pop. A clip
 * runs in the order pushClip, shape, beginClippedContent, content, popClip.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/null/NullRenderDevice.h"
#include "engine/scene/Director.h"

namespace ve {

namespace {

// Indices are 16 bits wide, so a full batch's highest index, 65534, still fits.
constexpr size_t kMaxBatchVertices = 65535;
constexpr int kStencilBits = 8;
uint64_t lastDeviceGeneration = 0;

void applyTransform(const AffineTransform& t, RenderVertex& vertex) {
    // Kept because vertex.x is overwritten before y needs it: a quarter turn (a 0, b 1, c -1, d 0)
    // must take (1, 0) to (0, 1), not (0, 0).
    const float x = vertex.x;
    vertex.x = t.a * x + t.c * vertex.y + t.tx;
    vertex.y = t.b * x + t.d * vertex.y + t.ty;
}

}  // namespace

Renderer* Renderer::current() {
    Director* director = Director::peekInstance();
    return director != nullptr ? director->getRenderer() : nullptr;
}

// Code holding device handles can pass the generation they were made under; it gets null once
// another renderer has taken over or none is left.
RenderDevice* Renderer::currentDevice(uint64_t generation) {
    Renderer* renderer = current();
    return renderer != nullptr && renderer->getDeviceGeneration() == generation
               ? renderer->getDevice()
               : nullptr;
}

Renderer::Renderer() : Renderer(std::make_unique<NullRenderDevice>()) {}

Renderer::Renderer(std::unique_ptr<RenderDevice> device)
    : device_(std::move(device)), deviceGeneration_(++lastDeviceGeneration) {
    applyViewport();
}

void Renderer::setViewport(float worldWidth, float worldHeight, int pixelWidth, int pixelHeight) {
    worldWidth_ = worldWidth;
    worldHeight_ = worldHeight;
    pixelWidth_ = pixelWidth;
    pixelHeight_ = pixelHeight;
    applyViewport();
}

void Renderer::applyViewport() {
    device_->setViewport(0, 0, pixelWidth_, pixelHeight_);
    device_->setProjection(0, worldWidth_, 0, worldHeight_);
}

void Renderer::beginFrame(const Color4F& clearColor) {
    drawCalls_ = 0;
    drawnVertices_ = 0;
    device_->beginFrame();
    targets_.clear();
    clips_.clear();
    currentFramebuffer_ = 0;
    device_->bindFramebuffer(0);
    applyViewport();
    // In GL a clear obeys the colour and stencil write masks, so the state goes back to its
    // default first.
    device_->setStencilState({});
    device_->clear({clearColor.r, clearColor.g, clearColor.b, clearColor.a}, true, true);
}

void Renderer::addCommand(QuadCommand command) {
    // The entry holds the kind and the place in that kind's own list, which keeps one drawing
    // order across three lists.
    order_.push_back({Kind::Quad, static_cast<uint32_t>(quads_.size())});
    quads_.push_back(std::move(command));
}

void Renderer::addCommand(TrianglesCommand command) {
    order_.push_back({Kind::Triangles, static_cast<uint32_t>(triangles_.size())});
    triangles_.push_back(std::move(command));
}

void Renderer::addCommand(CustomCommand command) {
    order_.push_back({Kind::Custom, static_cast<uint32_t>(customs_.size())});
    customs_.push_back(std::move(command));
}

void Renderer::render() {
    // Custom commands may queue more work (a render target drawing its own children), so the
    // queue is taken out before it is walked.
    std::vector<Entry> order;
    std::vector<QuadCommand> quads;
    std::vector<TrianglesCommand> triangles;
    std::vector<CustomCommand> customs;
    order.swap(order_);
    quads.swap(quads_);
    triangles.swap(triangles_);
    customs.swap(customs_);

    for (const Entry& entry : order) {
        switch (entry.kind) {
            case Kind::Quad:
                appendQuad(quads[entry.index]);
                break;
            case Kind::Triangles:
                appendTriangles(triangles[entry.index]);
                break;
            case Kind::Custom:
                // Earlier geometry must reach the device before the custom work changes its state.
                // Commands that the work queues wait for another render call, such as the one
                // popRenderTarget makes.
                flushBatch();
                customs[entry.index].run(*this);
                break;
        }
    }
    flushBatch();
}

void Renderer::prepareBatch(const BatchKey& key, size_t vertexCount) {
    // 65533 vertices held plus a quad's 4 make 65537, over the limit, so the batch is drawn first.
    // The alpha threshold is not in the key, so code that changes it must flush beforehand.
    if (!(key == batchKey_) || batchVertices_.size() + vertexCount > kMaxBatchVertices) {
        flushBatch();
        batchKey_ = key;
    }
}

void Renderer::appendQuad(const QuadCommand& command) {
    prepareBatch({command.texture, command.program, command.blend}, 4);
    // Read after prepareBatch, which may have emptied the batch. With a base of 8 the indices are
    // 8, 9, 10 and 10, 9, 11, two triangles sharing a diagonal.
    const auto base = static_cast<uint16_t>(batchVertices_.size());
    for (RenderVertex vertex : command.quad) {
        applyTransform(command.transform, vertex);
        batchVertices_.push_back(vertex);
    }
    for (uint16_t offset : {0, 1, 2, 2, 1, 3}) {
        batchIndices_.push_back(static_cast<uint16_t>(base + offset));
    }
}

void Renderer::appendTriangles(const TrianglesCommand& command) {
    if (command.vertices.size() > kMaxBatchVertices) {
        Log::warning("Renderer", "%zu vertices in one command: not drawn", command.vertices.size());
        return;
    }
    prepareBatch({command.texture, command.program, command.blend}, command.vertices.size());
    const auto base = static_cast<uint16_t>(batchVertices_.size());
    for (RenderVertex vertex : command.vertices) {
        applyTransform(command.transform, vertex);
        batchVertices_.push_back(vertex);
    }
    // Indices count from the command's own first vertex and must stay below its vertex count: with
    // a base of 100, index 2 becomes 102.
    for (uint16_t index : command.indices) {
        batchIndices_.push_back(static_cast<uint16_t>(base + index));
    }
}

void Renderer::flushBatch() {
    if (batchIndices_.empty()) {
        batchVertices_.clear();
        return;
    }
    DrawBatch batch;
    batch.texture = batchKey_.texture;
    batch.program = batchKey_.program;
    batch.blend = batchKey_.blend;
    batch.alphaThreshold = alphaThreshold_;
    batch.vertices = batchVertices_.data();
    batch.vertexCount = batchVertices_.size();
    batch.indices = batchIndices_.data();
    batch.indexCount = batchIndices_.size();
    device_->draw(batch);
    ++drawCalls_;
    drawnVertices_ += batchVertices_.size();
    batchVertices_.clear();
    batchIndices_.clear();
}

// Flushes the batch but not the queue, so commands still queued would be drawn under the new clip;
// a custom command is the place to call it.
void Renderer::pushClip(bool inverted, float alphaThreshold) {
    flushBatch();
    if (clips_.size() >= kStencilBits) {
        Log::warning("Renderer", "more than %d nested clips: the inner ones do not clip",
                     kStencilBits);
    }
    const auto bit = static_cast<uint8_t>(1u << std::min<size_t>(clips_.size(), kStencilBits - 1));
    StencilState state;
    state.enabled = true;
    state.writingMask = true;
    state.writeBits = bit;
    // The shape is itself limited by the clips around it: inside a plain clip with bit value 1 and
    // an inverted one with 2, the third writes 4, tests mask 3 and expects 1.
    for (const Clip& clip : clips_) {
        state.testMask |= clip.bit;
        state.testReference |= clip.inverted ? 0 : clip.bit;
    }
    clips_.push_back({bit, inverted});
    device_->clearStencilBits(bit);
    device_->setStencilState(state);
    // A threshold of 1 or more keeps every fragment of the shape, as drawing with no alpha test.
    alphaThreshold_ = alphaThreshold < 1 ? alphaThreshold : -1;
}

void Renderer::beginClippedContent() {
    flushBatch();
    alphaThreshold_ = -1;
    applyClipTest();
}

void Renderer::popClip() {
    flushBatch();
    if (clips_.empty()) {
        Log::warning("Renderer", "popClip with no clip");
        return;
    }
    clips_.pop_back();
    applyClipTest();
}

// Content passes where the bits of plain clips are set and those of inverted clips are clear:
// plain 1, inverted 2 and plain 4 give mask 7 and reference 5. With no clips the test is off.
void Renderer::applyClipTest() {
    StencilState state;
    state.enabled = !clips_.empty();
    for (const Clip& clip : clips_) {
        state.testMask |= clip.bit;
        state.testReference |= clip.inverted ? 0 : clip.bit;
    }
    device_->setStencilState(state);
}

void Renderer::pushRenderTarget(FramebufferHandle framebuffer, int width, int height) {
    render();
    // A render target has its own stencil: the clips around it do not apply inside.
    targets_.push_back({std::move(clips_), currentFramebuffer_, worldWidth_, worldHeight_,
                        pixelWidth_, pixelHeight_});
    clips_.clear();
    currentFramebuffer_ = framebuffer;
    device_->bindFramebuffer(framebuffer);
    worldWidth_ = static_cast<float>(width);
    worldHeight_ = static_cast<float>(height);
    pixelWidth_ = width;
    pixelHeight_ = height;
    applyViewport();
    device_->setStencilState({});
}

void Renderer::popRenderTarget() {
    render();
    if (targets_.empty()) {
        Log::warning("Renderer", "popRenderTarget with no render target");
        return;
    }
    Target previous = std::move(targets_.back());
    targets_.pop_back();
    clips_ = std::move(previous.clips);
    currentFramebuffer_ = previous.framebuffer;
    device_->bindFramebuffer(currentFramebuffer_);
    worldWidth_ = previous.worldWidth;
    worldHeight_ = previous.worldHeight;
    pixelWidth_ = previous.pixelWidth;
    pixelHeight_ = previous.pixelHeight;
    applyViewport();
    // The outer frame buffer has its own stencil, so its clip shapes need no redrawing; restoring
    // the test resumes them.
    applyClipTest();
}

}  // namespace ve
