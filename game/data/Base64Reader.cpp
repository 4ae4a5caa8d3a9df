#include "game/data/Base64Reader.h"

#include <array>
#include <cstdint>

namespace {

constexpr uint8_t kSkipped = 0xff;

constexpr std::array<uint8_t, 256> makeTable() {
    std::array<uint8_t, 256> table{};
    table.fill(kSkipped);
    constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (size_t index = 0; index < alphabet.size(); ++index) {
        table[static_cast<uint8_t>(alphabet[index])] = static_cast<uint8_t>(index);
    }
    return table;
}

constexpr std::array<uint8_t, 256> kSextets = makeTable();

}  // namespace

std::string Base64Reader::decode(std::string_view text) {
    std::string bytes(text.size() / 4 * 3 + 3, '\0');
    char* out = bytes.data();
    const auto* in = reinterpret_cast<const uint8_t*>(text.data());
    const auto* end = in + text.size();

    // Whole groups of four alphabet characters, the common case, take the fast path; a group
    // broken by a skipped character is gathered one character at a time.
    uint32_t bits = 0;
    int sextets = 0;
    while (in != end) {
        if (sextets == 0 && end - in >= 4) {
            const uint32_t a = kSextets[in[0]];
            const uint32_t b = kSextets[in[1]];
            const uint32_t c = kSextets[in[2]];
            const uint32_t d = kSextets[in[3]];
            // A skipped character's entry has the high bits set, a sextet never has.
            if (((a | b | c | d) & 0xc0) == 0) {
                const uint32_t group = a << 18 | b << 12 | c << 6 | d;
                out[0] = static_cast<char>(group >> 16);
                out[1] = static_cast<char>(group >> 8);
                out[2] = static_cast<char>(group);
                out += 3;
                in += 4;
                continue;
            }
        }
        const uint32_t sextet = kSextets[*in++];
        if (sextet == kSkipped) {
            continue;
        }
        bits = bits << 6 | sextet;
        if (++sextets == 4) {
            out[0] = static_cast<char>(bits >> 16);
            out[1] = static_cast<char>(bits >> 8);
            out[2] = static_cast<char>(bits);
            out += 3;
            bits = 0;
            sextets = 0;
        }
    }
    if (sextets >= 2) {
        *out++ = static_cast<char>(bits >> (sextets * 6 - 8));
    }
    if (sextets == 3) {
        *out++ = static_cast<char>(bits >> 2);
    }
    bytes.resize(static_cast<size_t>(out - bytes.data()));
    return bytes;
}
