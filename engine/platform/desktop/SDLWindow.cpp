/*
 * Opens a desktop window with a GL context through SDL and releases both when the object dies.
 * open() first calls displayProblem(), which starts SDL's video subsystem as part of its check,
 * then loads the GL driver, sets the attributes and creates the window and its context. A step
 * that fails logs the reason and returns null, so an SDLWindow made by open() holds both handles.
 */
#include "engine/platform/desktop/SDLWindow.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/base/Log.h"

namespace ve {

namespace {
constexpr const char* kTag = "SDLWindow";
}

std::string SDLWindow::displayProblem() {
    // One of the three variables is enough to go on: with only SDL_VIDEODRIVER set, SDL still gets
    // its try.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr &&
        std::getenv("SDL_VIDEODRIVER") == nullptr) {
        return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    // SDL counts these initialisations, so a successful call adds one that a matching
    // SDL_QuitSubSystem takes back.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return SDL_GetError();
    }
    return {};
}

std::unique_ptr<SDLWindow> SDLWindow::open(const std::string& title, int width, int height,
                                           bool hidden, const GLContextAttributes& attributes) {
    if (const std::string problem = displayProblem(); !problem.empty()) {
        Log::warning(kTag, "no display: %s", problem.c_str());
        return nullptr;
    }
    // The GL driver stays loaded for the life of the program: reloading it for every window is
    // slow under the software renderer.
    static const bool driverLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    // The static keeps the first result, so a failed load makes later calls return null without
    // another try.
    if (!driverLoaded) {
        Log::warning(kTag, "no GL driver: %s", SDL_GetError());
        return nullptr;
    }
    // Attributes have to be set before SDL_CreateWindow, which picks the pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencil);
    const Uint32 flags = SDL_WINDOW_OPENGL | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window == nullptr) {
        Log::warning(kTag,
                     "cannot open a %dx%d window (colour %d %d %d %d, depth %d, stencil %d): %s",
                     width, height, attributes.red, attributes.green, attributes.blue,
                     attributes.alpha, attributes.depth, attributes.stencil, SDL_GetError());
        // Takes back the count added by displayProblem() above. The log comes first because
        // further SDL calls may overwrite the error text.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        Log::warning(kTag, "no GL context: %s", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Needs a current context, which SDL_GL_CreateContext has just provided; 0 asks for swaps that
    // do not wait for the vertical retrace.
    SDL_GL_SetSwapInterval(0);
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<SDLWindow>(new SDLWindow(window, context, width, height));
}

SDLWindow::SDLWindow(SDL_Window* window, void* context, int width, int height)
    : window_(window), context_(context), width_(width), height_(height) {}

bool SDLWindow::showMessage(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) ==
           0;
}

SDLWindow::~SDLWindow() {
    SDL_GL_DeleteContext(context_);
    // The video subsystem stays up: quitting it unloads the display libraries, whose
    // process-long allocations would then read as leaks.
    SDL_DestroyWindow(window_);
}

void SDLWindow::swapBuffers() {
    SDL_GL_SwapWindow(window_);
}

GLContextAttributes SDLWindow::getContextAttributes() const {
    // SDL answers for the context current on the calling thread; a failed query counts as 0 bits.
    const auto bits = [](SDL_GLattr attribute) {
        int value = 0;
        return SDL_GL_GetAttribute(attribute, &value) == 0 ? value : 0;
    };
    return {bits(SDL_GL_RED_SIZE),   bits(SDL_GL_GREEN_SIZE), bits(SDL_GL_BLUE_SIZE),
            bits(SDL_GL_ALPHA_SIZE), bits(SDL_GL_DEPTH_SIZE), bits(SDL_GL_STENCIL_SIZE)};
}

std::string SDLWindow::getTitle() const {
    return SDL_GetWindowTitle(window_);
}

}  // namespace ve
