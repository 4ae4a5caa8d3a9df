#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/RenderTypes.h"

namespace ve {

// A GL program built from a vertex and a fragment shader: sources first, then attribute
// bindings, then link. The renderer feeds "a_position", "a_color" and "a_texCoord" and sets
// "u_projection" (or "CC_MVPMatrix") and "u_texture" (or "CC_Texture0"). In the headless back end
// a program links without a GL object.
class GLProgram : public Ref {
public:
    // The usual attribute slots.
    static constexpr int VERTEX_ATTRIB_POSITION = 0;
    static constexpr int VERTEX_ATTRIB_COLOR = 1;
    static constexpr int VERTEX_ATTRIB_TEX_COORD = 2;
    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";

    // Reads both files, binds the usual attribute slots and links. Null when a file is missing or
    // the program does not build (logged with the file names).
    static GLProgram* createWithFilenames(const std::string& vertexFile,
                                          const std::string& fragmentFile);
    GLProgram() = default;
    ~GLProgram() override;

    bool initWithFilenames(const std::string& vertexFile, const std::string& fragmentFile);
    bool initWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource);
    void bindAttribLocation(const std::string& attributeName, int index);
    bool link();
    // Kept for the usual call order (init, bind, link, update uniforms); the renderer sets the
    // engine's uniforms at each draw.
    void updateUniforms() {}
    void setUniform(const std::string& name, const std::vector<float>& values);

    ProgramHandle getProgram() const { return program_; }
    bool isLinked() const { return linked_; }

private:
    void releaseProgram();

    std::string vertexSource_;
    std::string fragmentSource_;
    std::string name_;
    std::map<std::string, int> attributes_;
    ProgramHandle program_ = 0;
    uint64_t deviceGeneration_ = 0;
    bool linked_ = false;
};

}  // namespace ve
