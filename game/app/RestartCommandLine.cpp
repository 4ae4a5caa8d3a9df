/*
 * Works on a copy of the options, so the seed, log level and other settings pass through unchanged
 * while the script is cut down to what is left, then turns the copy back into arguments behind the
 * program name.
 */
#include "game/app/RestartCommandLine.h"

#include <algorithm>

namespace {

// At 10.5 game seconds, a tap due at 12 becomes 1.5 and one due at 8 becomes 0.
float remaining(float second, double gameSeconds) {
    return static_cast<float>(std::max(0.0, static_cast<double>(second) - gameSeconds));
}

template <typename Item>
std::vector<Item> after(const std::vector<Item>& items, size_t done) {
    // A count past the end is cut to the size, giving an empty list instead of an iterator beyond
    // it.
    return {items.begin() + static_cast<std::ptrdiff_t>(std::min(done, items.size())), items.end()};
}

}  // namespace

std::optional<std::vector<std::string>> restartCommandLine(const std::string& program,
                                                           const LaunchOptions& options,
                                                           const RunProgress& progress) {
    if (options.scripted() && options.restarts >= kMaxScriptedRestarts) {
        return std::nullopt;
    }
    LaunchOptions next = options;
    next.taps = after(options.taps, progress.tapsDispatched);
    for (LaunchOptions::Tap& tap : next.taps) {
        tap.second = remaining(tap.second, progress.gameSeconds);
    }
    next.screenshots = after(options.screenshots, progress.screenshotsWritten);
    for (LaunchOptions::Screenshot& shot : next.screenshots) {
        shot.second = remaining(shot.second, progress.gameSeconds);
    }
    if (next.seconds) {
        next.seconds = remaining(*next.seconds, progress.gameSeconds);
    }
    ++next.restarts;
    std::vector<std::string> line{program};
    const std::vector<std::string> arguments = next.arguments();
    line.insert(line.end(), arguments.begin(), arguments.end());
    return line;
}
