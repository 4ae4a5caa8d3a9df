#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"

namespace ve {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace ve

// A sprite whose picture comes over HTTP: it shows a placeholder, asks its address for a small
// JSON answer naming the picture's real address ("data"."url"), downloads the picture and keeps
// it in the texture cache under the first address, so later sprites for that address show it at
// once. Each step is retried up to the retry limit after its first attempt.
//
// The picture address comes from the network, so it is followed only when its scheme and host are
// allowed (setAllowedPictureSources), and an answer larger than the body limit is refused.
class RemoteSprite : public ve::Sprite {
public:
    // A source of pictures: a scheme and a host, or a host suffix starting with "." (any port).
    struct PictureSource {
        std::string scheme;
        std::string host;
    };

    // Null when the placeholder cannot be shown. An empty address shows the placeholder only.
    static RemoteSprite* createWithURL(const std::string& url, const std::string& placeholder);

    // The social network's profile-picture address of a user, or empty text when the id is not a
    // plain number (the sprite then keeps its placeholder).
    static std::string profilePictureURL(const std::string& facebookId);

    static void setRetryLimit(int limit) { _retryLimit = limit; }
    static void setPictureEndpointBase(std::string base);
    static void setAllowedPictureSources(std::vector<PictureSource> sources);
    static void setMaxBodySize(size_t bytes);
    // Back to the built-in settings (tests).
    static void resetSettings();
    static bool isAllowedPictureAddress(const std::string& url);

    ~RemoteSprite() override;

    void reDownload();
    bool isDownloaded() const;
    bool isRequestPending() const { return request_ != nullptr; }

private:
    bool initWithURL(const std::string& url, const std::string& placeholder);
    void refreshAndDownloadInternal();
    void jsonDataReceivedCallback(ve::HttpClient* client, ve::HttpResponse* response);
    void imageReceivedCallback(ve::HttpClient* client, ve::HttpResponse* response);
    void downloadFailed();
    void releaseRequest();

    static int _retryLimit;

    std::string url_;
    std::string pictureUrl_;
    bool pictureUrlKnown_ = false;
    std::shared_ptr<ve::HttpRequest> request_;
    int failures_ = 0;
};
