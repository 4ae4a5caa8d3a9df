#pragma once

#include <functional>
#include <string>

// How a social login asks the player to play as the account it found: the app wires the pop-up
// stack's confirmation. Unwired, nothing is asked and the login waits for a confirmation that
// may still come as an event.
class AccountSwitchPrompt {
public:
    using Ask = std::function<void(const std::string& displayName)>;

    static void set(Ask ask);
    // Back to unwired.
    static void reset();
    static void ask(const std::string& displayName);
};
