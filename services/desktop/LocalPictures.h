#pragma once

#include <memory>
#include <string>

#include "engine/network/HttpTransport.h"

namespace services {

// The social network's profile-picture endpoint, answered in this process: the address of a
// user's picture (a JSON answer naming it, "data"."url"), then the picture itself, which is
// avatars/<social id>.png (a PNG) in the writable folder, else the content pack's placeholder. A
// picture file that is missing, larger than the limit or not a picture gives the placeholder, with
// one log line. Every other request goes to the transport given.
class LocalPictures : public ve::HttpTransport {
public:
    // The endpoint's base; the host is reserved and never resolves, so a request that missed this
    // transport fails instead of leaving the machine.
    static constexpr const char* kEndpointBase = "http://profile-pictures.invalid/";
    static constexpr const char* kEndpointHost = "profile-pictures.invalid";
    static constexpr size_t kMaxPictureSize = 2 * 1024 * 1024;

    LocalPictures(std::string writableFolder, std::string placeholderFile,
                  std::unique_ptr<ve::HttpTransport> elsewhere);

    void perform(const ve::HttpTransferRequest& request, const ve::HttpTransferSettings& settings,
                 const std::atomic<bool>& abort, ve::HttpResponse& response) override;

private:
    // The picture to serve for a social id: its own file when it is a good picture.
    std::string picturePathFor(const std::string& socialId) const;
    void answerPictureAddress(const std::string& socialId, ve::HttpResponse& response) const;
    void answerPicture(const std::string& path, ve::HttpResponse& response) const;

    std::string avatarsFolder_;
    std::string placeholderFile_;
    std::unique_ptr<ve::HttpTransport> elsewhere_;
};

}  // namespace services
