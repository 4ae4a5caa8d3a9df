#pragma once

#include <memory>
#include <string>

#include "services/common/ServiceInstance.h"

namespace backend {

// The deployment's account on the backend. Empty unless the deployment gives them: they are never
// kept in the repository and never logged.
struct BackendCredentials {
    std::string apiKey;
    std::string apiSecret;

    // From the environment (VELMORA_BACKEND_API_KEY, VELMORA_BACKEND_API_SECRET), else from
    // "backend/credentials.json" ({"apiKey": …, "apiSecret": …}) in the writable folder.
    static BackendCredentials fromDeployment();
};

// The platform object of the backend client: the account's key and secret, the server and
// logging switches, and the signed-in player's id.
class IGSPlatform : public services::ServiceInstance<IGSPlatform, std::shared_ptr<IGSPlatform>> {
public:
    IGSPlatform(std::string apiKey, std::string apiSecret, bool previewServer, bool verboseLogging);

    const std::string& GetApiKey() const { return apiKey_; }
    const std::string& GetApiSecret() const { return apiSecret_; }
    bool GetPreviewMode() const { return previewServer_; }
    bool GetVerboseLogging() const { return verboseLogging_; }

    // The signed-in player's backend id; empty while nobody is signed in.
    const std::string& GetUserId() const { return userId_; }
    void SetUserId(std::string userId) { userId_ = std::move(userId); }

private:
    std::string apiKey_;
    std::string apiSecret_;
    bool previewServer_;
    bool verboseLogging_;
    std::string userId_;
};

}  // namespace backend
