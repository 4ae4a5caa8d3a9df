#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "game/app/LaunchOptions.h"

// How far a run has got when the game asks to restart (a change of language does).
struct RunProgress {
    // Game seconds since the root scene came up.
    double gameSeconds = 0;
    // The first taps and screenshots of the options already done (the tap that restarted counts).
    size_t tapsDispatched = 0;
    size_t screenshotsWritten = 0;
};

// A scripted run restarts at most this many times; the next restart is refused and the run goes on.
inline constexpr unsigned kMaxScriptedRestarts = 20;

// The command line that carries the run forward into the relaunched program: what is done is
// dropped, the remaining times and --seconds move back by the game seconds run (a time already
// due becomes 0), and --restarts counts one more. Nothing when a scripted run has used up its
// restarts.
std::optional<std::vector<std::string>> restartCommandLine(const std::string& program,
                                                           const LaunchOptions& options,
                                                           const RunProgress& progress);
