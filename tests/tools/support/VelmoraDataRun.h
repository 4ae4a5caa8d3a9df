#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace test_support {

struct ToolRun {
    int status;
    std::string output;  // standard output and standard error together
};

inline const std::string kVelmoraDataTool = std::string(VELMORA_BIN_DIR) + "/velmora-data";

// Runs a shell command line and collects what it prints and how it exits (-1 when it could not be
// started or did not exit by itself).
inline ToolRun runShell(const std::string& command) {
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    ToolRun run{-1, {}};
    if (!pipe) {
        return run;
    }
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.output.append(buffer, read);
    }
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline ToolRun runVelmoraData(const std::string& arguments) {
    return runShell(kVelmoraDataTool + " " + arguments);
}

}  // namespace test_support
