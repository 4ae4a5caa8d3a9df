#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/base/Log.h"

namespace fuzz_support {

// The readers log every refused input: millions of lines would only slow the run.
class DiscardingSink : public ve::LogSink {
public:
    void write(ve::LogLevel, std::string_view, std::string_view) override {}
};

inline void silenceLog() {
    ve::Log::setSink(std::make_shared<DiscardingSink>());
}

// The built content pack (VELMORA_FUZZ_CONTENT, else the debug build's), for the targets that
// need the settings store.
inline std::string contentFolder() {
    const char* given = std::getenv("VELMORA_FUZZ_CONTENT");
    return given != nullptr && *given ? given : VELMORA_DEFAULT_CONTENT;
}

}  // namespace fuzz_support
