/*
 * Translates between command-line words and launch options in both directions. parse stops at the
 * first bad word with an error text, and arguments writes the options back in a form that parse
 * accepts, so a run can be described to a new process. Numbers go through from_chars and to_chars,
 * which ignore the locale and keep a float's exact value over the round trip. The log level alone
 * can also come from an environment variable, which ranks below the option.
 */
#include "game/app/LaunchOptions.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace {

bool readFloat(const std::string& text, float& value) {
    const char* end = text.data() + text.size();
    const auto [last, failure] = std::from_chars(text.data(), end, value);
    // The whole text must be used up, so "1.5s" is refused. from_chars also accepts "inf" and
    // "nan", which isfinite turns away.
    return failure == std::errc() && last == end && std::isfinite(value);
}

bool readUnsigned(const std::string& text, unsigned& value) {
    const char* end = text.data() + text.size();
    const auto [last, failure] = std::from_chars(text.data(), end, value);
    // A minus sign is no part of an unsigned number for from_chars, so "-1" fails instead of
    // wrapping round. A number too large for the type fails as well.
    return failure == std::errc() && last == end && !text.empty();
}

bool readSecond(const std::string& text, float& value) {
    return readFloat(text, value) && value >= 0;
}

// "S:X,Y"
bool readTap(const std::string& text, LaunchOptions::Tap& tap) {
    const size_t colon = text.find(':');
    // The search starts at the colon, so the comma found lies after it and the length below cannot
    // wrap. In "1.5:100,160" the colon is at 3 and the comma at 7: the parts are "1.5", then 7 - 3
    // - 1 = 3 characters "100", then "160".
    const size_t comma = text.find(',', colon == std::string::npos ? 0 : colon);
    return colon != std::string::npos && comma != std::string::npos &&
           readSecond(text.substr(0, colon), tap.second) &&
           readFloat(text.substr(colon + 1, comma - colon - 1), tap.x) &&
           readFloat(text.substr(comma + 1), tap.y);
}

// "S:FILE.png"
bool readScreenshot(const std::string& text, LaunchOptions::Screenshot& shot) {
    // Only the first colon splits, so a file name may hold more of them: "2:a:b.png" means a:b.png
    // at 2 s.
    const size_t colon = text.find(':');
    if (colon == std::string::npos || !readSecond(text.substr(0, colon), shot.second)) {
        return false;
    }
    shot.file = text.substr(colon + 1);
    // The size test comes first and keeps the subtraction from wrapping; it also refuses a bare
    // ".png". The ending is case-sensitive.
    return shot.file.size() > 4 && shot.file.compare(shot.file.size() - 4, 4, ".png") == 0;
}

// Used both to read a level and to write it back, so the two directions agree on the words.
constexpr std::pair<const char*, ve::LogLevel> kLogLevels[] = {{"debug", ve::LogLevel::Debug},
                                                               {"info", ve::LogLevel::Info},
                                                               {"warn", ve::LogLevel::Warning},
                                                               {"error", ve::LogLevel::Error}};

// The shortest text that reads back as the same float.
std::string floatText(float value) {
    char text[32];
    const auto [end, failure] = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero, so the string is built from the range up to end.
    return failure == std::errc() ? std::string(text, end) : std::string("0");
}

}  // namespace

const char* LaunchOptions::usage() {
    return "usage: velmora [--help] [--headless] [--seed N] [--writable DIR] [--seconds S] [--tap "
           "S:X,Y]... "
           "[--screenshot S:FILE.png]... [--log-level debug|info|warn|error] [--restarts N]";
}

std::optional<ve::LogLevel> LaunchOptions::readLogLevel(const std::string& word) {
    for (const auto& [name, level] : kLogLevels) {
        if (word == name) {
            return level;
        }
    }
    return std::nullopt;
}

ve::LogLevel LaunchOptions::chosenLogLevel(const char* variable, std::string& warning) const {
    // The option wins over the variable, and an unset or empty variable gives Warning without a
    // message. The warning text is written only for a word that is not a level.
    if (logLevel) {
        return *logLevel;
    }
    if (variable == nullptr || *variable == '\0') {
        return ve::LogLevel::Warning;
    }
    if (const auto level = readLogLevel(variable)) {
        return *level;
    }
    warning = std::string("VELMORA_LOG_LEVEL=") + variable +
              " is not debug, info, warn or error: warnings and errors show";
    return ve::LogLevel::Warning;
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
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        // Unknown names are refused before a value is looked for, and the last branch below can
        // take what remains to be --screenshot.
        if (name != "--seed" && name != "--writable" && name != "--seconds" && name != "--tap" &&
            name != "--screenshot" && name != "--restarts" && name != "--log-level") {
            error = "unknown option " + name;
            return std::nullopt;
        }
        if (index + 1 >= arguments.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        // The next word is the value whatever it looks like, and stepping the index keeps it from
        // being read as an option. A repeated --seed or --seconds replaces the earlier one, while
        // --tap and --screenshot add to their lists.
        const std::string& value = arguments[++index];
        bool understood = true;
        if (name == "--seed") {
            unsigned seed = 0;
            understood = readUnsigned(value, seed);
            // Stored even when unreadable: the check after the branches then drops the whole
            // options object.
            options.seed = seed;
        } else if (name == "--log-level") {
            options.logLevel = readLogLevel(value);
            understood = options.logLevel.has_value();
        } else if (name == "--restarts") {
            understood = readUnsigned(value, options.restarts);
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
    // Tested after the loop, so the order of the two options does not matter.
    if (options.headless && !options.screenshots.empty()) {
        error = "--screenshot needs the window: a headless run draws nothing";
        return std::nullopt;
    }
    return options;
}

// The program name is not included, and neither is help. Unset values and a restart count of 0 are
// left out, as parse gives the same defaults.
std::vector<std::string> LaunchOptions::arguments() const {
    std::vector<std::string> line;
    if (headless) {
        line.emplace_back("--headless");
    }
    if (seed) {
        line.insert(line.end(), {"--seed", std::to_string(*seed)});
    }
    if (!writableFolder.empty()) {
        line.insert(line.end(), {"--writable", writableFolder});
    }
    if (seconds) {
        line.insert(line.end(), {"--seconds", floatText(*seconds)});
    }
    for (const Tap& tap : taps) {
        line.insert(line.end(), {"--tap", floatText(tap.second) + ":" + floatText(tap.x) + "," +
                                              floatText(tap.y)});
    }
    for (const Screenshot& shot : screenshots) {
        line.insert(line.end(), {"--screenshot", floatText(shot.second) + ":" + shot.file});
    }
    if (logLevel) {
        for (const auto& [name, level] : kLogLevels) {
            if (level == *logLevel) {
                line.insert(line.end(), {"--log-level", name});
            }
        }
    }
    if (restarts > 0) {
        line.insert(line.end(), {"--restarts", std::to_string(restarts)});
    }
    return line;
}

bool LaunchOptions::scripted() const {
    // A seed, a folder or a log level alone does not make a run scripted.
    return headless || seconds.has_value() || !taps.empty() || !screenshots.empty();
}
