/*
 * Turns UTF-8 bytes into code points and checks whether bytes are well-formed UTF-8. Decoding is
 * written by hand so that it can recover after an error, while the check hands each sequence to
 * rapidjson and stops at the first bad one. The two functions share no state and can be called in
 * any order.
 */
#include "engine/text/Utf8.h"

#include <rapidjson/encodings.h>
#include <rapidjson/memorystream.h>

namespace ve {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

struct DiscardedBytes {
    void Put(char) {}
};

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string result;
    // A byte yields at most one code point, so this never has to grow.
    result.reserve(text.size());
    size_t index = 0;
    while (index < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[index]);
        size_t length = 0;
        char32_t codePoint = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            result.push_back(lead);
            ++index;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
            minimum = 0x10000;
        } else {
            result.push_back(kReplacement);
            ++index;
            continue;
        }
        // A sequence cut off by the end gives one mark per byte left: E2 82 becomes two U+FFFD, as
        // 82 cannot lead.
        if (index + length > text.size()) {
            result.push_back(kReplacement);
            ++index;
            continue;
        }
        bool wellFormed = true;
        for (size_t offset = 1; offset < length; ++offset) {
            const unsigned char next = static_cast<unsigned char>(text[index + offset]);
            if (!isContinuation(next)) {
                wellFormed = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        if (!wellFormed || codePoint < minimum || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            result.push_back(kReplacement);
            ++index;
            continue;
        }
        result.push_back(codePoint);
        index += length;
    }
    return result;
}

bool isValidUtf8(std::string_view text) {
    rapidjson::MemoryStream stream(text.data(), text.size());
    DiscardedBytes discarded;
    // The loop is bounded by position, so a zero byte inside the text does not end the check.
    while (stream.Tell() < text.size()) {
        if (!rapidjson::UTF8<>::Validate(stream, discarded)) {
            return false;
        }
    }
    return true;
}

}  // namespace ve
