/*
 * Turns two hexadecimal strings from the build into the key and initialisation vector, checks
 * their lengths while compiling, and hands out one shared, constant pair.
 */
#include "game/data/EnvelopeKey.h"

#include <string_view>

// Both are given by the build as 32 hexadecimal digits (see game/CMakeLists.txt).
#ifndef VELMORA_ENVELOPE_KEY_HEX
#error "VELMORA_ENVELOPE_KEY_HEX must be defined by the build"
#endif
#ifndef VELMORA_ENVELOPE_IV_HEX
#error "VELMORA_ENVELOPE_IV_HEX must be defined by the build"
#endif

namespace {

// Expects a hexadecimal digit in either case: 'c' and 'C' both give 2 + 10 = 12.
constexpr uint8_t hexDigit(char digit) {
    if (digit >= '0' && digit <= '9') {
        return static_cast<uint8_t>(digit - '0');
    }
    if (digit >= 'a' && digit <= 'f') {
        return static_cast<uint8_t>(digit - 'a' + 10);
    }
    return static_cast<uint8_t>(digit - 'A' + 10);
}

constexpr std::array<uint8_t, 16> fromHex(std::string_view hex) {
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i) {
        // The first digit of a pair is the high half: "3f" gives 3 * 16 + 15 = 63.
        bytes[i] = static_cast<uint8_t>(hexDigit(hex[2 * i]) << 4 | hexDigit(hex[2 * i + 1]));
    }
    return bytes;
}

// fromHex reads 32 characters without checking the length itself, so it relies on these two
// checks.
static_assert(std::string_view(VELMORA_ENVELOPE_KEY_HEX).size() == 32);
static_assert(std::string_view(VELMORA_ENVELOPE_IV_HEX).size() == 32);

}  // namespace

const EnvelopeKey& EnvelopeKey::fromBuild() {
    // Built once, on the first call; the reference stays valid until the program ends.
    static const EnvelopeKey buildKey{fromHex(VELMORA_ENVELOPE_KEY_HEX),
                                      fromHex(VELMORA_ENVELOPE_IV_HEX)};
    return buildKey;
}
