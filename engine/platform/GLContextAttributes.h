#pragma once

namespace ve {

// The bits a GL context is asked for, per colour channel and for its depth and stencil buffers.
// The defaults are what a window gets when nobody asks: no alpha, a 16-bit depth buffer.
struct GLContextAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 0;
    int depth = 16;
    int stencil = 8;

    bool operator==(const GLContextAttributes&) const = default;
};

}  // namespace ve
