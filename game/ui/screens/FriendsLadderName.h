#pragma once

#include <string>

// A friend's name on a ladder card: a name of more than 13 characters shows its first 10 and
// "..."; a name without characters shows "...". Characters are UTF-8 characters, never split.
class FriendsLadderName {
public:
    static constexpr size_t kLongestShown = 13;
    static constexpr size_t kKept = 10;

    static std::string shorten(const std::string& name);
};
