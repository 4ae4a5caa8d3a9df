/*
 * Keeps one program-wide function for the question: set replaces it, reset empties it, and ask
 * does nothing while it is empty.
 */
#include "game/player/AccountSwitchPrompt.h"

#include <utility>

namespace {

AccountSwitchPrompt::Ask& wired() {
    static AccountSwitchPrompt::Ask ask;
    return ask;
}

}  // namespace

void AccountSwitchPrompt::set(Ask ask) {
    wired() = std::move(ask);
}

void AccountSwitchPrompt::reset() {
    wired() = nullptr;
}

void AccountSwitchPrompt::ask(const std::string& displayName) {
    if (wired()) {
        wired()(displayName);
    }
}
