/*
 * Shortens a UTF-8 name by counting lead bytes, so that a cut falls between characters.
 */
#include "game/ui/screens/FriendsLadderName.h"

namespace {

constexpr const char* kEllipsis = "...";

bool isLeadByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

}  // namespace

std::string FriendsLadderName::shorten(const std::string& name) {
    size_t characters = 0;
    size_t keptBytes = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (!isLeadByte(name[i])) {
            continue;
        }
        ++characters;
        if (characters == kKept + 1) {
            // Byte offset where the eleventh character starts, thus the length of the first ten:
            // 20 when each takes two bytes.
            keptBytes = i;
        }
    }
    if (characters == 0) {
        return kEllipsis;
    }
    if (characters <= kLongestShown) {
        return name;
    }
    return name.substr(0, keptBytes) + kEllipsis;
}
