/*
 * Replaces the running process with the check program and hands the arguments on, so on success
 * runCheck does not return and the caller sees the check's own exit status.
 */
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "tools/velmora-data/Commands.h"

namespace {

constexpr const char* kCheckProgram = "velmora-data-check";

// The check program is built beside this one.
std::filesystem::path checkProgram() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // The bare name used when the link cannot be read has no slash, so execvp looks it up in PATH.
    return error ? std::filesystem::path(kCheckProgram) : self.parent_path() / kCheckProgram;
}

}  // namespace

int runCheck(const Arguments& arguments) {
    const std::string program = checkProgram().string();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    // A successful exec discards unwritten stdio buffers, so pending output goes out first.
    std::fflush(stdout);
    ::execvp(program.c_str(), argv.data());
    std::fprintf(stderr, "velmora-data: cannot start %s: %s\n", program.c_str(),
                 std::strerror(errno));
    return 1;
}
