#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/platform/Application.h"

class AdColonyCustomListener;
class FacebookCustomListener;
class IAPCustomListener;

namespace backend {
class Transport;
}
namespace services {
class DesktopServices;
}
namespace ve {
class Scheduler;
}

// The application delegate: the launch sequence (settings, view, resolution class, design area,
// plug-ins, rewarded-video bridge, backend client, frame clock, loading screen), and the pause and
// resume of the frame loop and the sounds when the application leaves and returns.
class AppDelegate : public ve::Application {
public:
    struct Options {
        // Builds the command line the desktop "restart" relaunches, when the restart comes (an
        // empty line refuses it).
        std::function<std::vector<std::string>()> restartCommandLine;
        // A run of a script: the desktop host delivers a video's reward on the game's ticks.
        bool scriptedRun = false;
        // Installs the desktop plug-ins, Java side and local backend. Tests install their doubles
        // instead, and give the backend client's transport.
        bool desktopServices = true;
        std::shared_ptr<backend::Transport> backendTransport;
    };

    static constexpr const char* kBackendUpdateKey = "fqgjtwwbqOue69788";
    static constexpr float kBackendUpdateInterval = 0.05f;

    explicit AppDelegate(Options options);
    ~AppDelegate() override;

    // Colour 8 bits a channel with alpha, a 24-bit depth and an 8-bit stencil buffer.
    void initGLContextAttributes() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The ad network's game id, a deployment setting: VELMORA_ADS_GAME_ID, empty by default.
    static std::string adsGameId();
    const ve::Color4F& getClearColor() const { return clearColor_; }

private:
    void createView() const;
    void initialisePlugins();
    void startBackend();

    Options options_;
    ve::Color4F clearColor_{0.8671875f, 0.93359375f, 0.9375f, 1.0f};
    // The plug-ins keep raw pointers to these: the desktop plug-ins go first.
    std::unique_ptr<AdColonyCustomListener> adColonyListener_;
    std::unique_ptr<FacebookCustomListener> facebookListener_;
    std::unique_ptr<IAPCustomListener> iapListener_;
    std::unique_ptr<services::DesktopServices> desktop_;
    // The scheduler that runs the backend's update with this delegate as its raw target.
    ve::Scheduler* backendScheduler_ = nullptr;
};
