/*
 * Turns typed text into numbers in three stages: decimal parses, inRange adds limits, and the
 * public functions add the field's own rule and the narrowing cast. The first stage that refuses
 * the text logs the reason and returns nothing, and the later stages pass that empty result on
 * without a second log line.
 */
#include "game/gameplay/debug/DebugNumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"

namespace {

constexpr const char* kTag = "Debug";

std::optional<double> decimal(const std::string& text, const char* field) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [last, failure] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so "12abc" parses as 12 and only last
    // != end refuses it. It also accepts "inf" and "nan", which isfinite refuses.
    if (text.empty() || failure != std::errc() || last != end || !std::isfinite(value)) {
        ve::Log::warning(kTag, "The %s field holds \"%s\", not a number: the value stays", field,
                         text.c_str());
        return std::nullopt;
    }
    return value;
}

std::optional<double> inRange(const std::string& text, const char* field, double low, double high) {
    const auto value = decimal(text, field);
    // Both limits are inclusive. The check is made on the double, before the callers' casts,
    // because casting an out-of-range value to a narrower type is undefined.
    if (value && (*value < low || *value > high)) {
        ve::Log::warning(kTag, "The %s field holds %s, outside %.0f to %.0f: the value stays",
                         field, text.c_str(), low, high);
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<uint16_t> DebugNumberText::score(const std::string& text) {
    const auto value = inRange(text, "score", 0, std::numeric_limits<uint16_t>::max());
    if (!value) {
        return std::nullopt;
    }
    // The range is already checked here, so only a fraction can fail: 12.5 differs from its floor
    // 12 and is refused, while "12.0" passes as 12.
    if (*value != std::floor(*value)) {
        ve::Log::warning(kTag, "The score field holds %s, not a whole number: the value stays",
                         text.c_str());
        return std::nullopt;
    }
    return static_cast<uint16_t>(*value);
}

std::optional<float> DebugNumberText::satiety(const std::string& text) {
    const auto value = inRange(text, "satiety", -std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::max());
    return value ? std::optional<float>(static_cast<float>(*value)) : std::nullopt;
}

std::optional<unsigned> DebugNumberText::nectar(const std::string& text) {
    const auto value = inRange(text, "nectar", 0, std::numeric_limits<int32_t>::max());
    return value ? std::optional<unsigned>(static_cast<unsigned>(std::floor(*value)))
                 : std::nullopt;
}
