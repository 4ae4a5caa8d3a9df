#pragma once

#include <rapidjson/document.h>

#include <functional>
#include <string>

// Reading the members of a settings document. A missing member reads as 0, empty text, an empty
// array or object, or false; a boolean is true only for the JSON literal true; a member of the
// wrong type and an index out of range read as missing. Nothing here asserts or throws.
//
// A member of the wrong type (or a number its field cannot hold) is reported while a settings file
// is read: from JsonParser's parse of it to the next parse or `endFileReport()` (each loading stage
// ends so), the get* functions name each such member of it in a warning and to the listener
// (`velmora-data check` counts them as problems).
namespace json {

using Value = rapidjson::Value;

using WrongLeafListener =
    std::function<void(const std::string& file, const std::string& leaf, const char* expected)>;

// The settings file whose members are read from now on, on this thread.
void beginFileReport(const std::string& file);
void endFileReport();
// Hears every report besides the log; null: the log only.
void setWrongLeafListener(WrongLeafListener listener);

// The member, or null when `object` is not an object or has no such member.
const Value* find(const Value& object, const char* key);
bool has(const Value& object, const char* key);

int getInt(const Value& object, const char* key, int fallback = 0);
unsigned getUnsigned(const Value& object, const char* key, unsigned fallback = 0);
int64_t getInt64(const Value& object, const char* key, int64_t fallback = 0);
float getFloat(const Value& object, const char* key, float fallback = 0.0f);
double getDouble(const Value& object, const char* key, double fallback = 0.0);
bool getBool(const Value& object, const char* key, bool fallback = false);
std::string getString(const Value& object, const char* key, const std::string& fallback = {});
// An array member, or a shared empty array.
const Value& getArray(const Value& object, const char* key);
// An object member, or a shared empty object.
const Value& getObject(const Value& object, const char* key);

// The same conversions for a value itself (an element of an array, say).
int asInt(const Value& value, int fallback = 0);
int64_t asInt64(const Value& value, int64_t fallback = 0);
float asFloat(const Value& value, float fallback = 0.0f);
double asDouble(const Value& value, double fallback = 0.0);
bool asBool(const Value& value, bool fallback = false);
std::string asString(const Value& value, const std::string& fallback = {});

// The element, or a shared null value when `array` is not an array or the index is out of range.
const Value& at(const Value& array, size_t index);
size_t size(const Value& arrayOrObject);

const Value& emptyArray();
const Value& emptyObject();
const Value& nullValue();

}  // namespace json
