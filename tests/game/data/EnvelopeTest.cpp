/*
 * Checks envelope::seal and envelope::open against fixed texts made with the openssl tool, under a
 * key given explicitly so that the build's own key plays no part. Sealing pads the JSON with
 * spaces, frames it, enciphers it and writes Base64 in lines; opening reverses this but leaves the
 * spaces on. The later tests cover sizes, stray characters in the Base64 text, and input that
 * opening must refuse by returning nullopt instead of throwing.
 */
#include "game/data/Envelope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The key material the shipped files use. The expected texts below were made once with the
// openssl command line over the framed, space- and zero-padded text:
//   openssl enc -aes-128-cbc -K <key> -iv <iv> -nopad | base64 -w 72
const EnvelopeKey kShippedKey{{0x4a, 0x69, 0x34, 0x5b, 0x74, 0x4b, 0x65, 0x77, 0x52, 0x2b, 0x6f,
                               0x42, 0x6d, 0x20, 0x37, 0x7a},
                              {0x6b, 0x65, 0x62, 0x62, 0x68, 0x74, 0x73, 0x75, 0x75, 0x77, 0x7a,
                               0x79, 0x72, 0x63, 0x6c, 0x00}};

// The JSON is given before padding. The file text includes its line breaks and the final newline,
// which take part in the comparison.
struct KnownAnswer {
    std::string json;
    std::string fileText;
};

// Builds a JSON string of exactly totalLength characters, quotes included: 16 gives 14 letters
// between two quotes. The length must lie between 2 and 38, as there are 36 letters to draw on.
std::string quotedLetters(size_t totalLength) {
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJ";
    return std::string(1, '"').append(letters, 0, totalLength - 2).append(1, '"');
}

std::vector<KnownAnswer> knownAnswers() {
    // JSON texts of 16 to 31 characters: every padding length from 16 down to 1.
    const char* byLength[] = {
        "3n53zp4Wx4lNwa+LJtmcWDitsJ0gEhMoSjLXAx0Ct75v2fWI/+WmNkO/CZbBhdel\n",
        "3n53zp4Wx4lNwa+LJtmcWPKd4OFv9f+R11jWMlqpSovnf71Cz0Cr0P5Z0QlcWYah\n",
        "3n53zp4Wx4lNwa+LJtmcWLp3ctDqNJYa4N5DANQ0TMhIrOCy+7alwAGdtaUSQ9Z5\n",
        "3n53zp4Wx4lNwa+LJtmcWBDbE8m821D5XZRoBV9Aac+lrkf4bn6++G90FyxGcNAB\n",
        "3n53zp4Wx4lNwa+LJtmcWKVyB630p1W4+6PmTXwM1xIekd0nolaaum39hKNOSfmL\n",
        "3n53zp4Wx4lNwa+LJtmcWCf1ZA2bzQPfiUAKg6eCWUCMwTWqY7wou5nSILa1eEvy\n",
        "3n53zp4Wx4lNwa+LJtmcWMQmYnsPsykffedTHH1PLsuEe/sYwmugkyqyDMZLWwCk\n",
        "3n53zp4Wx4lNwa+LJtmcWOCLjwsUcNf0lSB1F8rhpvu3CU3zscNqjuBITxP/zG9f\n",
        "3n53zp4Wx4lNwa+LJtmcWEaFk7qcnbY2YIR5/NlI2Agb43GmS3psvDnhBHRu9qE+\n",
        "3n53zp4Wx4lNwa+LJtmcWLXcLd2Q4BXMn+McIkMcNYgaCJujXO1jnvPoc0D3e/UK\n",
        "3n53zp4Wx4lNwa+LJtmcWEnhy736c9dmaCtHJKfN6xFd2KS2OdZWosClDIiBr234\n",
        "3n53zp4Wx4lNwa+LJtmcWEnhy736c9dmaCtHJKfN6xEAOWp7ucI7JpcFL1FOB0jF\n",
        "3n53zp4Wx4lNwa+LJtmcWEnhy736c9dmaCtHJKfN6xGl5Q7j0FYn0IIHpAm/RPCS\n",
        "3n53zp4Wx4lNwa+LJtmcWEnhy736c9dmaCtHJKfN6xEah5kVTjyg7sNq9In+0yXp\n",
        "3n53zp4Wx4lNwa+LJtmcWEnhy736c9dmaCtHJKfN6xE7TATMcF3k0dh1EfMPdTuB\n",
        "3n53zp4Wx4lNwa+LJtmcWEnhy736c9dmaCtHJKfN6xEqrpQSW+UTKc88JvFRuBiK\n",
    };
    std::vector<KnownAnswer> answers;
    // The position in the table decides the length, so the entries must stay in order. Entry 0 is
    // 16 characters and gets 16 spaces; entry 15 is 31 and gets 1. Each pads to 32, which makes 44
    // bytes once framed, 48 enciphered and 64 Base64 characters.
    for (size_t i = 0; i < std::size(byLength); ++i) {
        answers.push_back({quotedLetters(16 + i), byLength[i]});
    }
    // The shortest case: 2 characters and 14 spaces, 28 bytes framed, 32 enciphered, 44 Base64
    // characters.
    answers.push_back({"[]", "EQmIY/vEamNFEupXcWIi74RHgAn4kE6sKmlyhV1eOjc=\n"});
    // 29 characters: 3 spaces, 44 framed bytes, 48 enciphered, 64 Base64 characters on one line.
    answers.push_back({R"({"Language": "en", "Ver": 12})",
                       "7041tcO2nB4w27erKH6iQaLOt3TqkrYCswu2cgARXzoZgx8JL03NNXdH8od580j4\n"});
    // 124 characters: Base64 broken into lines of 72.
    answers.push_back(
        {"{\n    \"Language\": \"en\",\n    \"Levels\": [\n        1,\n        2.5,\n"
         "        -3\n    ],\n    \"Name\": \"Velmora\",\n    \"Sound\": true\n}",
         "UsSOvT4hvFOTc0Z3CNWBfjum/N7Hr6AQM0x84thriyCri1sP5GQ2vXPZXoKt6HUKLRfSxIuy\n"
         "lndDLuznK5vGoXefDuk16D8mrfv5Ih4/1Rgj0IqE6AU2K9lcP/t6CJdm76HwpU408HrkjjNR\n"
         "p88P53NMQZaBreVBMUuJEkUpCERUcFPo1LsSgeRj+xBx3gc/\n"});
    return answers;
}

