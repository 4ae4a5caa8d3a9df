#pragma once

#include <string>
#include <vector>

namespace ve {

// Everything process-wide that a test must find fresh: the instances behind getInstance() and the
// stores of static state (caches, settings, installed seams). An instance registers its reset when
// its slot is first filled; a store registers once, at start-up. resetAll() drops the instances in
// reverse order of first fill (later ones may lean on earlier ones), then puts every store back to
// its defaults. The game itself never calls it: tests begin each case with it.
class ProcessState {
public:
    using Reset = void (*)();

    // An instance just filled: `reset` drops it. Each fill since the last resetAll registers once.
    static void registerReset(const char* name, Reset reset);
    // A store: `restore` puts its defaults back, after every instance is dropped.
    static void registerStore(const char* name, Reset restore);

    static void resetAll();

    // The instances now registered, in order of first fill, and the stores.
    static std::vector<std::string> instanceNames();
    static std::vector<std::string> storeNames();
};

// Registers a store at start-up: `const ve::ProcessStore registered{"Cache", &Cache::reset};` at
// namespace scope in the store's own source file.
struct ProcessStore {
    ProcessStore(const char* name, ProcessState::Reset restore) {
        ProcessState::registerStore(name, restore);
    }
};

}  // namespace ve
