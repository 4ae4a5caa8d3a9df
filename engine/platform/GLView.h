#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/platform/GLContextAttributes.h"

namespace ve {

// The surface the game is shown on: its frame size in pixels and its name. The desktop back end
// provides a windowed view; without it every view is headless.
class GLView : public Ref {
public:
    using Factory = std::function<GLView*(const std::string& viewName, const Rect& rect,
                                          const GLContextAttributes& attributes)>;

    // A view through the installed factory (default: a headless view of rect's size), handed the
    // context attributes set last. Autoreleased.
    static GLView* createWithRect(const std::string& viewName, const Rect& rect);
    // Null restores the headless default.
    static void setFactory(Factory factory);
    // What the views created from now on ask their GL context for (the application sets it before
    // it creates its view).
    static void setGLContextAttributes(const GLContextAttributes& attributes);
    static const GLContextAttributes& getGLContextAttributes();

    virtual Size getFrameSize() const = 0;
    virtual void setFrameSize(float width, float height) = 0;
    virtual const std::string& getViewName() const = 0;
    virtual bool isHeadless() const = 0;
    // Asks the view to close (the window back end closes its window).
    virtual void end() {}
};

}  // namespace ve
