/*
 * Checks the Base64 decoder against fixed examples and then against Crypto++ on random text. Both
 * tests run the copying and the in-place form, which must give the same bytes.
 */
#include "game/data/Base64Reader.h"

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The text decoded over itself: its own bytes are overwritten as the groups are read.
std::string decodedInPlace(std::string text) {
    // Four characters yield at most three bytes, so writing need not overtake reading.
    Base64Reader::decodeInPlace(text);
    return text;
}

std::string decodedByCryptopp(const std::string& text) {
    std::string decoded;
    CryptoPP::StringSource source(text, true,
                                  new CryptoPP::Base64Decoder(new CryptoPP::StringSink(decoded)));
    return decoded;
}

TEST(Base64ReaderTest, DecodesGroupsLastGroupsAndSkipsOtherCharacters) {
    const struct {
        const char* text;
        // A std::string, because the decoded bytes may be zeros, as for "AAAA".
        std::string bytes;
    } cases[] = {
        {"", ""},
        {"TWFu", "Man"},
        {"TWE=", "Ma"},
        {"TQ==", "M"},
        {"TWE", "Ma"},
        {"TQ", "M"},
        {"T", ""},
        {"TW\nFu\r\n", "Man"},
        {"T W F u TWFu", "ManMan"},
        {"TWFu=TWFu", "ManMan"},
        {"!!!!", ""},
        {"AAAA", std::string(3, '\0')},
        {"////", "\xff\xff\xff"},
    };
    // An unpadded end still counts: "TQ" carries 12 bits, enough for the one byte "M", but "T" has
    // only 6 and yields nothing.
    for (const auto& example : cases) {
        SCOPED_TRACE(example.text);
        EXPECT_EQ(Base64Reader::decode(example.text), example.bytes);
        EXPECT_EQ(decodedInPlace(example.text), example.bytes);
    }
}

TEST(Base64ReaderTest, AgreesWithCryptoppOnMixedText) {
    // The fixed seed repeats the same texts on every run.
    std::mt19937 random(19);
    const std::string characters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=\n\r \t!\x80\xff";
    // Lengths run from 0 to 299, and '=' can fall anywhere in the text.
    for (int round = 0; round < 500; ++round) {
        std::string text(random() % 300, ' ');
        for (char& c : text) {
            c = characters[random() % characters.size()];
        }
        SCOPED_TRACE(text);
        EXPECT_EQ(Base64Reader::decode(text), decodedByCryptopp(text));
        EXPECT_EQ(decodedInPlace(text), decodedByCryptopp(text));
    }
}

}  // namespace
