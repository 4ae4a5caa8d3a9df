#include "game/data/JsonParser.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/base/JsonDocumentReader.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/data/Envelope.h"

namespace {

constexpr const char* kTag = "JsonParser";
constexpr const char* kSettingsFolder = "Settings/";

std::unique_ptr<rapidjson::Document> failure(const std::string& name) {
    ve::Log::error(kTag, "File %s wasn't uploaded. It has problems", name.c_str());
    return nullptr;
}

}  // namespace

std::unique_ptr<rapidjson::Document> JsonParser::parseFile(const std::string& name,
                                                           bool inSettingsFolder, bool enciphered) {
    const std::string path = inSettingsFolder ? kSettingsFolder + name : name;
    return parseText(ve::FileUtils::getInstance()->getStringFromFile(path), name, enciphered);
}

std::string JsonParser::topLevelProblem(const rapidjson::Value& document, const std::string& name,
                                        rapidjson::Type topLevel) {
    if (document.GetType() == topLevel) {
        return {};
    }
    return "File " + name + " wasn't uploaded: its top level is not " +
           (topLevel == rapidjson::kArrayType ? "an array" : "an object");
}

std::unique_ptr<rapidjson::Document> JsonParser::parseSettings(const std::string& name,
                                                               rapidjson::Type topLevel) {
    auto document = parseFile(name, true, true);
    if (!document) {
        return nullptr;
    }
    if (const std::string problem = topLevelProblem(*document, name, topLevel); !problem.empty()) {
        ve::Log::error(kTag, "%s", problem.c_str());
        return nullptr;
    }
    return document;
}

std::unique_ptr<rapidjson::Document> JsonParser::parseText(const std::string& text,
                                                           const std::string& name,
                                                           bool enciphered) {
    std::optional<std::string> opened;
    if (enciphered) {
        opened = envelope::open(text);
        if (!opened) {
            return failure(name);
        }
    }
    const std::string& json = enciphered ? *opened : text;
    auto document = std::make_unique<rapidjson::Document>();
    // Default syntax (no comments, no trailing commas), numbers converted exactly, so a file read
    // and written again keeps every number it held.
    if (!ve::JsonDocumentReader::parse(json, *document)) {
        return failure(name);
    }
    return document;
}

std::optional<std::string> JsonParser::serialise(const rapidjson::Value& document) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    // The writer stops at a NaN or infinite number, leaving a truncated text.
    if (!document.Accept(writer)) {
        return std::nullopt;
    }
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool JsonParser::writeDocument(const rapidjson::Value& document, const std::string& path,
                               bool enciphered) {
    const std::optional<std::string> json = serialise(document);
    if (!json) {
        ve::Log::error(kTag, "%s not written: the document holds a number JSON cannot hold",
                       path.c_str());
        return false;
    }
    return ve::FileUtils::getInstance()->writeStringToFile(
        enciphered ? envelope::seal(*json) : *json, path);
}
