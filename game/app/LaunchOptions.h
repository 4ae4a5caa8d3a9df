#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"

// The game program's command line:
//   velmora [--help] [--headless] [--seed N] [--writable DIR] [--seconds S] [--tap S:X,Y]...
//           [--screenshot S:FILE.png]... [--log-level debug|info|warn|error] [--restarts N]
// Times are game seconds counted from the moment the root scene is up; tap points are design
// units of the 200 x 320 area (the vertical offset is added).
struct LaunchOptions {
    struct Tap {
        float second;
        float x;
        float y;
    };
    struct Screenshot {
        float second;
        std::string file;
    };

    // --help or -h: the usage, and nothing run.
    bool help = false;
    bool headless = false;
    std::optional<unsigned> seed;
    std::string writableFolder;
    // Without it the window runs until it is closed; headless it is 0.
    std::optional<float> seconds;
    std::vector<Tap> taps;
    std::vector<Screenshot> screenshots;
    // Without it VELMORA_LOG_LEVEL decides, else warnings and errors show.
    std::optional<ve::LogLevel> logLevel;
    // How many times the game restarted itself to get here (the relaunch counts them).
    unsigned restarts = 0;

    // Nothing, with the reason in `error`, when the command line is not understood.
    static std::optional<LaunchOptions> parse(const std::vector<std::string>& arguments,
                                              std::string& error);
    static const char* usage();
    // "debug", "info", "warn" or "error"; nothing for any other word.
    static std::optional<ve::LogLevel> readLogLevel(const std::string& word);
    // The level the program logs at: the option, else the variable's word, else warnings. A bad
    // word in the variable sets `warning` to the line that says so.
    ve::LogLevel chosenLogLevel(const char* variable, std::string& warning) const;

    // The arguments parse() reads back as these options.
    std::vector<std::string> arguments() const;
    // A run that plays a script (seconds, taps or screenshots) rather than a player's window.
    bool scripted() const;
};
