#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/data/EnvelopeKey.h"

// The envelope of every data file: "__Start" + JSON + space padding + "End__", enciphered with
// AES-128-CBC (zero padding) and written as Base64 in lines of 72 characters.
namespace envelope {

// The file text holding `json`.
std::string seal(std::string_view json, const EnvelopeKey& key = EnvelopeKey::fromBuild());

// The JSON text between the markers (the space padding included), or nothing when the text is
// empty, not Base64, not a whole number of cipher blocks or lacks a marker. Never throws.
std::optional<std::string> open(std::string_view fileText,
                                const EnvelopeKey& key = EnvelopeKey::fromBuild());
// The same, opened within the file text's own storage: no second buffer for a file of megabytes.
std::optional<std::string> open(std::string&& fileText,
                                const EnvelopeKey& key = EnvelopeKey::fromBuild());

}  // namespace envelope
