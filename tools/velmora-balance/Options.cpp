/*
 * Turns the command line's words into an Options, or into an error text for the first bad one.
 * parseOptions walks the words once, taking a second word for the options that need a value, and
 * hands numbers to positive and levelRange, which judge the whole word. A repeated option
 * overwrites the earlier value.
 */
#include "tools/velmora-balance/Options.h"

#include <charconv>

namespace balance {

namespace {

// from_chars takes no sign or leading space and reports overflow, and stop must reach the end, so
// "12" passes while "+5", "12x", "" and "0" fail.
bool positive(const std::string& text, unsigned& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && value > 0;
}

// "7" gives 7 to 7 and "3-9" gives 3 to 9. "9-3", "3-" and "1-2-3" fail, the last because its
// second half "2-3" is no whole number.
bool levelRange(const std::string& text, unsigned& first, unsigned& last) {
    const size_t dash = text.find('-');
    if (dash == std::string::npos) {
        return positive(text, first) && (last = first, true);
    }
    return positive(text.substr(0, dash), first) && positive(text.substr(dash + 1), last) &&
           first <= last;
}

}  // namespace

const char* usage() {
    return "usage: velmora-balance [--levels A-B] [--seeds N] [--grades new|recommended|both]\n"
           "                       [--economy] [--players N] [--jobs N] [--content DIR]\n"
           "                       [--out DIR] [--check]\n";
}

std::optional<Options> parseOptions(const std::vector<std::string>& arguments, std::string& error) {
    Options options;
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string& name = arguments[index];
        if (name == "--economy") {
            options.economy = true;
            continue;
        }
        if (name == "--check") {
            options.check = true;
            continue;
        }
        const bool takesValue = name == "--levels" || name == "--seeds" || name == "--grades" ||
                                name == "--jobs" || name == "--content" || name == "--out" ||
                                name == "--players";
        if (!takesValue) {
            error = "unknown option '" + name + "'";
            return std::nullopt;
        }
        if (index + 1 >= arguments.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        // The next word is taken whatever it holds, so "--out --check" names a folder and asks for
        // no check.
        const std::string& value = arguments[++index];
        bool ok = true;
        if (name == "--levels") {
            ok = levelRange(value, options.firstLevel, options.lastLevel);
        } else if (name == "--seeds") {
            ok = positive(value, options.seeds);
        } else if (name == "--players") {
            ok = positive(value, options.players);
        } else if (name == "--jobs") {
            ok = positive(value, options.jobs);
        } else if (name == "--grades") {
            ok = value == "new" || value == "recommended" || value == "both";
            // A bad word sets the passes too, but ok is then false and the options are dropped.
            options.newPass = value != "recommended";
            options.recommendedPass = value != "new";
        } else if (name == "--content") {
            options.content = value;
        } else {
            options.out = value;
            ok = !value.empty();
        }
        if (!ok) {
            error = "bad value '" + value + "' for " + name;
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace balance
