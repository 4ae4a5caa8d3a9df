/*
 * Turns the renderer's batches into OpenGL calls, using GL object names directly as texture,
 * program and frame buffer handles. create() builds the default program, a white texture and the
 * two shared buffers before handing the device out, so draw() has a fallback when a batch has no
 * texture or names a program that is not registered. setProjection only stores the matrix; draw()
 * passes it to the program in use, then uploads that batch's vertices and indices. The frame
 * buffer, viewport, stencil and colour mask are context state and carry over from one draw to the
 * next.
 */
#include "engine/render/gl/GLRenderDevice.h"

// Has to come before the GL headers: glext.h declares the shader, buffer and frame buffer
// functions only when this is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL_video.h>

#include <cstddef>
#include <cstring>

#include "engine/base/Log.h"

namespace ve {

namespace {

constexpr const char* kTag = "GLRenderDevice";
// Slots given to the default program's attributes before it links. draw() does not use these
// constants; it reads the slots stored with each program, so other programs may number theirs
// differently.
constexpr int kPositionSlot = 0;
constexpr int kColorSlot = 1;
constexpr int kTexCoordSlot = 2;

const char* const kDefaultVertexShader = R"(
attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// A fragment is dropped when its alpha is at or below the threshold. At -1, the renderer's
// starting value, nothing is dropped; at 0 only fully transparent fragments are, which matters
// when a shape is drawn into the stencil, since a dropped fragment sets no bits.
const char* const kDefaultFragmentShader = R"(
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    vec4 color = v_color * texture2D(u_texture, v_texCoord);
    if (color.a <= u_alphaThreshold) discard;
    gl_FragColor = color;
}
)";

// GLSL 1.20 reads ES 2.0 shaders once their precision statements are dropped and the precision
// qualifiers defined away. A shader that names its own version is left as it is.
std::string desktopShaderSource(const std::string& source) {
    if (source.find("#version") != std::string::npos) {
        return source;
    }
    std::string result = "#version 120\n#define lowp\n#define mediump\n#define highp\n";
    size_t start = 0;
    while (start < source.size()) {
        size_t end = source.find('\n', start);
        // Each piece keeps its newline, and a last line without one ends at the end of the text.
        // For "a\nb" the pieces are "a\n" and "b".
        end = end == std::string::npos ? source.size() : end + 1;
        const std::string line = source.substr(start, end - start);
        const size_t first = line.find_first_not_of(" \t");
        // The whole line goes when its first word starts with "precision", so such a statement
        // needs a line of its own. Blank lines have no first character and are kept.
        if (first == std::string::npos || line.compare(first, 9, "precision") != 0) {
            result += line;
        }
        start = end;
    }
    return result;
}

// Returns the shader's GL name, or 0 after logging the compiler's message. GL gives no shader the
// name 0, so the two cannot be confused.
uint32_t compileShader(GLenum type, const std::string& source) {
    const GLuint shader = glCreateShader(type);
    const std::string full = desktopShaderSource(source);
    const char* text = full.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        // Zeroed, so the text is terminated even if GL writes nothing into it.
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof(info) - 1, nullptr, info);
        Log::error(kTag, "shader does not compile: %s", info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Replaces the storage of the texture currently bound, so callers bind first and the size may
// differ from before. With null pixels GL allocates the storage and leaves its contents undefined,
// which is enough for a texture that will be rendered into.
void uploadPixels(int width, int height, const uint8_t* rgba) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

}  // namespace

std::unique_ptr<GLRenderDevice> GLRenderDevice::create() {
    std::unique_ptr<GLRenderDevice> device(new GLRenderDevice());
    // On failure the half-built device is destroyed here. Its unset names are still 0, which the
    // GL delete calls ignore.
    if (!device->init()) {
        return nullptr;
    }
    return device;
}

