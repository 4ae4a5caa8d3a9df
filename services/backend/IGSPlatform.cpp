/*
 * Finds the backend account's key and secret and holds them, with the switches, for the client.
 * Two environment variables are asked first, then a JSON file in the writable folder. Missing or
 * wrongly typed values end up as empty text instead of an error, so a caller has to look at the
 * strings themselves.
 */
#include "services/backend/IGSPlatform.h"

#include <rapidjson/document.h>

#include <cstdlib>

#include "engine/base/JsonDocumentReader.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace backend {
namespace {

constexpr const char* kTag = "backend";

std::string environmentValue(const char* name) {
    // getenv gives null for an unset variable, which std::string cannot be built from; unset and
    // empty therefore look the same to the caller.
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string stringMember(const rapidjson::Value& object, const char* key) {
    const auto found = object.FindMember(key);
    if (found == object.MemberEnd() || !found->value.IsString()) {
        return {};
    }
    return found->value.GetString();
}

}  // namespace

BackendCredentials BackendCredentials::fromDeployment() {
    BackendCredentials credentials{environmentValue("VELMORA_BACKEND_API_KEY"),
                                   environmentValue("VELMORA_BACKEND_API_SECRET")};
    // The file is read only when both variables are empty, so the key and the secret come from the
    // same source and are never mixed.
    if (credentials.apiKey.empty() && credentials.apiSecret.empty()) {
        const std::string path =
            ve::FileUtils::getInstance()->getWritablePath() + "backend/credentials.json";
        if (const auto text = ve::FileUtils::getInstance()->getContents(path)) {
            rapidjson::Document document;
            if (!ve::JsonDocumentReader::parse(*text, document) || !document.IsObject()) {
                ve::Log::warning(kTag, "The backend credentials file is not valid JSON; none used");
            } else {
                credentials.apiKey = stringMember(document, "apiKey");
                credentials.apiSecret = stringMember(document, "apiSecret");
            }
        }
    }
    // Logs whether each value is present, not the value itself.
    ve::Log::info(kTag, "Backend API key %s, secret %s",
                  credentials.apiKey.empty() ? "not set" : "set",
                  credentials.apiSecret.empty() ? "not set" : "set");
    return credentials;
}

IGSPlatform::IGSPlatform(std::string apiKey, std::string apiSecret, bool previewServer,
                         bool verboseLogging)
    : apiKey_(std::move(apiKey)),
      apiSecret_(std::move(apiSecret)),
      previewServer_(previewServer),
      verboseLogging_(verboseLogging) {}

}  // namespace backend
