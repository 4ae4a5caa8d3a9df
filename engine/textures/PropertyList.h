#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ve {

// A value of an XML property list (.plist): dictionaries, arrays, strings, numbers, booleans.
class PlistValue {
public:
    using Dictionary = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;

    PlistValue() = default;
    explicit PlistValue(std::string text) : value_(std::move(text)) {}
    explicit PlistValue(double number) : value_(number) {}
    explicit PlistValue(bool flag) : value_(flag) {}
    explicit PlistValue(Dictionary dictionary) : value_(std::move(dictionary)) {}
    explicit PlistValue(Array array) : value_(std::move(array)) {}

    bool isDictionary() const { return std::holds_alternative<Dictionary>(value_); }
    // Empty when this is not a dictionary.
    const Dictionary& asDictionary() const;
    const Array& asArray() const;
    // Text as it is; numbers and booleans as text; empty otherwise.
    std::string asString() const;
    // Numbers, and text holding a number; 0 otherwise.
    double asNumber() const;
    // The whole part of a number (or of text holding one) that is finite and fits an int;
    // nothing otherwise.
    std::optional<int> asInteger() const;
    // true, or a non-zero number; false otherwise.
    bool asBool() const;

    // The member of a dictionary, or null.
    const PlistValue* find(const std::string& key) const;

private:
    std::variant<std::monostate, std::string, double, bool, Dictionary, Array> value_;
};

// Parses the text of an XML property list; nothing when it is not one (the reason goes to the log
// under the given name).
std::optional<PlistValue> parsePropertyList(const std::string& text, const std::string& name);

}  // namespace ve
