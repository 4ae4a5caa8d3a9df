/*
 * Reads an XML property list into a tree of PlistValue and gives tolerant access to it.
 * parsePropertyList lets pugixml build the document, takes the first element inside plist and
 * walks it with readValue, which calls readDictionary and readArray for containers and is called
 * back by them for the members. One Reading is shared by the whole walk and carries the nesting
 * depth. The accessors do not fail on a value of another type but return an empty or zero result.
 */
#include "engine/textures/PropertyList.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/base/Log.h"

namespace ve {

namespace {

// asDictionary and asArray return references, so their fallback has to outlive the call.
const PlistValue::Dictionary kEmptyDictionary;
const PlistValue::Array kEmptyArray;

// Deeper lists are refused: the reading and the values' destruction go one call per level.
constexpr int kMaxDepth = 256;

// Once tooDeep is set it stays set, and parsePropertyList then discards the whole tree.
struct Reading {
    int depth = 0;
    bool tooDeep = false;
};

PlistValue readValue(const pugi::xml_node& node, Reading& reading);

PlistValue readDictionary(const pugi::xml_node& node, Reading& reading) {
    PlistValue::Dictionary dictionary;
    std::string key;
    bool haveKey = false;
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        // Keys and values are siblings, paired by order. Of two keys in a row the later one
        // counts, and a value with no key before it is dropped. When a key occurs twice, its last
        // value stays.
        if (std::strcmp(child.name(), "key") == 0) {
            key = child.text().get();
            haveKey = true;
        } else if (haveKey) {
            dictionary[key] = readValue(child, reading);
            haveKey = false;
        }
    }
    return PlistValue(std::move(dictionary));
}

PlistValue readArray(const pugi::xml_node& node, Reading& reading) {
    PlistValue::Array array;
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element) {
            array.push_back(readValue(child, reading));
        }
    }
    return PlistValue(std::move(array));
}

PlistValue readValue(const pugi::xml_node& node, Reading& reading) {
    const std::string name = node.name();
    if (name == "dict" || name == "array") {
        // 256 nested containers are read and the 257th sets tooDeep. From then on further
        // containers are refused at once, without descending.
        if (reading.tooDeep || ++reading.depth > kMaxDepth) {
            reading.tooDeep = true;
            return PlistValue();
        }
        PlistValue value =
            name == "dict" ? readDictionary(node, reading) : readArray(node, reading);
        --reading.depth;
        return value;
    }
    if (name == "string") {
        return PlistValue(std::string(node.text().get()));
    }
    if (name == "integer" || name == "real") {
        // strtod reads as far as the text is a number: "12.5px" gives 12.5, and text with no
        // leading number gives 0. Integers are held as doubles too.
        return PlistValue(std::strtod(node.text().get(), nullptr));
    }
    if (name == "true" || name == "false") {
        return PlistValue(name == "true");
    }
    // An element of another kind becomes an empty value, so its key is still found in the
    // dictionary.
    return PlistValue();
}

}  // namespace

const PlistValue::Dictionary& PlistValue::asDictionary() const {
    const auto* dictionary = std::get_if<Dictionary>(&value_);
    return dictionary != nullptr ? *dictionary : kEmptyDictionary;
}

const PlistValue::Array& PlistValue::asArray() const {
    const auto* array = std::get_if<Array>(&value_);
    return array != nullptr ? *array : kEmptyArray;
}

std::string PlistValue::asString() const {
    if (const auto* text = std::get_if<std::string>(&value_)) {
        return *text;
    }
    if (const auto* number = std::get_if<double>(&value_)) {
        char buffer[32];
        // %g keeps six significant digits: 3.0 becomes "3", but 1234567 becomes "1.23457e+06".
        std::snprintf(buffer, sizeof(buffer), "%g", *number);
        return buffer;
    }
    if (const auto* flag = std::get_if<bool>(&value_)) {
        return *flag ? "true" : "false";
    }
    return {};
}

double PlistValue::asNumber() const {
    if (const auto* number = std::get_if<double>(&value_)) {
        return *number;
    }
    if (const auto* text = std::get_if<std::string>(&value_)) {
        return std::strtod(text->c_str(), nullptr);
    }
    return 0;
}

std::optional<int> PlistValue::asInteger() const {
    const auto* number = std::get_if<double>(&value_);
    const auto* text = std::get_if<std::string>(&value_);
    if (number == nullptr && text == nullptr) {
        return std::nullopt;
    }
    const double value = std::trunc(asNumber());
    // The range is checked before the cast, since converting a double that does not fit an int is
    // undefined. The fraction is cut off first, so 3.9 gives 3 and 2147483647.5 still fits.
    if (!std::isfinite(value) || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

bool PlistValue::asBool() const {
    if (const auto* flag = std::get_if<bool>(&value_)) {
        return *flag;
    }
    if (const auto* number = std::get_if<double>(&value_)) {
        return *number != 0;
    }
    return false;
}

// The pointer leads into this value's own dictionary, so it must not be used after this value is
// changed or destroyed.
const PlistValue* PlistValue::find(const std::string& key) const {
    const auto* dictionary = std::get_if<Dictionary>(&value_);
    if (dictionary == nullptr) {
        return nullptr;
    }
    auto found = dictionary->find(key);
    return found == dictionary->end() ? nullptr : &found->second;
}

std::optional<PlistValue> parsePropertyList(const std::string& text, const std::string& name) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    if (!result) {
        Log::error("PropertyList", "%s is not XML: %s (offset %td)", name.c_str(),
                   result.description(), result.offset);
        return std::nullopt;
    }
    // With no plist element, root is a null node without children, so top stays null and the check
    // below covers that case and an empty plist alike.
    const pugi::xml_node root = document.child("plist");
    pugi::xml_node top;
    for (pugi::xml_node child : root.children()) {
        if (child.type() == pugi::node_element) {
            top = child;
            break;
        }
    }
    if (!top) {
        Log::error("PropertyList", "%s is not a property list", name.c_str());
        return std::nullopt;
    }
    Reading reading;
    PlistValue value = readValue(top, reading);
    if (reading.tooDeep) {
        Log::error("PropertyList", "%s is nested deeper than %d levels", name.c_str(), kMaxDepth);
        return std::nullopt;
    }
    return value;
}

}  // namespace ve