bool GLRenderDevice::init() {
    const ProgramHandle handle = createProgram(
        kDefaultVertexShader, kDefaultFragmentShader,
        {{"a_position", kPositionSlot}, {"a_color", kColorSlot}, {"a_texCoord", kTexCoordSlot}});
    if (handle == 0) {
        return false;
    }
    // The default program is moved out of the map without deleting the GL object. deleteProgram
    // can then not remove it, and programFor returns it for 0 or any handle that is not in the
    // map.
    defaultProgram_ = programs_.at(handle);
    programs_.erase(handle);

    // White samples as 1.0 in each channel, so multiplying by it leaves the vertex colour
    // unchanged and untextured shapes can use the same shader.
    const uint8_t white[4] = {255, 255, 255, 255};
    whiteTexture_ = createTexture(1, 1, white);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // Draw order alone decides what covers what, and mirrored sprites, whose triangles wind the
    // other way, must still show.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    Log::info(kTag, "OpenGL %s on %s", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

GLRenderDevice::~GLRenderDevice() {
    // The window may close first: its context takes every GL object with it.
    if (SDL_GL_GetCurrentContext() == nullptr) {
        return;
    }
    // Only programs and frame buffers are tracked for release. Textures from createTexture belong
    // to the callers, who free them with deleteTexture.
    for (auto& [handle, program] : programs_) {
        glDeleteProgram(program.id);
    }
    for (auto& [framebuffer, renderbuffer] : framebufferDepthStencil_) {
        glDeleteRenderbuffers(1, &renderbuffer);
        glDeleteFramebuffers(1, &framebuffer);
    }
    glDeleteProgram(defaultProgram_.id);
    glDeleteTextures(1, &whiteTexture_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

TextureHandle GLRenderDevice::createTexture(int width, int height, const uint8_t* rgba) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // GL's default minifying filter expects mipmaps. Only level 0 is uploaded, so without this the
    // texture would be incomplete and not sample properly. Clamping keeps linear filtering at one
    // edge from blending in the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    uploadPixels(width, height, rgba);
    return texture;
}

void GLRenderDevice::updateTexture(TextureHandle texture, int width, int height,
                                   const uint8_t* rgba) {
    glBindTexture(GL_TEXTURE_2D, texture);
    uploadPixels(width, height, rgba);
}

void GLRenderDevice::setTextureSmooth(TextureHandle texture, bool smooth) {
    glBindTexture(GL_TEXTURE_2D, texture);
    // Neither filter uses mipmaps, so the single uploaded level is enough either way.
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void GLRenderDevice::deleteTexture(TextureHandle texture) {
    GLuint id = texture;
    glDeleteTextures(1, &id);
}

// Compiles both shaders before checking either, so one failed call logs the errors of both.
// Returns 0 on failure with nothing left allocated; on success the program's locations are looked
// up once and kept for draw().
ProgramHandle GLRenderDevice::createProgram(const std::string& vertexSource,
                                            const std::string& fragmentSource,
                                            const std::map<std::string, int>& attributeSlots) {
    const GLuint vertexShader = compileShader(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragmentShader = compileShader(GL_FRAGMENT_SHADER, fragmentSource);
    if (vertexShader == 0 || fragmentShader == 0) {
        // One of these may be 0, which glDeleteShader ignores.
        glDeleteShader(vertexShader);
        glDeleteShader(fragmentShader);
        return 0;
    }
    const GLuint id = glCreateProgram();
    glAttachShader(id, vertexShader);
    glAttachShader(id, fragmentShader);
    for (const auto& [name, slot] : attributeSlots) {
        // Slot choices take effect only at link time, so they must be made before glLinkProgram.
        glBindAttribLocation(id, slot, name.c_str());
    }
    glLinkProgram(id);
    // The shaders are still attached, so GL only marks them now and frees them when the program is
    // deleted.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint linked = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &linked);
    if (!linked) {
        char info[1024] = {};
        glGetProgramInfoLog(id, sizeof(info) - 1, nullptr, info);
        Log::error(kTag, "program does not link: %s", info);
        glDeleteProgram(id);
        return 0;
    }
    Program program;
    program.id = id;
    // Two names are accepted for the matrix and for the texture. A location of -1 means the
    // program has neither, and draw() then skips that uniform.
    program.projectionLocation = glGetUniformLocation(id, "u_projection");
    if (program.projectionLocation < 0) {
        program.projectionLocation = glGetUniformLocation(id, "CC_MVPMatrix");
    }
    program.textureLocation = glGetUniformLocation(id, "u_texture");
    if (program.textureLocation < 0) {
        program.textureLocation = glGetUniformLocation(id, "CC_Texture0");
    }
    program.alphaThresholdLocation = glGetUniformLocation(id, "u_alphaThreshold");
    // Read back from the linked program: an attribute the shader does not use has no slot, and one
    // missing from attributeSlots gets a slot chosen by the linker.
    program.positionSlot = glGetAttribLocation(id, "a_position");
    program.colorSlot = glGetAttribLocation(id, "a_color");
    program.texCoordSlot = glGetAttribLocation(id, "a_texCoord");
    programs_[id] = program;
    return id;
}

void GLRenderDevice::deleteProgram(ProgramHandle handle) {
    auto found = programs_.find(handle);
    if (found != programs_.end()) {
        glDeleteProgram(found->second.id);
        programs_.erase(found);
    }
}

// The value is stored in the program and lasts until it is set again, so it need not be repeated
// for each draw. A handle that is not registered sets the uniform on the default program. The
// matrix, texture and alpha threshold uniforms are overwritten by draw().
void GLRenderDevice::setProgramUniform(ProgramHandle handle, const std::string& name,
                                       const std::vector<float>& values) {
    const Program* program = programFor(handle);
    const GLint location = glGetUniformLocation(program->id, name.c_str());
    if (location < 0) {
        Log::warning(kTag, "program %u has no uniform %s", handle, name.c_str());
        return;
    }
    // glUniform calls act on the program in use, not on the one the location came from.
    glUseProgram(program->id);
    // The number of values picks the GL type, so it must match the shader's declaration: 2 values
    // for a vec2, 16 in column order for a mat4.
    switch (values.size()) {
        case 1:
            glUniform1f(location, values[0]);
            break;
        case 2:
            glUniform2f(location, values[0], values[1]);
            break;
        case 3:
            glUniform3f(location, values[0], values[1], values[2]);
            break;
        case 4:
            glUniform4f(location, values[0], values[1], values[2], values[3]);
            break;
        case 16:
            glUniformMatrix4fv(location, 1, GL_FALSE, values.data());
            break;
        default:
            Log::warning(kTag, "uniform %s: %zu values", name.c_str(), values.size());
    }
}

FramebufferHandle GLRenderDevice::createFramebuffer(TextureHandle texture, int width, int height) {
    // Remembered and bound again below, so a frame buffer can be created while another is being
    // drawn into.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    GLuint depthStencil = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // Clipping needs stencil bits, and a texture target has none of its own. The storage takes the
    // given size, which should be the texture's.
    glGenRenderbuffers(1, &depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depthStencil);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::error(kTag, "frame buffer %dx%d incomplete (0x%x)", width, height, status);
        // The colour texture is left alone, as it belongs to the caller.
        glDeleteRenderbuffers(1, &depthStencil);
        glDeleteFramebuffers(1, &framebuffer);
        return 0;
    }
    framebufferDepthStencil_[framebuffer] = depthStencil;
    return framebuffer;
}

void GLRenderDevice::deleteFramebuffer(FramebufferHandle framebuffer) {
    auto found = framebufferDepthStencil_.find(framebuffer);
    // Only frame buffers made here are deleted, so passing 0, the window's, does nothing.
    if (found == framebufferDepthStencil_.end()) {
        return;
    }
    GLuint ids[1] = {found->first};
    glDeleteRenderbuffers(1, &found->second);
    glDeleteFramebuffers(1, ids);
    framebufferDepthStencil_.erase(found);
}

// Handle 0 is the window. The viewport and projection do not follow the target, so the caller has
// to set them for its size.
void GLRenderDevice::bindFramebuffer(FramebufferHandle framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void GLRenderDevice::setViewport(int x, int y, int width, int height) {
    glViewport(x, y, width, height);
}

// Builds an orthographic matrix in column order, mapping left..right and bottom..top to -1..1. For
// 0..400 the x scale is 2/400 = 0.005 and the offset -1, so x = 400 lands on 0.005 * 400 - 1 = 1.
// Neither range may be empty, since its length is the divisor.
void GLRenderDevice::setProjection(float left, float right, float bottom, float top) {
    std::memset(projection_, 0, sizeof(projection_));
    projection_[0] = 2.0f / (right - left);
    projection_[5] = 2.0f / (top - bottom);
    projection_[10] = -1.0f;
    projection_[12] = -(right + left) / (right - left);
    projection_[13] = -(top + bottom) / (top - bottom);
    projection_[15] = 1.0f;
}

void GLRenderDevice::clear(const ClearColor& color, bool clearColor, bool clearStencil) {
    GLbitfield mask = 0;
    if (clearColor) {
        glClearColor(color.r, color.g, color.b, color.a);
        // glClear obeys the write masks. Drawing a clipping shape switches colour writes off, and
        // the clear would have no effect if they were still off.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (clearStencil) {
        glClearStencil(0);
        glStencilMask(0xFF);
        mask |= GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    }
    glClear(mask);
}

void GLRenderDevice::clearStencilBits(uint8_t bits) {
    glClearStencil(0);
    // The mask limits the clear to these bits, so outer clips survive: clearing 2 where the
    // stencil holds 3 leaves 1. The mask stays in force until the next clear or setStencilState.
    glStencilMask(bits);
    glClear(GL_STENCIL_BUFFER_BIT);
}

// Each branch sets both write masks, so the result does not depend on the state before it.
void GLRenderDevice::setStencilState(const StencilState& state) {
    if (!state.enabled) {
        glDisable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    if (state.writingMask) {
        // Every fragment of the clipping shape that the outer clips let through sets the bits.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilMask(state.writeBits);
        // The reference serves both as the value tested and the value written. With an outer clip
        // on bit 1 and a new one on bit 2, it is 3: the test compares only bit 1, and the replace
        // writes only bit 2. testMask must leave out writeBits, or the test would ask for bits not
        // yet set.
        glStencilFunc(GL_EQUAL, state.testReference | state.writeBits, state.testMask);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    } else {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Content is tested but leaves the stencil as it is. A bit in testMask that is clear in
        // testReference shows content only outside that shape: mask 3 with reference 1 passes
        // inside the first and outside the second.
        glStencilMask(0);
        glStencilFunc(GL_EQUAL, state.testReference, state.testMask);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
}

const GLRenderDevice::Program* GLRenderDevice::programFor(ProgramHandle handle) const {
    auto found = programs_.find(handle);
    return found == programs_.end() ? &defaultProgram_ : &found->second;
}

void GLRenderDevice::draw(const DrawBatch& batch) {
    const Program* program = programFor(batch.program);
    glUseProgram(program->id);
    if (program->projectionLocation >= 0) {
        glUniformMatrix4fv(program->projectionLocation, 1, GL_FALSE, projection_);
    }
    if (program->textureLocation >= 0) {
        // The sampler is given a texture unit, not a texture name; the batch's texture is bound to
        // unit 0 below.
        glUniform1i(program->textureLocation, 0);
    }
    if (program->alphaThresholdLocation >= 0) {
        glUniform1f(program->alphaThresholdLocation, batch.alphaThreshold);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batch.texture != 0 ? batch.texture : whiteTexture_);
    glBlendFunc(batch.blend.src, batch.blend.dst);

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // GL copies the data during the call, so the caller may reuse its arrays as soon as draw()
    // returns. Indices are 16 bits wide, so one batch can address at most 65536 vertices.
    glBufferData(GL_ARRAY_BUFFER, batch.vertexCount * sizeof(RenderVertex), batch.vertices,
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, batch.indexCount * sizeof(uint16_t), batch.indices,
                 GL_STREAM_DRAW);

    const GLsizei stride = sizeof(RenderVertex);
    // A program may not use every attribute (the compiler drops unused ones): slot -1.
    const auto bindAttribute = [&](int slot, GLint size, GLenum type, GLboolean normalized,
                                   size_t offset) {
        if (slot >= 0) {
            glEnableVertexAttribArray(slot);
            glVertexAttribPointer(slot, size, type, normalized, stride,
                                  reinterpret_cast<const void*>(offset));
        }
    };
    // A previous program may have left arrays on in slots this one does not use, so slots 0 to 7
    // are cleared first.
    for (int slot = 0; slot < 8; ++slot) {
        glDisableVertexAttribArray(slot);
    }
    bindAttribute(program->positionSlot, 2, GL_FLOAT, GL_FALSE, offsetof(RenderVertex, x));
    // Colour bytes are normalized, so 255 reaches the shader as 1.0.
    bindAttribute(program->colorSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(RenderVertex, r));
    bindAttribute(program->texCoordSlot, 2, GL_FLOAT, GL_FALSE, offsetof(RenderVertex, u));
    // With an index buffer bound, the last argument is an offset into it, so null means the first
    // index.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_SHORT,
                   nullptr);
}

std::vector<uint8_t> GLRenderDevice::readPixels(int x, int y, int width, int height) {
    // Widened before multiplying, so a large area does not overflow int.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom row first; callers get the top row first.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> row(rowBytes);
    // Rows are swapped in pairs from the outside in. With 5 rows, 0 and 4 then 1 and 3 change
    // places and row 2 stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = pixels.data() + top * rowBytes;
        uint8_t* b = pixels.data() + bottom * rowBytes;
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
    return pixels;
}

}  // namespace ve
