#pragma once

#include <memory>
#include <string>

#include "engine/platform/GLView.h"
#include "engine/platform/desktop/SDLWindow.h"

namespace ve {

class Image;

// The desktop view: an SDL window with a GL context, whose renderer it hands to the director.
class DesktopGLView : public GLView {
public:
    // Makes GLView::createWithRect open windows. Where no window can be opened (no display), the
    // view is headless and the log says so.
    static void install();

    // Null when no window can be opened. Autoreleased.
    static DesktopGLView* create(const std::string& viewName, const Size& frameSize,
                                 const GLContextAttributes& attributes = {});

    Size getFrameSize() const override;
    void setFrameSize(float width, float height) override;
    const std::string& getViewName() const override { return viewName_; }
    bool isHeadless() const override { return false; }
    void end() override { closeRequested_ = true; }
    bool isCloseRequested() const { return closeRequested_; }

    // Fits the renderer to the director's visible area and the window's pixels (each frame).
    void updateViewport() const;
    void swapBuffers();
    // The last drawn frame, read back from the window (call before swapBuffers). Autoreleased;
    // null when nothing can be read.
    Image* captureFrame() const;
    SDLWindow* getWindow() const { return window_.get(); }

private:
    DesktopGLView(std::string viewName, std::unique_ptr<SDLWindow> window);

    std::string viewName_;
    std::unique_ptr<SDLWindow> window_;
    bool closeRequested_ = false;
};

}  // namespace ve
