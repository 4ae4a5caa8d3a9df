#pragma once

#include <string>
#include <string_view>

namespace ve {

// The code points of a UTF-8 text. A malformed sequence becomes U+FFFD and decoding goes on with
// the next byte, so bad text shows a replacement mark instead of being cut short.
std::u32string decodeUtf8(std::string_view text);
// True when every byte belongs to a well-formed UTF-8 sequence (no overlong form, no surrogate).
bool isValidUtf8(std::string_view text);

}  // namespace ve
