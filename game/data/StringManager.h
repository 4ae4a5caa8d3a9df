#pragma once

#include <locale>
#include <sstream>
#include <string>

// Numbers as the screens show them: a standard output stream with its default settings (integers
// in decimal, reals with 6 significant digits in the shorter of fixed and scientific form), in
// the C locale whatever the user's.
class StringManager {
public:
    template <typename T>
    static std::string toString(T value) {
        std::ostringstream stream;
        stream.imbue(std::locale::classic());
        stream << value;
        return stream.str();
    }
};

// A text as it is; a null pointer gives an empty text.
template <>
inline std::string StringManager::toString<const char*>(const char* value) {
    return value ? std::string(value) : std::string();
}
