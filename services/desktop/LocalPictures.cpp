/*
 * Answers picture requests under one reserved base address from local files and passes every other
 * request to a second transport. A client asks twice: the first answer is JSON with an address
 * under the same base, and fetching that address comes back through perform for the PNG bytes. The
 * picture file is checked during the first request, which is where the choice between a user's own
 * picture and the placeholder is made.
 */
#include "services/desktop/LocalPictures.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"
#include "engine/textures/PngDecoder.h"
#include "services/backend/AccountId.h"

namespace services {
namespace {

constexpr const char* kTag = "LocalPictures";
constexpr std::string_view kPictureAddressTail = "/picture";
constexpr std::string_view kAvatarsPath = "avatars/";
constexpr std::string_view kPlaceholderPath = "placeholder.png";
constexpr std::string_view kPictureSuffix = ".png";

// A file that cannot be opened reads as an empty string, not as an error.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void answer(ve::HttpResponse& response, long code, const std::string& body) {
    response.setResponseCode(code);
    response.responseData().assign(body.begin(), body.end());
    response.setSucceed(code == 200);
    if (code != 200) {
        response.setErrorBuffer("HTTP status " + std::to_string(code));
    }
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

// The folder name keeps its trailing slash through the join, so file names are appended to
// avatarsFolder_ directly.
LocalPictures::LocalPictures(std::string writableFolder, std::string placeholderFile,
                             std::unique_ptr<ve::HttpTransport> elsewhere)
    : avatarsFolder_((std::filesystem::path(writableFolder) / kAvatarsPath).string()),
      placeholderFile_(std::move(placeholderFile)),
      elsewhere_(std::move(elsewhere)) {}

void LocalPictures::perform(const ve::HttpTransferRequest& request,
                            const ve::HttpTransferSettings& settings,
                            const std::atomic<bool>& abort, ve::HttpResponse& response) {
    const std::string_view url = request.url;
    if (!startsWith(url, kEndpointBase)) {
        elsewhere_->perform(request, settings, abort, response);
        return;
    }
    std::string_view path = url.substr(std::string_view(kEndpointBase).size());
    // Drops the query and fragment: "123/picture?type=large" becomes "123/picture". With neither
    // present the search gives npos and the whole path stays.
    path = path.substr(0, path.find_first_of("?#"));
    if (endsWith(path, kPictureAddressTail)) {
        // An id that fails the check below falls through to the 404 at the end.
        const std::string id(path.substr(0, path.size() - kPictureAddressTail.size()));
        if (backend::isValidSocialId(id)) {
            answerPictureAddress(id, response);
            return;
        }
    } else if (path == kPlaceholderPath) {
        answerPicture(placeholderFile_, response);
        return;
    } else if (startsWith(path, kAvatarsPath) && endsWith(path, kPictureSuffix)) {
        // "avatars/123.png" gives the name "123.png" and the id "123". The prefix ends in a slash
        // and the suffix starts with a dot, so the two cannot overlap and the subtraction cannot
        // go below zero.
        const std::string_view name = path.substr(kAvatarsPath.size());
        const std::string id(name.substr(0, name.size() - kPictureSuffix.size()));
        if (backend::isValidSocialId(id)) {
            answerPicture(avatarsFolder_ + id + std::string(kPictureSuffix), response);
            return;
        }
    }
    ve::Log::warning(kTag, "No such picture: %s", std::string(path).c_str());
    answer(response, 404, "no such picture");
}

// Returns the path relative to the endpoint base, such as "avatars/123.png", not the path on disk.
// Empty means that the placeholder is to be used.
std::string LocalPictures::picturePathFor(const std::string& socialId) const {
    const std::string file = std::string(kAvatarsPath) + socialId + std::string(kPictureSuffix);
    const std::string path = avatarsFolder_ + socialId + std::string(kPictureSuffix);
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        ve::Log::info(kTag, "No picture %s in the writable folder: the placeholder", file.c_str());
        return {};
    }
    // Checked before reading, so an oversized file is never loaded into memory. A file of exactly
    // the limit passes.
    if (size > kMaxPictureSize) {
        ve::Log::warning(kTag, "%s is larger than %zu bytes: the placeholder", file.c_str(),
                         kMaxPictureSize);
        return {};
    }
    const std::string bytes = readFile(path);
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    // This text stands when the signature test fails, because decode is then not called; decode
    // receives it to put in its own reason. The decoded pixels are dropped: decoding serves only
    // as the check.
    std::string why = "not a PNG";
    if (!ve::PngDecoder::isPng(data, bytes.size()) ||
        !ve::PngDecoder::decode(data, bytes.size(), pixels, width, height, why)) {
        ve::Log::warning(kTag, "%s is not a picture (%s): the placeholder", file.c_str(),
                         why.c_str());
        return {};
    }
    return file;
}

void LocalPictures::answerPictureAddress(const std::string& socialId,
                                         ve::HttpResponse& response) const {
    const std::string own = picturePathFor(socialId);
    const std::string address =
        std::string(kEndpointBase) + (own.empty() ? std::string(kPlaceholderPath) : own);
    answer(response, 200, R"({"data": {"url": ")" + address + R"("}})");
}

void LocalPictures::answerPicture(const std::string& path, ve::HttpResponse& response) const {
    // The file is looked up again here, so one removed after its address was given out answers 404
    // instead of the placeholder. The error code keeps the lookup from throwing.
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
        ve::Log::warning(kTag, "The picture %s is missing", path.c_str());
        answer(response, 404, "no such picture");
        return;
    }
    answer(response, 200, readFile(path));
}

}  // namespace services
