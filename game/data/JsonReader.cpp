/*
 * Reads members of a JSON document without asserting, giving a fallback for what is missing or of
 * the wrong type. The get* functions look a member up through member(), which logs a value they
 * cannot use, and then convert it with the matching as* function, which applies the fallback.
 * Reports are made only while reportedFile holds a name, between beginFileReport and endFileReport
 * on the same thread. References returned for missing arrays, objects and elements point to shared
 * constants, so lookups can be chained without null checks.
 */
#include "game/data/JsonReader.h"

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "engine/base/Log.h"

namespace json {
namespace {

// Yields nothing when the number does not fit. For int, 2147483648 is refused; for unsigned, -1 is
// refused.
template <typename Integer>
std::optional<Integer> readInteger(const Value& value) {
    if (value.IsInt64()) {
        const int64_t number = value.GetInt64();
        if (number < static_cast<int64_t>(std::numeric_limits<Integer>::min()) ||
            number > static_cast<int64_t>(std::numeric_limits<Integer>::max())) {
            return std::nullopt;
        }
        return static_cast<Integer>(number);
    }
    // Reached only by numbers above the int64 maximum, since smaller ones have already answered to
    // IsInt64.
    if (value.IsUint64()) {
        const uint64_t number = value.GetUint64();
        if (number > static_cast<uint64_t>(std::numeric_limits<Integer>::max())) {
            return std::nullopt;
        }
        return static_cast<Integer>(number);
    }
    if (value.IsDouble()) {
        // Fractions are cut toward zero, so 3.9 reads as 3 and -3.9 as -3. A number written 1e3 is
        // also held as a double, and reads as 1000.
        const double number = std::trunc(value.GetDouble());
        // The largest 64-bit values round up to 2^63 or 2^64 as doubles: the bound is exclusive.
        const double pastMax = static_cast<double>(std::numeric_limits<Integer>::max()) + 1.0;
        // The range must be checked before the cast, because converting a double that does not fit
        // an integer is undefined behaviour.
        if (!std::isfinite(number) ||
            number < static_cast<double>(std::numeric_limits<Integer>::min()) ||
            number >= pastMax) {
            return std::nullopt;
        }
        return static_cast<Integer>(number);
    }
    return std::nullopt;
}

template <typename Integer>
Integer toInteger(const Value& value, Integer fallback) {
    return readInteger<Integer>(value).value_or(fallback);
}

// Empty means that nothing is reported. Being per thread, it lets threads read different files
// without mixing up the names.
thread_local std::string reportedFile;

// One listener serves the whole program, unlike reportedFile, so it is called on whichever thread
// is reading.
WrongLeafListener& wrongLeafListener() {
    static WrongLeafListener listener;
    return listener;
}

// The member of `object`, reported when it is there but `readable` refuses it.
template <typename Readable>
const Value* member(const Value& object, const char* key, const char* expected, Readable readable) {
    const Value* value = find(object, key);
    // An absent member is not reported, but a JSON null is: it exists and fails the type check.
    // The value is returned even when refused, so callers must still convert or test it.
    if (value != nullptr && !std::invoke(readable, *value) && !reportedFile.empty()) {
        ve::Log::warning("Data", "%s: \"%s\" is not %s; it reads as missing", reportedFile.c_str(),
                         key, expected);
        if (wrongLeafListener()) {
            wrongLeafListener()(reportedFile, key, expected);
        }
    }
    return value;
}

// Uses the same readInteger as the conversion, so a warning appears exactly when the getter falls
// back on a present member.
template <typename Integer>
const Value* integerMember(const Value& object, const char* key) {
    return member(object, key, "a whole number its field can hold",
                  [](const Value& value) { return readInteger<Integer>(value).has_value(); });
}

}  // namespace

void beginFileReport(const std::string& file) {
    reportedFile = file;
}

void endFileReport() {
    reportedFile.clear();
}

void setWrongLeafListener(WrongLeafListener listener) {
    wrongLeafListener() = std::move(listener);
}

const Value& emptyArray() {
    static const Value array(rapidjson::kArrayType);
    return array;
}

const Value& emptyObject() {
    static const Value object(rapidjson::kObjectType);
    return object;
}

const Value& nullValue() {
    static const Value null;
    return null;
}

// FindMember may only be called on an object, hence the test first. With a repeated key the first
// one wins. The pointer refers into the document, so it is good only while that document lives
// unchanged.
const Value* find(const Value& object, const char* key) {
    if (!object.IsObject() || key == nullptr) {
        return nullptr;
    }
    const auto member = object.FindMember(key);
    return member == object.MemberEnd() ? nullptr : &member->value;
}

bool has(const Value& object, const char* key) {
    return find(object, key) != nullptr;
}

int asInt(const Value& value, int fallback) {
    return toInteger<int>(value, fallback);
}
int64_t asInt64(const Value& value, int64_t fallback) {
    return toInteger<int64_t>(value, fallback);
}

float asFloat(const Value& value, float fallback) {
    return value.IsNumber() ? static_cast<float>(value.GetDouble()) : fallback;
}

// Whole numbers are accepted too, but above 2^53 they may be rounded: 9007199254740993 reads as
// 9007199254740992.
double asDouble(const Value& value, double fallback) {
    return value.IsNumber() ? value.GetDouble() : fallback;
}

// Numbers and text are not converted: 1 and "true" both give the fallback.
bool asBool(const Value& value, bool fallback) {
    return value.IsBool() ? value.IsTrue() : fallback;
}

std::string asString(const Value& value, const std::string& fallback) {
    return value.IsString() ? std::string(value.GetString(), value.GetStringLength()) : fallback;
}

// With {"n": 3000000000} and a fallback of 5, this warns and returns 5, while getUnsigned returns
// 3000000000.
int getInt(const Value& object, const char* key, int fallback) {
    const Value* value = integerMember<int>(object, key);
    return value ? asInt(*value, fallback) : fallback;
}

unsigned getUnsigned(const Value& object, const char* key, unsigned fallback) {
    const Value* value = integerMember<unsigned>(object, key);
    return value ? toInteger<unsigned>(*value, fallback) : fallback;
}

int64_t getInt64(const Value& object, const char* key, int64_t fallback) {
    const Value* value = integerMember<int64_t>(object, key);
    return value ? asInt64(*value, fallback) : fallback;
}

float getFloat(const Value& object, const char* key, float fallback) {
    const Value* value = member(object, key, "a number", &Value::IsNumber);
    return value ? asFloat(*value, fallback) : fallback;
}

double getDouble(const Value& object, const char* key, double fallback) {
    const Value* value = member(object, key, "a number", &Value::IsNumber);
    return value ? asDouble(*value, fallback) : fallback;
}

bool getBool(const Value& object, const char* key, bool fallback) {
    const Value* value = member(object, key, "true or false", &Value::IsBool);
    return value ? asBool(*value, fallback) : fallback;
}

std::string getString(const Value& object, const char* key, const std::string& fallback) {
    const Value* value = member(object, key, "text", &Value::IsString);
    return value ? asString(*value, fallback) : fallback;
}

const Value& getArray(const Value& object, const char* key) {
    const Value* value = member(object, key, "an array", &Value::IsArray);
    // The type is tested again because member() also hands back values it has just refused.
    return value && value->IsArray() ? *value : emptyArray();
}

const Value& getObject(const Value& object, const char* key) {
    const Value* value = member(object, key, "an object", &Value::IsObject);
    return value && value->IsObject() ? *value : emptyObject();
}

const Value& at(const Value& array, size_t index) {
    // The index is compared at full width before it is narrowed to SizeType; where that is 32
    // bits, 4294967296 would otherwise wrap to element 0.
    if (!array.IsArray() || index >= array.Size()) {
        return nullValue();
    }
    return array[static_cast<rapidjson::SizeType>(index)];
}

// Values that are neither array nor object count as 0, so a loop up to this size simply does not
// run.
size_t size(const Value& arrayOrObject) {
    if (arrayOrObject.IsArray()) {
        return arrayOrObject.Size();
    }
    if (arrayOrObject.IsObject()) {
        return arrayOrObject.MemberCount();
    }
    return 0;
}

}  // namespace json
