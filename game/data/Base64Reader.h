#pragma once

#include <string>
#include <string_view>

// Standard Base64 as the data files hold it: every character outside the alphabet (line breaks,
// padding, stray bytes) is skipped, and a last group of 2 or 3 characters yields 1 or 2 bytes.
// Table-driven, because opening the settings files at start-up is mostly this decoding.
class Base64Reader {
public:
    static std::string decode(std::string_view text);
    // The same, written over the text itself (the bytes are never longer than the text): a file
    // of megabytes is decoded without a second buffer.
    static void decodeInPlace(std::string& text);
};
