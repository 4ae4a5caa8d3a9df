// The JSON reader of outside text: any input is read or refused without a crash, alike when read
// in place, and a document it read is written and read again to the same text (numbers exactly
// kept).
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/JsonDocumentReader.h"

namespace {

std::string written(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    if (!value.Accept(writer)) {
        std::abort();  // a number JSON cannot hold got into a document
    }
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    rapidjson::Document document;
    const bool read = ve::JsonDocumentReader::parse(text, document);
    std::string buffer(text);
    rapidjson::Document inPlace;
    // Compared by their texts: RapidJSON's == tells two equal objects with a repeated key apart.
    if (ve::JsonDocumentReader::parseInSitu(buffer.data(), inPlace) != read ||
        written(inPlace) != written(document)) {
        std::abort();
    }
    if (!read) {
        return 0;
    }
    const std::string once = written(document);
    rapidjson::Document again;
    if (!ve::JsonDocumentReader::parse(once, again) || written(again) != once) {
        std::abort();
    }
    return 0;
}
