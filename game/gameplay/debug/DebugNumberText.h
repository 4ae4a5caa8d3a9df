#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Reading the numbers typed into the developer fields: text that is not a number in the field's
// range ("NULL", "abc", "-5", "70000" for a score) gives nothing and one log line naming the field,
// and the value it would set stays as it was.
namespace DebugNumberText {

// A whole number 0 to 65535 (the session score).
std::optional<uint16_t> score(const std::string& text);
// A finite decimal number (satiety).
std::optional<float> satiety(const std::string& text);
// The whole part of a decimal number 0 to 2^31 - 1 (the nectar total): "150.7" is 150.
std::optional<unsigned> nectar(const std::string& text);

}  // namespace DebugNumberText
