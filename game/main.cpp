// The game program: velmora [--headless] [--seed N] [--writable DIR] [--seconds S] [--tap S:X,Y]...
// [--screenshot S:FILE.png]... (see game/app/LaunchOptions.h).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/app/GameProgram.h"
#include "game/app/LaunchOptions.h"

namespace {

std::string executableFolder(const char* argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", error);
    if (!error) {
        return self.parent_path().string();
    }
    return std::filesystem::absolute(argv0, error).parent_path().string();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> commandLine(argv, argv + argc);
    std::string error;
    const auto options = LaunchOptions::parse({commandLine.begin() + 1, commandLine.end()}, error);
    if (!options) {
        std::fprintf(stderr, "velmora: %s\n%s\n", error.c_str(), LaunchOptions::usage());
        return 2;
    }
    return GameProgram(*options, commandLine, executableFolder(argv[0])).run();
}
