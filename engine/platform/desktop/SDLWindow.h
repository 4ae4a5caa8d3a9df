#pragma once

#include <memory>
#include <string>

#include "engine/platform/GLContextAttributes.h"

struct SDL_Window;

namespace ve {

// An SDL window with a double-buffered GL 2.1 context made current.
class SDLWindow {
public:
    // Null when there is no display or no GL (the log says why).
    static std::unique_ptr<SDLWindow> open(const std::string& title, int width, int height,
                                           bool hidden, const GLContextAttributes& attributes = {});
    // Why no window can be opened (no display named, or SDL has no video device); empty when one
    // can. Leaves SDL's video up when it can.
    static std::string displayProblem();
    // A message box of its own, without a window; false where none can be shown (no display).
    static bool showMessage(const std::string& title, const std::string& text);
    ~SDLWindow();
    SDLWindow(const SDLWindow&) = delete;
    SDLWindow& operator=(const SDLWindow&) = delete;

    void swapBuffers();
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    std::string getTitle() const;
    SDL_Window* getSDLWindow() const { return window_; }
    // The bits the context got (at least those asked for).
    GLContextAttributes getContextAttributes() const;

private:
    SDLWindow(SDL_Window* window, void* context, int width, int height);

    SDL_Window* window_;
    void* context_;
    int width_;
    int height_;
};

}  // namespace ve
