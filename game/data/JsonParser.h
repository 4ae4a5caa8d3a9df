#pragma once

#include <rapidjson/document.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

// The one reader and writer of the game's data files: settings under "Settings/" and the player's
// files, JSON documents in the enciphered envelope (see Envelope.h).
class JsonParser {
public:
    // The document, or null after logging "File <name> wasn't uploaded. It has problems: <why>".
    // `inSettingsFolder` prefixes "Settings/" and resolves the name through the search paths;
    // otherwise the name is a path used as it is.
    static std::unique_ptr<rapidjson::Document> parseFile(const std::string& name,
                                                          bool inSettingsFolder, bool enciphered);
    // A settings file under "Settings/" whose top level must be of the given type (an object or
    // an array): null after logging either the message above or "File <name> wasn't uploaded:
    // its top level is not an array" (or "an object").
    static std::unique_ptr<rapidjson::Document> parseSettings(const std::string& name,
                                                              rapidjson::Type topLevel);
    // The same check on a document already read: the message, or empty text when it fits.
    static std::string topLevelProblem(const rapidjson::Value& document, const std::string& name,
                                       rapidjson::Type topLevel);
    // The same for text already in memory; `name` only names it in the failure message.
    static std::unique_ptr<rapidjson::Document> parseText(const std::string& text,
                                                          const std::string& name, bool enciphered);

    // A document read in place from the JSON text it keeps: its strings point into `json`, so
    // a file of megabytes is read without copying a string.
    struct DocumentInText {
        std::string json;
        rapidjson::Document document;
    };
    // As parseFile on an enciphered file given by its path, read through a read-only mapping of
    // the file and parsed in place.
    static std::unique_ptr<DocumentInText> parseEncipheredFileInPlace(const std::string& path);

    // Replaces the file atomically: on failure (false) the old file is left whole. A document
    // that JSON cannot hold (a NaN or infinite number) is not written.
    static bool writeDocument(const rapidjson::Value& document, const std::string& path,
                              bool enciphered);

    // The document as the game writes it: pretty, 4 spaces per level; nothing for a document
    // that holds a NaN or infinite number.
    static std::optional<std::string> serialise(const rapidjson::Value& document);
    // The same text written straight to `stream`; false, with the text cut short, for a document
    // that holds a NaN or infinite number.
    static bool print(const rapidjson::Value& document, std::FILE* stream);
};
