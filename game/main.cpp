// The game program (its command line: game/app/LaunchOptions.h).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/base/Log.h"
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

// The decoded pictures are freed as soon as they are uploaded. glibc would otherwise keep
// serving such buffers from its heaps after the first one is freed (its threshold for giving
// memory straight back to the system grows with every big block freed) and keep those pages:
// tens of megabytes held for nothing. A fixed threshold returns every block of 1 MB or more.
void returnBigBlocksToTheSystem() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    returnBigBlocksToTheSystem();
    const std::vector<std::string> commandLine(argv, argv + argc);
    std::string error;
    const auto options = LaunchOptions::parse({commandLine.begin() + 1, commandLine.end()}, error);
    if (!options) {
        std::fprintf(stderr, "velmora: %s\n%s\n", error.c_str(), LaunchOptions::usage());
        return 2;
    }
    if (options->help) {
        std::printf("%s\n", LaunchOptions::usage());
        return 0;
    }
    std::string warning;
    ve::Log::setMinimumLevel(options->chosenLogLevel(std::getenv("VELMORA_LOG_LEVEL"), warning));
    if (!warning.empty()) {
        ve::Log::warning("velmora", "%s", warning.c_str());
    }
    return GameProgram(*options, commandLine, executableFolder(argv[0])).run();
}
