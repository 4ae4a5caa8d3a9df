/*
 * Answers the view interface from two plain fields, so code that needs a GLView can run with no
 * window system behind it.
 */
#pragma once

#include <string>

#include "engine/platform/GLView.h"

namespace ve {

// A view with a frame size and no window.
class HeadlessGLView : public GLView {
public:
    static HeadlessGLView* create(const std::string& viewName, const Size& frameSize);
    HeadlessGLView(std::string viewName, const Size& frameSize)
        : viewName_(std::move(viewName)), frameSize_(frameSize) {}

    Size getFrameSize() const override { return frameSize_; }
    // Only the stored value changes and nobody is notified; callers see it at their next
    // getFrameSize().
    void setFrameSize(float width, float height) override { frameSize_ = {width, height}; }
    const std::string& getViewName() const override { return viewName_; }
    bool isHeadless() const override { return true; }

private:
    std::string viewName_;
    Size frameSize_;
};

}  // namespace ve
