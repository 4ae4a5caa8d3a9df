#include "engine/base/ProcessState.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"

namespace ve {
namespace {

struct Entry {
    const char* name;
    ProcessState::Reset reset;
};

std::vector<Entry>& instances() {
    static std::vector<Entry> registered;
    return registered;
}

std::vector<Entry>& stores() {
    static std::vector<Entry> registered;
    return registered;
}

// Slots register under their type's mangled name.
std::string readable(const char* name) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(name);
}

std::vector<std::string> namesOf(const std::vector<Entry>& entries) {
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const Entry& entry : entries) {
        names.push_back(readable(entry.name));
    }
    return names;
}

// Dropping one instance may fill another (a destructor asking for the director): that one is
// dropped in turn. A cycle of such fills would never end, so the drops stop after this many.
constexpr int kMostDrops = 1000;

}  // namespace

void ProcessState::registerReset(const char* name, Reset reset) {
    instances().push_back({name, reset});
}

void ProcessState::registerStore(const char* name, Reset restore) {
    stores().push_back({name, restore});
}

void ProcessState::resetAll() {
    int drops = 0;
    while (!instances().empty()) {
        if (++drops > kMostDrops) {
            Log::error("ProcessState", "Instances keep filling each other while dropped: %zu left",
                       instances().size());
            instances().clear();
            break;
        }
        const Entry last = instances().back();
        instances().pop_back();
        last.reset();
    }
    for (const Entry& store : stores()) {
        store.reset();
    }
}

std::vector<std::string> ProcessState::instanceNames() {
    return namesOf(instances());
}

std::vector<std::string> ProcessState::storeNames() {
    return namesOf(stores());
}

}  // namespace ve
