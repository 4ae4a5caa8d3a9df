#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/platform/GLView.h"
#include "engine/platform/desktop/DesktopGLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/text/FontCache.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace test_support {

// A real window of 400 by 640 pixels drawing the design area of 200 by 320 units through
// OpenGL, for screenshots of the game's own screens. Without a display (outside xvfb-run) it is
// not open and the test skips itself. Frames are written to build/<preset>/screenshots/.
class ScreenshotWindow {
public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 640;

    // Before the settings store loads its sheets; the director takes the view.
    void open() {
        ve::DesktopGLView::install();
        ve::GLView* view = ve::GLView::createWithRect("Game", ve::Rect(0, 0, kWidth, kHeight));
        if (view->isHeadless()) {
            ve::GLView::setFactory(nullptr);
            return;
        }
        window_ = static_cast<ve::DesktopGLView*>(view);
        ve::Director* director = ve::Director::getInstance();
        director->setOpenGLView(view);
        director->setDesignResolutionSize(200, 320);
        director->setClearColor(ve::Color4F(ve::Color3B{30, 60, 40}, 1));
    }

    bool isOpen() const { return window_ != nullptr; }

    // The GL objects go while the window's context is still there.
    void close() {
        if (window_ == nullptr) {
            return;
        }
        ve::SpriteFrameCache::resetInstance();
        ve::TextureCache::resetInstance();
        ve::FontCache::resetInstance();
        ve::Director::getInstance()->setRenderer(nullptr);
        ve::GLView::setFactory(nullptr);
        window_ = nullptr;
    }

    // Draws one frame, reads it back and writes it as <name>.png into the screenshots folder.
    ve::RefPtr<ve::Image> shoot(const std::string& name) {
        window_->updateViewport();
        ve::Director::getInstance()->mainLoop(1.0f / 60);
        ve::RefPtr<ve::Image> frame = window_->captureFrame();
        window_->swapBuffers();
        const std::filesystem::path folder =
            std::filesystem::path(VELMORA_BINARY_DIR) / "screenshots";
        std::filesystem::create_directories(folder);
        if (frame) {
            frame->saveToFile((folder / (name + ".png")).string());
        }
        return frame;
    }

    struct Pixel {
        int r, g, b;
        int brightness() const { return r + g + b; }
    };

    // The pixel at a point of the design area (y up).
    static Pixel at(const ve::Image& image, float x, float y) {
        const int column = std::clamp(static_cast<int>(x * 2), 0, kWidth - 1);
        const int row = std::clamp(kHeight - 1 - static_cast<int>(y * 2), 0, kHeight - 1);
        const uint8_t* p =
            image.getData().data() + (static_cast<size_t>(row) * kWidth + column) * 4;
        return {p[0], p[1], p[2]};
    }

private:
    ve::DesktopGLView* window_ = nullptr;
};

}  // namespace test_support
