#pragma once

#include <string>

// A developer's trace in a file: "logger.txt" in the writable folder.
class Logger {
public:
    // Replaces the file's earlier content with the text; false when it cannot be written.
    static bool logToFile(std::string text);
};
