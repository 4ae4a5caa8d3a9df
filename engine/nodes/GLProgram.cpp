/*
 * Loads a vertex and a fragment shader from files, builds them into a program on the render device
 * and sets its uniforms. The sources and attribute locations are collected first, and linking
 * passes them to the device together. The program id is kept with the generation of the device
 * that made it, and both are needed for later device calls.
 */
#include "engine/nodes/GLProgram.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"

namespace ve {

namespace {

constexpr const char* kTag = "GLProgram";

}  // namespace

GLProgram* GLProgram::createWithFilenames(const std::string& vertexFile,
                                          const std::string& fragmentFile) {
    auto* program = new GLProgram();
    if (!program->initWithFilenames(vertexFile, fragmentFile)) {
        // Drops the only reference, which destroys the half-made object; autorelease is reached
        // only after a successful link.
        program->release();
        return nullptr;
    }
    // The locations must be registered before linking, which is when the device receives them.
    program->bindAttribLocation(ATTRIBUTE_NAME_POSITION, VERTEX_ATTRIB_POSITION);
    program->bindAttribLocation(ATTRIBUTE_NAME_COLOR, VERTEX_ATTRIB_COLOR);
    program->bindAttribLocation(ATTRIBUTE_NAME_TEX_COORD, VERTEX_ATTRIB_TEX_COORD);
    if (!program->link()) {
        program->release();
        return nullptr;
    }
    program->autorelease();
    return program;
}

GLProgram::~GLProgram() {
    releaseProgram();
}

// The id is cleared even when no device is returned for its generation, so calling this again does
// nothing.
void GLProgram::releaseProgram() {
    if (RenderDevice* device = Renderer::currentDevice(deviceGeneration_);
        device != nullptr && program_ != 0) {
        device->deleteProgram(program_);
    }
    program_ = 0;
}

bool GLProgram::initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile) {
    FileUtils* files = FileUtils::getInstance();
    const auto vertex = files->getContents(files->fullPathForFilename(vertexFile));
    const auto fragment = files->getContents(files->fullPathForFilename(fragmentFile));
    // When both files are missing, the message names the vertex file.
    if (!vertex || !fragment) {
        Log::error(kTag, "shader %s not found",
                   !vertex ? vertexFile.c_str() : fragmentFile.c_str());
        return false;
    }
    // Set first, so that the errors logged from here on can name the files.
    name_ = vertexFile + " + " + fragmentFile;
    return initWithByteArrays(*vertex, *fragment);
}

// Only stores the sources; nothing is compiled until linking.
bool GLProgram::initWithByteArrays(const std::string& vertexSource,
                                   const std::string& fragmentSource) {
    if (vertexSource.empty() || fragmentSource.empty()) {
        Log::error(kTag, "program %s: empty shader source", name_.c_str());
        return false;
    }
    vertexSource_ = vertexSource;
    fragmentSource_ = fragmentSource;
    return true;
}

void GLProgram::bindAttribLocation(const std::string& attributeName, int index) {
    // Binding the same name again replaces its location, with effect from the next link.
    attributes_[attributeName] = index;
}

bool GLProgram::link() {
    // Relinking would otherwise lose the old id without deleting its program.
    releaseProgram();
    Renderer* renderer = Renderer::current();
    // With no renderer, linking counts as a success while the id stays 0, so uniforms set on the
    // program are ignored.
    if (renderer == nullptr) {
        linked_ = true;
        return true;
    }
    program_ = renderer->getDevice()->createProgram(vertexSource_, fragmentSource_, attributes_);
    deviceGeneration_ = renderer->getDeviceGeneration();
    linked_ = program_ != 0;
    if (!linked_) {
        Log::error(kTag, "program %s does not build", name_.c_str());
    }
    return linked_;
}

// Values go straight to the device and are not kept here, so they are dropped when there is no
// built program and must be set again after relinking.
void GLProgram::setUniform(const std::string& name, const std::vector<float>& values) {
    if (RenderDevice* device = Renderer::currentDevice(deviceGeneration_);
        device != nullptr && program_ != 0) {
        device->setProgramUniform(program_, name, values);
    }
}

}  // namespace ve
