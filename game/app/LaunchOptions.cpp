/*
 * Turns the argument list into options or a one-line error. parse walks the list once, takes a
 * flag alone or an option with the argument after it, and stops at the first mistake, so the
 * caller gets a full set or none. The number readers accept a text only when all of it was used.
 */
#include "game/app/LaunchOptions.h"

#include <charconv>
#include <cmath>

namespace {

bool readFloat(const std::string& text, float& value) {
    const char* end = text.data() + text.size();
    const auto [last, failure] = std::from_chars(text.data(), end, value);
    // The end test refuses "1.5s", and isfinite refuses "inf" and "nan", which from_chars itself
    // accepts.
    return failure == std::errc() && last == end && std::isfinite(value);
}

bool readSecond(const std::string& text, float& value) {
    return readFloat(text, value) && value >= 0;
}

// "S:X,Y"
bool readTap(const std::string& text, LaunchOptions::Tap& tap) {
    const size_t colon = text.find(':');
    // Searched from the colon on: "2:100,50" gives second 2, x 100 and y 50, while "1,5:10,20"
    // fails because "1,5" is not a whole number text. The 0 only keeps the call valid when there
    // is no colon, a case refused below.
    const size_t comma = text.find(',', colon == std::string::npos ? 0 : colon);
    return colon != std::string::npos && comma != std::string::npos &&
           readSecond(text.substr(0, colon), tap.second) &&
           readFloat(text.substr(colon + 1, comma - colon - 1), tap.x) &&
           readFloat(text.substr(comma + 1), tap.y);
}

// "S:FILE.png"
bool readScreenshot(const std::string& text, LaunchOptions::Screenshot& shot) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos || !readSecond(text.substr(0, colon), shot.second)) {
        return false;
    }
    // Cut at the first colon, so the file name may contain colons itself.
    shot.file = text.substr(colon + 1);
    // A bare ".png" is too short, and the case of the ending matters: "a.PNG" is refused.
    return shot.file.size() > 4 && shot.file.compare(shot.file.size() - 4, 4, ".png") == 0;
}

}  // namespace

const char* LaunchOptions::usage() {
    return "usage: velmora [--headless] [--seed N] [--writable DIR] [--seconds S] [--tap S:X,Y]... "
           "[--screenshot S:FILE.png]...";
}

std::optional<LaunchOptions> LaunchOptions::parse(const std::vector<std::string>& arguments,
                                                  std::string& error) {
    LaunchOptions options;
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string& name = arguments[index];
        if (name == "--headless") {
            options.headless = true;
            continue;
        }
        if (name != "--seed" && name != "--writable" && name != "--seconds" && name != "--tap" &&
            name != "--screenshot") {
            error = "unknown option " + name;
            return std::nullopt;
        }
        if (index + 1 >= arguments.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        // Moves the loop past the value, which is taken as it stands: "--seed --headless" is a bad
        // seed, not two options.
        const std::string& value = arguments[++index];
        // The branches store what they read even when it is bad; the test after them then drops
        // the options as a whole. A repeated --seed keeps the last value, while repeated taps and
        // screenshots add up.
        bool understood = true;
        if (name == "--seed") {
            unsigned seed = 0;
            const char* end = value.data() + value.size();
            // For an unsigned number from_chars refuses a minus sign and reports a value that is
            // too large.
            const auto [last, failure] = std::from_chars(value.data(), end, seed);
            understood = failure == std::errc() && last == end && !value.empty();
            options.seed = seed;
        } else if (name == "--writable") {
            understood = !value.empty();
            options.writableFolder = value;
        } else if (name == "--seconds") {
            float seconds = 0;
            understood = readSecond(value, seconds);
            options.seconds = seconds;
        } else if (name == "--tap") {
            Tap tap{};
            understood = readTap(value, tap);
            options.taps.push_back(tap);
        } else {
            Screenshot shot;
            understood = readScreenshot(value, shot);
            options.screenshots.push_back(shot);
        }
        if (!understood) {
            error = "bad value for " + name + ": " + value;
            return std::nullopt;
        }
    }
    // Checked after the loop, because --headless may follow --screenshot on the command line.
    if (options.headless && !options.screenshots.empty()) {
        error = "--screenshot needs the window: a headless run draws nothing";
        return std::nullopt;
    }
    return options;
}
