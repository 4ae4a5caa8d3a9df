#pragma once

#include <rapidjson/document.h>

#include <string>

namespace backend {

// The files the desktop backend keeps its state in (the local players and ladders, the durable
// request queue).
class JsonFile {
public:
    // Replaces the file atomically with the value as compact JSON. False, with the old file left
    // whole, when the value holds a number JSON cannot hold or the write fails.
    static bool write(const rapidjson::Value& value, const std::string& path);
    // Moves a corrupt file out of the way, to the path followed by ".corrupt" (".corrupt2"…
    // when that name is taken, so an earlier kept copy is never overwritten). Returns the new
    // path, or empty text when the file could not be moved.
    static std::string keepCorrupt(const std::string& path);
};

}  // namespace backend
