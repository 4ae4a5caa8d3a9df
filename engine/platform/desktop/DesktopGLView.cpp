/*
 * Backs the engine's view with an SDL window and an OpenGL render device. Once install() has
 * registered the factory, creating a view opens the window, builds the device and gives the
 * director a renderer that draws through it. updateViewport and captureFrame reach the renderer
 * through the director, not through the view, and give up quietly when there is none.
 */
#include "engine/platform/desktop/DesktopGLView.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GLRenderDevice.h"
#include "engine/scene/Director.h"
#include "engine/textures/Image.h"

namespace ve {

namespace {
constexpr const char* kTag = "DesktopGLView";
}

void DesktopGLView::install() {
    GLView::setFactory([](const std::string& viewName, const Rect& rect,
                          const GLContextAttributes& attributes) -> GLView* {
        // Null covers both a window that did not open and a device that could not be made; either
        // way the game still gets a view.
        if (DesktopGLView* view = create(viewName, rect.size, attributes)) {
            return view;
        }
        Log::warning(kTag, "no window for %s: running headless", viewName.c_str());
        return HeadlessGLView::create(viewName, rect.size);
    });
}

DesktopGLView* DesktopGLView::create(const std::string& viewName, const Size& frameSize,
                                     const GLContextAttributes& attributes) {
    auto window =
        SDLWindow::open(viewName, static_cast<int>(std::lround(frameSize.width)),
                        static_cast<int>(std::lround(frameSize.height)), false, attributes);
    if (!window) {
        return nullptr;
    }
    // OpenGL needs a context before a device can use it, so the window is opened first. If this
    // step fails, the unique_ptr destroys the window on return.
    auto device = GLRenderDevice::create();
    if (!device) {
        return nullptr;
    }
    auto* view = new DesktopGLView(viewName, std::move(window));
    // Reached only when window and device both exist, so a failed attempt leaves the director's
    // renderer as it was.
    Director::getInstance()->setRenderer(std::make_unique<Renderer>(std::move(device)));
    view->autorelease();
    return view;
}

DesktopGLView::DesktopGLView(std::string viewName, std::unique_ptr<SDLWindow> window)
    : viewName_(std::move(viewName)), window_(std::move(window)) {}

Size DesktopGLView::getFrameSize() const {
    int width = 0;
    int height = 0;
    // The drawable size is in pixels and can be larger than the window's size on a high-density
    // display.
    SDL_GL_GetDrawableSize(window_->getSDLWindow(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void DesktopGLView::setFrameSize(float width, float height) {
    SDL_SetWindowSize(window_->getSDLWindow(), static_cast<int>(std::lround(width)),
                      static_cast<int>(std::lround(height)));
}

void DesktopGLView::updateViewport() const {
    Director* director = Director::getInstance();
    Renderer* renderer = director->getRenderer();
    if (renderer == nullptr) {
        return;
    }
    const Size frame = getFrameSize();
    Size visible = director->getVisibleSize();
    // With no usable visible size, the frame's own size is used, so one unit equals one pixel.
    if (visible.width <= 0 || visible.height <= 0) {
        visible = frame;
    }
    renderer->setViewport(visible.width, visible.height, static_cast<int>(frame.width),
                          static_cast<int>(frame.height));
}

void DesktopGLView::swapBuffers() {
    window_->swapBuffers();
}

Image* DesktopGLView::captureFrame() const {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (renderer == nullptr) {
        return nullptr;
    }
    const Size frame = getFrameSize();
    const int width = static_cast<int>(frame.width);
    const int height = static_cast<int>(frame.height);
    // Framebuffer 0 is the window's own; another one may still be bound from drawing into a
    // texture.
    renderer->getDevice()->bindFramebuffer(0);
    std::vector<uint8_t> pixels = renderer->getDevice()->readPixels(0, 0, width, height);
    if (pixels.empty()) {
        return nullptr;
    }
    // The window shows every pixel opaque, whatever alpha blending left in the frame buffer.
    for (size_t alpha = 3; alpha < pixels.size(); alpha += 4) {
        // Pixels are four bytes each with alpha last, so this touches bytes 3, 7, 11 and so on.
        pixels[alpha] = 255;
    }
    auto* image = new Image();
    image->initWithRawData(pixels.data(), width, height, false);
    image->autorelease();
    return image;
}

}  // namespace ve
