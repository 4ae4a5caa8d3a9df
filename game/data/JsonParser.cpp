/*
 * Reads data files, enciphered or plain, into RapidJSON documents and writes documents back as
 * text. The reading functions open the envelope where there is one, pass the JSON text to
 * JsonDocumentReader, and return null after logging when a step fails. parseSettings adds a check
 * of the top level to parseFile, and parseFile also sets which file the json getters name in their
 * warnings. Both ways of writing share one pretty form, and writeDocument has the whole text ready
 * before it touches the file.
 */
#include "game/data/JsonParser.h"

#include <rapidjson/filewritestream.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <array>

#include "engine/base/JsonDocumentReader.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MappedFile.h"
#include "game/data/Envelope.h"
#include "game/data/JsonReader.h"

namespace {

constexpr const char* kTag = "JsonParser";
constexpr const char* kSettingsFolder = "Settings/";

constexpr const char* kNoEnvelope = "its envelope cannot be opened";

// Returning nullptr_t lets one helper end functions that return different kinds of unique_ptr, and
// lets it stand as the other branch of a conditional expression.
std::nullptr_t failure(const std::string& name, const std::string& why) {
    ve::Log::error(kTag, "File %s wasn't uploaded. It has problems: %s", name.c_str(), why.c_str());
    return nullptr;
}

// The view only borrows the text, and parseFile's text is gone once it returns, so this path does
// not parse in place.
std::unique_ptr<rapidjson::Document> parseJson(std::string_view json, const std::string& name) {
    auto document = std::make_unique<rapidjson::Document>();
    // Default syntax (no comments, no trailing commas), numbers converted exactly, so a file read
    // and written again keeps every number it held.
    std::string why;
    if (!ve::JsonDocumentReader::parse(json, *document, &why)) {
        return failure(name, why);
    }
    return document;
}

// The game's pretty form: 4 spaces per level.
template <typename Stream>
bool writePretty(const rapidjson::Value& document, Stream& stream) {
    rapidjson::PrettyWriter<Stream> writer(stream);
    // The writer stops at a NaN or infinite number, leaving a truncated text.
    return document.Accept(writer);
}

}  // namespace

std::unique_ptr<rapidjson::Document> JsonParser::parseFile(const std::string& name,
                                                           bool inSettingsFolder, bool enciphered) {
    // Set before parsing, so the getters name this file as soon as its members are read. For a
    // file outside the settings folder the report ends instead; otherwise its wrong members would
    // be logged under the last settings file's name.
    if (inSettingsFolder) {
        json::beginFileReport(name);
    } else {
        json::endFileReport();
    }
    std::string text = ve::FileUtils::getInstance()->getStringFromFile(
        inSettingsFolder ? kSettingsFolder + name : name);
    if (!enciphered) {
        return parseJson(text, name);
    }
    // Opened in the file text's own storage: a settings file of megabytes needs no second buffer.
    const std::optional<std::string> json = envelope::open(std::move(text));
    return json ? parseJson(*json, name) : failure(name, kNoEnvelope);
}

std::unique_ptr<JsonParser::DocumentInText> JsonParser::parseEncipheredFileInPlace(
    const std::string& path) {
    const std::string fullPath = ve::FileUtils::getInstance()->fullPathForFilename(path);
    const std::optional<ve::MappedFile> file = ve::MappedFile::open(fullPath);
    if (!file) {
        return failure(path, "it cannot be opened");
    }
    // The opened text is a string of its own, so the mapping can close on return, and the in-place
    // parse writes into that string rather than into the read-only mapping.
    std::optional<std::string> json = envelope::open(file->text());
    if (!json) {
        return failure(path, kNoEnvelope);
    }
    auto read = std::make_unique<DocumentInText>();
    // The text must reach its final place before the parse. The document's strings point into it,
    // and a short std::string keeps its characters inside the object, so moving it afterwards
    // could leave them dangling.
    read->json = std::move(*json);
    std::string why;
    if (!ve::JsonDocumentReader::parseInSitu(read->json.data(), read->document, &why)) {
        return failure(path, why);
    }
    return read;
}

std::string JsonParser::topLevelProblem(const rapidjson::Value& document, const std::string& name,
                                        rapidjson::Type topLevel) {
    if (document.GetType() == topLevel) {
        return {};
    }
    // Only an array or an object can be asked for meaningfully: any type other than kArrayType is
    // worded as "an object".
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
    if (!enciphered) {
        return parseJson(text, name);
    }
    const std::optional<std::string> json = envelope::open(text);
    return json ? parseJson(*json, name) : failure(name, kNoEnvelope);
}

std::optional<std::string> JsonParser::serialise(const rapidjson::Value& document) {
    rapidjson::StringBuffer buffer;
    if (!writePretty(document, buffer)) {
        return std::nullopt;
    }
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool JsonParser::print(const rapidjson::Value& document, std::FILE* stream) {
    std::array<char, 65536> buffer;
    rapidjson::FileWriteStream output(stream, buffer.data(), buffer.size());
    // The writer may stop early, so the result is kept until the buffered text is out.
    const bool whole = writePretty(document, output);
    // FileWriteStream does not flush when destroyed; without this, the tail of a text cut short
    // could be lost. It hands the bytes to the FILE, which the caller still owns and closes.
    output.Flush();
    return whole;
}

bool JsonParser::writeDocument(const rapidjson::Value& document, const std::string& path,
                               bool enciphered) {
    // A NaN is found here, before the file is opened for writing, so a refused document leaves the
    // old file as it was.
    const std::optional<std::string> json = serialise(document);
    if (!json) {
        ve::Log::error(kTag, "%s not written: the document holds a number JSON cannot hold",
                       path.c_str());
        return false;
    }
    return ve::FileUtils::getInstance()->writeStringToFile(
        enciphered ? envelope::seal(*json) : *json, path);
}
