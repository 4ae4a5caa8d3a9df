/*
 * Writes a JSON value into a memory buffer, without spaces or line breaks, and returns the text as
 * its own copy.
 */
#include "services/backend/JsonText.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace backend {

std::string toJSON(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace backend
