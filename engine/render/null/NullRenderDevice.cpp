/*
 * Stores each batch's state and counts instead of drawing it.
 */
#include "engine/render/null/NullRenderDevice.h"

namespace ve {

TextureHandle NullRenderDevice::createTexture(int, int, const uint8_t*) {
    return 0;
}

ProgramHandle NullRenderDevice::createProgram(const std::string&, const std::string&,
                                              const std::map<std::string, int>&) {
    return 0;
}

void NullRenderDevice::draw(const DrawBatch& batch) {
    // The stencil flag comes from the latest setStencilState call, as the batch does not carry it.
    RecordedDraw recorded{batch.texture,    batch.program,        batch.blend, batch.vertexCount,
                          batch.indexCount, stencil_.writingMask, {}};
    if (recordVertices_) {
        // Copied, because the batch only points at the vertices.
        recorded.vertices.assign(batch.vertices, batch.vertices + batch.vertexCount);
    }
    draws_.push_back(std::move(recorded));
}

}  // namespace ve
