/*
 * Holds the view factory and the requested context attributes as process-wide state;
 * createWithRect reads both at the moment it is called, so they must be set before it.
 */
#include "engine/platform/GLView.h"

#include "engine/platform/HeadlessGLView.h"

namespace ve {
namespace {

// A static inside the function is built on first use, so it is ready even for a caller that runs
// during static initialisation.
GLView::Factory& installedFactory() {
    static GLView::Factory factory;
    return factory;
}

GLContextAttributes& askedAttributes() {
    static GLContextAttributes attributes;
    return attributes;
}

}  // namespace

GLView* GLView::createWithRect(const std::string& viewName, const Rect& rect) {
    // An empty std::function tests false, which is how a null factory leads back to the headless
    // view.
    if (const Factory& factory = installedFactory()) {
        return factory(viewName, rect, askedAttributes());
    }
    return HeadlessGLView::create(viewName, rect.size);
}

void GLView::setFactory(Factory factory) {
    installedFactory() = std::move(factory);
}

void GLView::setGLContextAttributes(const GLContextAttributes& attributes) {
    askedAttributes() = attributes;
}

const GLContextAttributes& GLView::getGLContextAttributes() {
    return askedAttributes();
}

HeadlessGLView* HeadlessGLView::create(const std::string& viewName, const Size& frameSize) {
    auto* view = new HeadlessGLView(viewName, frameSize);
    view->autorelease();
    return view;
}

}  // namespace ve
