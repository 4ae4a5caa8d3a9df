#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/app/AppDelegate.h"
#include "game/app/LaunchOptions.h"

class GameDriver;

// The game program: its folders, its seed, the headless run or the window, the scripted taps and
// screenshots, the restart that carries the script forward, and the two closing lines
// "loading: N ms" and "screen: NAME".
class GameProgram {
public:
    GameProgram(LaunchOptions options, std::vector<std::string> commandLine,
                std::string executableFolder);

    // The exit code: 0, or 1 when the folders cannot be set up, the window has no display, the
    // game does not boot or a screenshot could not be written.
    int run();

    // $XDG_DATA_HOME/velmora, else ~/.local/share/velmora; empty when neither is known.
    static std::string defaultWritableFolder();

private:
    // Creates and takes the writable folder (a second copy of the game on it is refused), then
    // clears what a killed save left there.
    bool prepareFolders() const;
    void refuseFolder(const std::string& line) const;
    int runHeadless();
    int runWindow();
    // Plays the scripted taps until the run's game seconds have passed (or the window closes).
    void playScript(GameDriver& driver, const std::function<void()>& beforeFrame);
    int finish(GameDriver& driver) const;
    void warnOfLateScreenshots() const;
    AppDelegate::Options delegateOptions();
    // The relaunch's command line, or an empty one (with an error line) past the restarts' cap.
    std::vector<std::string> restartCommandLine() const;

    LaunchOptions options_;
    std::vector<std::string> commandLine_;
    std::string executableFolder_;
    // The script's progress, carried into a restart.
    const GameDriver* driver_ = nullptr;
    size_t nextTap_ = 0;
    size_t nextShot_ = 0;
    bool screenshotFailed_ = false;
};
