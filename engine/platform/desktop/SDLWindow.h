#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace ve {

// An SDL window with a GL 2.1 context (8 stencil bits, double buffered) made current.
class SDLWindow {
public:
    // Null when there is no display or no GL (the log says why).
    static std::unique_ptr<SDLWindow> open(const std::string& title, int width, int height,
                                           bool hidden);
    ~SDLWindow();
    SDLWindow(const SDLWindow&) = delete;
    SDLWindow& operator=(const SDLWindow&) = delete;

    void swapBuffers();
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    std::string getTitle() const;
    SDL_Window* getSDLWindow() const { return window_; }

private:
    SDLWindow(SDL_Window* window, void* context, int width, int height);

    SDL_Window* window_;
    void* context_;
    int width_;
    int height_;
};

}  // namespace ve
