/*
 * Packs JSON text into the enciphered Base64 form of the data files and unpacks it again. seal
 * adds markers and padding, enciphers and encodes; both forms of open decode the Base64 and then
 * share openDecoded, which deciphers and cuts out the text between the markers.
 */
#include "game/data/Envelope.h"

#include <cryptopp/aes.h>
#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>

#include "game/data/Base64Reader.h"

namespace envelope {
namespace {

constexpr std::string_view kStartMarker = "__Start";
constexpr std::string_view kEndMarker = "End__";
constexpr size_t kBlockSize = CryptoPP::AES::BLOCKSIZE;
constexpr int kBase64LineLength = 72;

// Deciphered, and the markers cut off, in place: a settings file of megabytes costs no further
// copies.
std::optional<std::string> openDecoded(std::string plain, const EnvelopeKey& key) {
    try {
        // CBC works on whole blocks of 16 bytes, so any other length is turned away before
        // deciphering.
        if (plain.empty() || plain.size() % kBlockSize != 0) {
            return std::nullopt;
        }
        CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption decryption;
        decryption.SetKeyWithIV(key.key.data(), key.key.size(), key.iv.data(), key.iv.size());
        auto* bytes = reinterpret_cast<CryptoPP::byte*>(plain.data());
        decryption.ProcessData(bytes, bytes, plain.size());

        // The first start marker and the last end marker are taken, so the JSON itself may contain
        // "End__".
        const size_t start = plain.find(kStartMarker);
        const size_t end = plain.rfind(kEndMarker);
        if (start == std::string::npos || end == std::string::npos ||
            end < start + kStartMarker.size()) {
            return std::nullopt;
        }
        // The tail goes first: erasing the front would shift the text and make end point to the
        // wrong place.
        plain.erase(end);
        plain.erase(0, start + kStartMarker.size());
        return plain;
    } catch (const CryptoPP::Exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::string seal(std::string_view json, const EnvelopeKey& key) {
    std::string plain;
    // Between 1 and 16 spaces: 20 bytes of JSON get 12, and 32 bytes get a full 16. With the 12
    // marker characters the text then ends 4 bytes short of a block, and the cipher filter fills
    // these with zeros, which open cuts off behind the end marker.
    const size_t padding = kBlockSize - json.size() % kBlockSize;
    plain.reserve(kStartMarker.size() + json.size() + padding + kEndMarker.size());
    plain.append(kStartMarker).append(json).append(padding, ' ').append(kEndMarker);

    CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption encryption;
    encryption.SetKeyWithIV(key.key.data(), key.key.size(), key.iv.data(), key.iv.size());
    std::string text;
    // Passing true pumps all the input through within the constructor, so text is complete after
    // this statement. Each filter owns and deletes the one attached to it, hence the bare new.
    CryptoPP::StringSource source(
        plain, true,
        new CryptoPP::StreamTransformationFilter(
            encryption,
            new CryptoPP::Base64Encoder(new CryptoPP::StringSink(text), true, kBase64LineLength),
            CryptoPP::StreamTransformationFilter::ZEROS_PADDING));
    return text;
}

std::optional<std::string> open(std::string_view fileText, const EnvelopeKey& key) {
    return openDecoded(Base64Reader::decode(fileText), key);
}

std::optional<std::string> open(std::string&& fileText, const EnvelopeKey& key) {
    std::string bytes = std::move(fileText);
    Base64Reader::decodeInPlace(bytes);
    return openDecoded(std::move(bytes), key);
}

}  // namespace envelope
