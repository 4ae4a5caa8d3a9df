#include "engine/base/JsonDocumentReader.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace ve {
namespace {

enum class NumberProblem { None, OutOfRange };

// The power of ten of the number's first significant digit, roughly (off by one at most) and
// saturated: enough to tell an overflow (above 0) from an underflow (below 0). A zero, whatever its
// exponent, is below every range.
long long roughDecimalExponent(std::string_view text) {
    size_t index = text.front() == '-' ? 1 : 0;
    long long exponent = -1;
    bool significant = false;
    bool fraction = false;
    for (; index < text.size() && text[index] != 'e' && text[index] != 'E'; ++index) {
        const char c = text[index];
        if (c == '.') {
            fraction = true;
        } else if (significant) {
            exponent += fraction ? 0 : 1;
        } else if (c != '0') {
            significant = true;
            exponent += fraction ? 0 : 1;
        } else if (fraction) {
            --exponent;
        }
    }
    if (!significant) {
        return std::numeric_limits<long long>::min();
    }
    if (index < text.size()) {
        long long written = 0;
        bool negative = false;
        for (++index; index < text.size(); ++index) {
            if (text[index] == '-') {
                negative = true;
            } else if (text[index] >= '0' && text[index] <= '9' && written < 1'000'000'000) {
                written = written * 10 + (text[index] - '0');
            }
        }
        exponent += negative ? -written : written;
    }
    return exponent;
}

// Calls `zero(offset, length)` for the exponent digits of every zero written with a positive
// exponent ("0.000e+400"): the reader refuses an exponent past the double range before it looks at
// the digits, though the number is a plain 0. Strings are skipped; text that is not JSON is left
// to the reader to refuse.
template <typename OnZeroExponent>
void forEachZeroExponent(std::string_view text, OnZeroExponent zero) {
    const auto digit = [&text](size_t at) {
        return at < text.size() && text[at] >= '0' && text[at] <= '9';
    };
    for (size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c == '"') {
            for (++at; at < text.size() && text[at] != '"'; ++at) {
                at += text[at] == '\\' ? 1 : 0;
            }
            ++at;
            continue;
        }
        if (c != '-' && !digit(at)) {
            ++at;
            continue;
        }
        at += c == '-' ? 1 : 0;
        bool significant = false;
        for (; digit(at) || (at < text.size() && text[at] == '.'); ++at) {
            significant = significant || (text[at] >= '1' && text[at] <= '9');
        }
        if (at >= text.size() || (text[at] != 'e' && text[at] != 'E')) {
            continue;
        }
        ++at;
        const bool negative = at < text.size() && text[at] == '-';
        at += at < text.size() && (text[at] == '-' || text[at] == '+') ? 1 : 0;
        const size_t first = at;
        while (digit(at)) {
            ++at;
        }
        if (!significant && !negative && at > first) {
            zero(first, at - first);
        }
    }
}

// Forwards the reader's events to the document, converting the numbers itself and refusing a
// nesting deeper than the limit before the reader goes any deeper.
class BoundedHandler {
public:
    explicit BoundedHandler(rapidjson::Document& document) : document_(document) {}

    bool Null() { return document_.Null(); }
    bool Bool(bool value) { return document_.Bool(value); }
    // The reader's template needs the number handlers from here to Double(), but with numbers read
    // as text it calls RawNumber() instead.
    bool Int(int value) { return document_.Int(value); }
    bool Uint(unsigned value) { return document_.Uint(value); }
    bool Int64(int64_t value) { return document_.Int64(value); }
    bool Uint64(uint64_t value) { return document_.Uint64(value); }
    bool Double(double value) { return document_.Double(value); }
    // `copy` is false when reading in place: the document then points into the caller's text.
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return document_.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) {
        return document_.Key(text, length, copy);
    }
    bool StartObject() { return enter() && document_.StartObject(); }
    bool EndObject(rapidjson::SizeType members) {
        --depth_;
        return document_.EndObject(members);
    }
    bool StartArray() { return enter() && document_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --depth_;
        return document_.EndArray(elements);
    }

    // The number's text as the reader validated it against the JSON grammar.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        const std::string_view number(text, length);
        // 1.0 stays a double, since its text has a point. An integer too large for 64 bits also
        // goes on to the conversion below.
        if (number.find_first_of(".eE") == std::string_view::npos && readInteger(number)) {
            return true;
        }
        double value = 0;
        const auto [end, problem] = std::from_chars(number.data(), number.data() + length, value);
        if (problem == std::errc::result_out_of_range) {
            // from_chars() reports too large and too small alike and leaves `value` unchanged, so
            // the exponent decides: 1e400 is refused, while -1e-400 becomes -0.0 and keeps its
            // sign.
            if (roughDecimalExponent(number) > 0) {
                problem_ = "a number beyond the range of a double";
                return false;
            }
            value = number.front() == '-' ? -0.0 : 0.0;
        } else if (problem != std::errc() || end != number.data() + length) {
            problem_ = "a number that cannot be read";
            return false;
        }
        return document_.Double(value);
    }

    const char* problem() const { return problem_; }

