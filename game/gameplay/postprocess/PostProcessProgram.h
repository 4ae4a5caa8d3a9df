#pragma once

#include <string>

#include "engine/math/Size.h"

namespace ve {
class GLProgram;
}

// The program of a full-screen effect from a vertex and a fragment shader file, with the
// effect's attribute slots: colour 0, position 1, texture coordinate 2, texture coordinates 1 to 3
// at 3 to 5, normal 6, blend weight 7, blend index 8. Null, logged, when it does not build.
namespace PostProcessProgram {
ve::GLProgram* build(const std::string& vertexFile, const std::string& fragmentFile);
// The window's size in pixels; the desktop window's without a view.
ve::Size windowPixels();
}  // namespace PostProcessProgram
