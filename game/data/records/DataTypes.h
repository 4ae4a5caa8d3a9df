#pragma once

#include <cstdint>

#include "game/data/JsonReader.h"

// Plain values of the settings records: points, intervals and colours as the files give them.

struct DataPoint {
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const DataPoint&) const = default;
};

struct DataColor4F {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
    bool operator==(const DataColor4F&) const = default;
};

struct DataColor3B {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const DataColor3B&) const = default;
};

// Two floats, the minimum and the maximum of a range.
struct Interval {
    float min = 0.0f;
    float max = 0.0f;
    bool operator==(const Interval&) const = default;
};

namespace json {

// The value itself when it is an array (an object), else a shared empty one: for range loops.
inline const Value& asArray(const Value& value) {
    return value.IsArray() ? value : emptyArray();
}
inline const Value& asObject(const Value& value) {
    return value.IsObject() ? value : emptyObject();
}

// Elements 0 and 1 of an array of numbers; missing elements read as 0.
inline DataPoint asPoint(const Value& array) {
    return {asFloat(at(array, 0)), asFloat(at(array, 1))};
}
inline DataColor4F asColor4F(const Value& array) {
    return {asFloat(at(array, 0)), asFloat(at(array, 1)), asFloat(at(array, 2)),
            asFloat(at(array, 3))};
}

}  // namespace json
