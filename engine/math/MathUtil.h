/*
 * Converts angles and clamps floats, all usable at compile time.
 */
#pragma once

#include <algorithm>
#include <numbers>

namespace ve {

constexpr float degreesToRadians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}
constexpr float radiansToDegrees(float radians) {
    return radians * 180.0f / std::numbers::pi_v<float>;
}
// low must not exceed high, or std::clamp is undefined.
constexpr float clampf(float value, float low, float high) {
    return std::clamp(value, low, high);
}

}  // namespace ve
