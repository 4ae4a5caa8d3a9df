#pragma once

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "tests/support/GameplayStore.h"

namespace bench {

// The content pack the build writes beside the benchmark program.
inline std::string contentBesideProgram() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content").string() +
           "/";
}

// The gameplay's settings store on that pack, loaded once per process, with only errors logged.
inline void loadGameplayContentOnce() {
    static bool loaded = false;
    if (loaded) {
        return;
    }
    loaded = true;
    ve::Log::setMinimumLevel(ve::LogLevel::Error);
    test_support::loadGameplayStore(contentBesideProgram());
}

}  // namespace bench
