#include "game/data/Base64Reader.h"

#include <array>
#include <cstdint>

namespace {

// Bit 24 marks a character outside the alphabet: no sextet, placed anywhere, reaches it.
constexpr uint32_t kSkipped = 1u << 24;

// For each place in a group of four, every character's sextet already shifted to its place, so
// a whole group is four lookups joined by OR.
using PlacedSextets = std::array<std::array<uint32_t, 256>, 4>;

constexpr PlacedSextets makeTables() {
    PlacedSextets tables{};
    constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (size_t place = 0; place < tables.size(); ++place) {
        tables[place].fill(kSkipped);
        for (size_t index = 0; index < alphabet.size(); ++index) {
            tables[place][static_cast<uint8_t>(alphabet[index])] = static_cast<uint32_t>(index)
                                                                   << (18 - 6 * place);
        }
    }
    return tables;
}

constexpr PlacedSextets kPlaced = makeTables();
// The sextets themselves.
constexpr const std::array<uint32_t, 256>& kSextets = kPlaced[3];

// Writes the bytes from `out` on and returns their end. `out` may be the text itself: every group
// is written only after its characters were read, and never reaches beyond them.
char* decodeInto(std::string_view text, char* out) {
    const auto* in = reinterpret_cast<const uint8_t*>(text.data());
    const auto* end = in + text.size();
    // Whole groups of four alphabet characters, the common case, take the fast path; a group
    // broken by a skipped character is gathered one character at a time.
    uint32_t bits = 0;
    int sextets = 0;
    while (in != end) {
        if (sextets == 0 && end - in >= 4) {
            const uint32_t group =
                kPlaced[0][in[0]] | kPlaced[1][in[1]] | kPlaced[2][in[2]] | kPlaced[3][in[3]];
            if ((group & kSkipped) == 0) {
                out[0] = static_cast<char>(group >> 16);
                out[1] = static_cast<char>(group >> 8);
                out[2] = static_cast<char>(group);
                out += 3;
                in += 4;
                continue;
            }
        }
        const uint32_t sextet = kSextets[*in++];
        if ((sextet & kSkipped) != 0) {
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
    return out;
}

}  // namespace

std::string Base64Reader::decode(std::string_view text) {
    std::string bytes(text.size() / 4 * 3 + 3, '\0');
    bytes.resize(static_cast<size_t>(decodeInto(text, bytes.data()) - bytes.data()));
    return bytes;
}

void Base64Reader::decodeInPlace(std::string& text) {
    text.resize(static_cast<size_t>(decodeInto(text, text.data()) - text.data()));
}
