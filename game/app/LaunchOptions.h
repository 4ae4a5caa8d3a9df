#pragma once

#include <optional>
#include <string>
#include <vector>

// The game program's command line:
//   velmora [--headless] [--seed N] [--writable DIR] [--seconds S] [--tap S:X,Y]...
//           [--screenshot S:FILE.png]...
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

    bool headless = false;
    std::optional<unsigned> seed;
    std::string writableFolder;
    // Without it the window runs until it is closed; headless it is 0.
    std::optional<float> seconds;
    std::vector<Tap> taps;
    std::vector<Screenshot> screenshots;

    // Nothing, with the reason in `error`, when the command line is not understood.
    static std::optional<LaunchOptions> parse(const std::vector<std::string>& arguments,
                                              std::string& error);
    static const char* usage();
};
