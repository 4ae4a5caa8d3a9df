#pragma once

#include <array>
#include <cstdint>

// The AES-128 key and CBC initialisation vector of the data files' envelope.
struct EnvelopeKey {
    std::array<uint8_t, 16> key{};
    std::array<uint8_t, 16> iv{};

    // The key material the build was configured with (never logged).
    static const EnvelopeKey& fromBuild();

    bool operator==(const EnvelopeKey&) const = default;
};
