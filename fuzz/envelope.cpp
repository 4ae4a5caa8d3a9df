// The envelope of the data files: opening any text never crashes; the Base64 decoder agrees with
// Crypto++'s on every text, decoding into a new buffer or over the text itself, and opening in
// place agrees with opening a copy; any JSON text sealed opens to itself and its padding.
#include <cryptopp/base64.h>
#include <cryptopp/filters.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/data/Base64Reader.h"
#include "game/data/Envelope.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto opened = envelope::open(text);

    std::string expected;
    CryptoPP::StringSource source(text, true,
                                  new CryptoPP::Base64Decoder(new CryptoPP::StringSink(expected)));
    if (Base64Reader::decode(text) != expected) {
        std::abort();
    }
    std::string inPlace = text;
    Base64Reader::decodeInPlace(inPlace);
    if (inPlace != expected || envelope::open(std::string(text)) != opened) {
        std::abort();
    }

    if (text.find("End__") == std::string::npos) {
        const auto back = envelope::open(envelope::seal(text));
        if (!back || back->compare(0, text.size(), text) != 0 ||
            back->size() != text.size() + (16 - text.size() % 16)) {
            std::abort();
        }
    }
    (void)opened;
    return 0;
}
