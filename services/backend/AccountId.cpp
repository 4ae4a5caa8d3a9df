/*
 * Checks the form of ids by length and ASCII characters alone; no lookup is made.
 */
#include "services/backend/AccountId.h"

#include <algorithm>

namespace backend {
namespace {

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

bool isValidAccountId(std::string_view id) {
    // The empty test is needed because all_of is true for an empty range. "ab_1-Z" passes, "a b"
    // does not.
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return isAsciiLetter(c) || isAsciiDigit(c) || c == '_' || c == '-';
    });
}

bool isValidSocialId(std::string_view id) {
    return !id.empty() && id.size() <= 32 && std::all_of(id.begin(), id.end(), isAsciiDigit);
}

}  // namespace backend
