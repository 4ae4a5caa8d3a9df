#pragma once

namespace ve {

// The game's application delegate derives from this. The one instance registers itself on
// construction; the back end launches it and reports background and foreground.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Null when no application exists.
    static Application* getInstance();

    // Run by the back end before the view exists: the place to set what the view's GL context
    // is asked for (GLView::setGLContextAttributes). Nothing by default.
    virtual void initGLContextAttributes() {}
    // Run once when the application has started; false ends it.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace ve
