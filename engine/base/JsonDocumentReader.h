#pragma once

#include <rapidjson/document.h>

#include <string>
#include <string_view>

namespace ve {

// Reads JSON text from outside (content, the player's files, the backend's files) into a
// document. Numbers are converted exactly (correctly rounded, so a document read and written
// again keeps every number it held); a number beyond the double range, or arrays and objects
// nested deeper than kMaxDepth, make the text unreadable instead of crashing or misreading it.
class JsonDocumentReader {
public:
    static constexpr int kMaxDepth = 256;

    // True when the whole text is one JSON value; otherwise false, `document` is left null and
    // `error` (when given) says why.
    static bool parse(std::string_view text, rapidjson::Document& document,
                      std::string* error = nullptr);
    // The same, read in place: `text` (ended by a zero) is overwritten, and the document's
    // strings point into it, so it must outlive the document. No string is copied.
    static bool parseInSitu(char* text, rapidjson::Document& document,
                            std::string* error = nullptr);
};

}  // namespace ve