// The padding is 1 to 16 spaces, never none: a text that already fills its blocks gets a whole
// extra block, so 32 characters become 48. JSON allows trailing whitespace, so a parser can read
// the padded text as it is.
std::string withPadding(const std::string& json) {
    return json + std::string(16 - json.size() % 16, ' ');
}

TEST(EnvelopeTest, SealsAndOpensLikeTheOpensslCommandLine) {
    for (const KnownAnswer& answer : knownAnswers()) {
        SCOPED_TRACE(answer.json);
        EXPECT_EQ(envelope::seal(answer.json, kShippedKey), answer.fileText);
        EXPECT_EQ(envelope::open(answer.fileText, kShippedKey), withPadding(answer.json));
        // Passes a temporary, so an overload that reuses its argument's buffer would be chosen
        // here; the result must be the same.
        EXPECT_EQ(envelope::open(std::string(answer.fileText), kShippedKey),
                  withPadding(answer.json));
    }
}

TEST(EnvelopeTest, TheWorkedSizesHold) {
    EXPECT_EQ(envelope::seal(std::string(29, ' '), kShippedKey).size(), 64u + 1u);
    // 32 characters, already a whole number of blocks, so 16 spaces are added.
    const std::string sixteen = quotedLetters(32);
    EXPECT_EQ(envelope::open(envelope::seal(sixteen, kShippedKey), kShippedKey),
              sixteen + std::string(16, ' '));
}

TEST(EnvelopeTest, OpeningSkipsCharactersOutsideTheAlphabet) {
    // The known text for "[]" with line breaks, a space and an extra newline put into it. Files
    // whose line ends were changed must still open.
    const std::string text = "EQmIY/vEamNF\r\nEupXcWIi7 4RHgAn4kE6sKmlyhV1eOjc=\n\n";
    EXPECT_EQ(envelope::open(text, kShippedKey), "[]" + std::string(14, ' '));
}

// Each row stops at a different stage: no bytes at all, a byte count that is not a multiple of 16,
// or deciphered text that lacks a marker. The last row's 24 Base64 characters hold just one
// 16-byte block.
TEST(EnvelopeTest, OpeningFailsWithoutThrowing) {
    const struct {
        const char* what;
        std::string fileText;
    } failures[] = {
        {"empty", ""},
        {"not Base64", "!!!! ???? ****\n"},
        {"not a whole number of blocks", "5xA2fW19eGVZMdNxJr3qQpXgSs8=\n"},
        {"no markers", "QsfmFnpGK0VP+ssybLnEDGsyDCtjZNLCLXbpFBe0jtM=\n"},
        {"no end marker", "EQmIY/vEamNFEupXcWIi7w==\n"},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.what);
        EXPECT_EQ(envelope::open(failure.fileText, kShippedKey), std::nullopt);
        EXPECT_EQ(envelope::open(std::string(failure.fileText), kShippedKey), std::nullopt);
    }
}

TEST(EnvelopeTest, AnotherKeyYieldsNoiseWithoutMarkers) {
    EnvelopeKey otherKey = kShippedKey;
    // Flipping one bit guarantees a different key whatever the byte holds, while the
    // initialisation vector stays the same.
    otherKey.key[0] ^= 1;
    const std::string text = envelope::seal(R"({"Language": "en"})", otherKey);
    EXPECT_EQ(envelope::open(text, kShippedKey), std::nullopt);
}

}  // namespace
