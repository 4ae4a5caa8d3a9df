#pragma once

#include <optional>
#include <string>

namespace backend {

// The social profile the desktop build signs in with (a setting): its social id and display name.
// The desktop social login hands it to the local backend as its access token.
struct LocalProfile {
    std::string socialId;
    std::string displayName;

    std::string toAccessToken() const;
    // Nothing when the token is not a local profile's or its social id is not a plain number.
    static std::optional<LocalProfile> fromAccessToken(const std::string& token);
};

}  // namespace backend
