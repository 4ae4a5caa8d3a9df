#pragma once

#include <rapidjson/document.h>

#include <string>

namespace backend {

// The value as compact JSON text, as requests, answers and the kept files carry it.
std::string toJSON(const rapidjson::Value& value);

}  // namespace backend
