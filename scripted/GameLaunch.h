#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "game/app/GameDriver.h"

namespace backend {
class ScriptedBackend;
}
namespace host {
class DesktopJavaSide;
class RecordingJavaSide;
}  // namespace host

namespace scripted {

// The whole game launched in this process through its own delegate, on a content folder and a
// writable folder: the scripted plug-ins (a subclass may install its own), a scripted backend,
// and the host's activity recording its calls. Every launch starts from a reset process: the
// game's instances dropped, the random engine seeded.
class GameLaunch {
public:
    explicit GameLaunch(std::filesystem::path writable);
    virtual ~GameLaunch();
    GameLaunch(const GameLaunch&) = delete;
    GameLaunch& operator=(const GameLaunch&) = delete;

    // A new process over the same writable folder, launched on a frame of the given size. False
    // when no content folder is set or the game does not launch.
    bool launch(float frameWidth = 400, float frameHeight = 640);
    // The same in a window of that size; false without a display.
    bool launchWindow(float width, float height);
    // The same with no view set: the launch creates its own through the installed view factory.
    bool launchCreatingTheView();
    // Launches read this content folder.
    void setContentFolder(std::string folder) { content_ = std::move(folder); }
    // The random engine's seed at the launch (1 unless set).
    void setSeed(unsigned seed) { seed_ = seed; }
    // The host's activity of the desktop (it moves the player's files aside) instead of the
    // recording one.
    void useDesktopActivity() { desktopActivity_ = true; }
    // The desktop's own services (plug-ins, local backend, HTTP transport) instead of the
    // scripted ones.
    void useDesktopServices() { desktopServices_ = true; }
    // Drops the launched game and every instance of the process.
    void reset();

    GameDriver& driver() { return *driver_; }
    host::RecordingJavaSide& java() { return *java_; }
    backend::ScriptedBackend& backend() { return *backend_; }
    const std::filesystem::path& writableFolder() const { return writable_; }

protected:
    // The plug-ins of the launch: the scripted ones unless overridden.
    virtual void installPlugins();

private:
    bool prepareProcess();
    bool startDriver();
    void installServices();

    std::filesystem::path writable_;
    std::unique_ptr<host::RecordingJavaSide> java_;
    std::shared_ptr<backend::ScriptedBackend> backend_;
    std::unique_ptr<GameDriver> driver_;
    std::unique_ptr<host::DesktopJavaSide> desktop_;
    std::string content_;
    unsigned seed_ = 1;
    bool desktopActivity_ = false;
    bool desktopServices_ = false;
};

}  // namespace scripted