private:
    // Counts the container about to open, so 256 levels pass and the 257th is refused. The reader
    // recurses for each level, so this also bounds its use of the stack. EndObject() and
    // EndArray() give the level back.
    bool enter() {
        if (++depth_ > JsonDocumentReader::kMaxDepth) {
            problem_ = "arrays or objects nested too deep";
            return false;
        }
        return true;
    }

    // An integer within 64 bits, as the document holds integers; false when it needs a double.
    bool readInteger(std::string_view number) {
        const char* first = number.data();
        const char* last = number.data() + number.size();
        // Only negative numbers are read as signed, which leaves the others the full unsigned
        // range. 5000000000 does not fit 32 bits and goes to Uint64(), -3000000000 to Int64().
        if (number.front() == '-') {
            int64_t value = 0;
            const auto [end, problem] = std::from_chars(first, last, value);
            if (problem != std::errc() || end != last) {
                return false;
            }
            return value >= std::numeric_limits<int32_t>::min()
                       ? document_.Int(static_cast<int>(value))
                       : document_.Int64(value);
        }
        uint64_t value = 0;
        const auto [end, problem] = std::from_chars(first, last, value);
        if (problem != std::errc() || end != last) {
            return false;
        }
        return value <= std::numeric_limits<uint32_t>::max()
                   ? document_.Uint(static_cast<unsigned>(value))
                   : document_.Uint64(value);
    }

    rapidjson::Document& document_;
    int depth_ = 0;
    const char* problem_ = nullptr;
};

// `skipped`: bytes before the stream's start, counted in the offset of a failure.
template <unsigned parseFlags, typename Stream>
bool parseStream(Stream& stream, rapidjson::Document& document, std::string* error,
                 size_t skipped = 0) {
    document.SetNull();
    rapidjson::Reader reader;
    BoundedHandler handler(document);
    rapidjson::ParseResult result;
    auto generator = [&](rapidjson::Document&) {
        // The result is kept outside the generator because Populate() returns the document. It
        // takes over the built value only when the generator returns true.
        result = reader.Parse<parseFlags | rapidjson::kParseNumbersAsStringsFlag>(stream, handler);
        return !result.IsError();
    };
    document.Populate(generator);
    if (!result.IsError()) {
        return true;
    }
    document.SetNull();
    // The handler's reason is preferred: for a refusal rapidjson can only say that parsing was
    // terminated.
    if (error != nullptr) {
        *error = handler.problem() != nullptr ? handler.problem()
                                              : rapidjson::GetParseError_En(result.Code());
        *error += " at offset " + std::to_string(skipped + result.Offset());
    }
    return false;
}

}  // namespace

bool JsonDocumentReader::parse(std::string_view text, rapidjson::Document& document,
                               std::string* error) {
    std::string rewritten;
    forEachZeroExponent(text, [&](size_t offset, size_t length) {
        if (rewritten.empty()) {
            rewritten.assign(text);
        }
        rewritten.replace(offset, length, length, '0');
    });
    if (!rewritten.empty()) {
        text = rewritten;
    }
    rapidjson::MemoryStream bytes(text.data(), text.size());
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(bytes);
    return parseStream<rapidjson::kParseDefaultFlags>(stream, document, error);
}

bool JsonDocumentReader::parseInSitu(char* text, rapidjson::Document& document,
                                     std::string* error) {
    // The copying reader's stream skips the bytes of a UTF-8 byte-order mark at the start, each
    // on its own: skipped alike, so both readers accept the same texts.
    size_t skipped = 0;
    for (const unsigned char mark : {0xefu, 0xbbu, 0xbfu}) {
        skipped += static_cast<unsigned char>(text[skipped]) == mark ? 1 : 0;
    }
    forEachZeroExponent(text + skipped, [&](size_t offset, size_t length) {
        std::fill_n(text + skipped + offset, length, '0');
    });
    rapidjson::InsituStringStream stream(text + skipped);
    return parseStream<rapidjson::kParseInsituFlag>(stream, document, error, skipped);
}

}  // namespace ve
