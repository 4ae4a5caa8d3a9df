/*
 * Turns a pair of shader files into a linked program, and reports the window's size in pixels.
 * build() works in a fixed order: read the files, bind the attribute slots, link, update the
 * uniforms, then hand the program over autoreleased, so a caller that keeps it must retain it.
 */
#include "game/gameplay/postprocess/PostProcessProgram.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/GLProgram.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "game/data/Settings.h"

ve::GLProgram* PostProcessProgram::build(const std::string& vertexFile,
                                         const std::string& fragmentFile) {
    ve::RefPtr<ve::GLProgram> program(new ve::GLProgram());
    program->release();  // the RefPtr holds the only reference
    if (!program->initWithFilenames(vertexFile, fragmentFile)) {
        ve::Log::error("PostProcess", "The effect %s + %s cannot be read", vertexFile.c_str(),
                       fragmentFile.c_str());
        return nullptr;
    }
    // Bindings take effect only at the next link, so they must come before link(); made after it,
    // they would leave the attributes at the locations the linker chose.
    const std::pair<const char*, int> slots[] = {
        {"a_color", 0},     {"a_position", 1},    {"a_texCoord", 2},
        {"a_texCoord1", 3}, {"a_texCoord2", 4},   {"a_texCoord3", 5},
        {"a_normal", 6},    {"a_blendWeight", 7}, {"a_blendIndex", 8}};
    for (const auto& [name, slot] : slots) {
        program->bindAttribLocation(name, slot);
    }
    if (!program->link()) {
        ve::Log::error("PostProcess", "The effect %s + %s does not build", vertexFile.c_str(),
                       fragmentFile.c_str());
        return nullptr;
    }
    program->updateUniforms();
    program->retain();  // handed on autoreleased when the RefPtr lets go
    program->autorelease();
    return program.get();
}

ve::Size PostProcessProgram::windowPixels() {
    if (const ve::GLView* view = ve::Director::getInstance()->getOpenGLView()) {
        return view->getFrameSize();
    }
    return {Settings::DesktopScreenWidth, Settings::DesktopScreenHeight};
}
