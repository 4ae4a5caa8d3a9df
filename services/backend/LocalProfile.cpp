/*
 * Packs a social profile into a single token text and unpacks it again. Both directions share the
 * prefix, which tells such a token from others.
 */
#include "services/backend/LocalProfile.h"

#include "services/backend/AccountId.h"

namespace backend {
namespace {

constexpr std::string_view kPrefix = "local-profile:";

}  // namespace

std::string LocalProfile::toAccessToken() const {
    return std::string(kPrefix) + socialId + ":" + displayName;
}

std::optional<LocalProfile> LocalProfile::fromAccessToken(const std::string& token) {
    if (token.compare(0, kPrefix.size(), kPrefix) != 0) {
        return std::nullopt;
    }
    // The first colon after the prefix ends the id, so a name may hold colons:
    // "local-profile:12:A:B" gives id "12" and name "A:B".
    const size_t separator = token.find(':', kPrefix.size());
    if (separator == std::string::npos) {
        return std::nullopt;
    }
    LocalProfile profile{token.substr(kPrefix.size(), separator - kPrefix.size()),
                         token.substr(separator + 1)};
    if (!isValidSocialId(profile.socialId)) {
        return std::nullopt;
    }
    return profile;
}

}  // namespace backend
