#pragma once

#include <string_view>

namespace backend {

// Ids that come from the network end up in file names ("PlayerData" + id + ".data") and in
// addresses, so only plain ids are accepted.

// An account id: not empty, at most 64 characters, only letters, digits, "_" and "-".
bool isValidAccountId(std::string_view id);
// A social network id used in a picture address: not empty, at most 32 characters, only digits.
bool isValidSocialId(std::string_view id);

}  // namespace backend
