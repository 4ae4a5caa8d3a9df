/*
 * Shows a placeholder and replaces it with a picture fetched in two requests: the first, to url_,
 * answers with JSON naming the picture's address, and the second fetches the image from there. The
 * finished texture is cached under url_, not under the picture's address, so a later sprite with
 * the same url_ needs no request. A sprite keeps one request at a time, and its callbacks hold a
 * bare `this`, so releaseRequest() must detach them before the request or the sprite goes. Failed
 * steps are retried up to _retryLimit, and the settings are shared by all sprites.
 */
#include "game/player/RemoteSprite.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <new>

#include "engine/base/JsonDocumentReader.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/network/HttpClient.h"
#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/textures/Image.h"
#include "engine/textures/TextureCache.h"
#include "services/backend/AccountId.h"
#include "services/desktop/LocalPictures.h"

namespace {

constexpr const char* kTag = "RemoteSprite";
// Avatars are asked at 200 pixels; a larger side than this is not an avatar.
constexpr int kMaxPictureSide = 2048;

struct Settings {
    std::string pictureEndpointBase = services::LocalPictures::kEndpointBase;
    std::vector<RemoteSprite::PictureSource> pictureSources = {
        {"http", services::LocalPictures::kEndpointHost}};
    // The limit is 2097152 bytes, and it applies to the JSON answer as well as to the picture.
    size_t maxBodySize = 2 * 1024 * 1024;
};

Settings& settings() {
    static Settings instance;
    return instance;
}

std::string lowered(std::string text) {
    // The parameter is an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// An allowed host with a leading dot stands for its subdomains only: ".b.c" accepts "a.b.c", but
// neither "b.c" nor "xxb.c". Without the dot the names must be equal. Both sides are expected in
// lower case.
bool hostMatches(const std::string& host, const std::string& allowed) {
    if (!allowed.empty() && allowed[0] == '.') {
        return host.size() > allowed.size() &&
               host.compare(host.size() - allowed.size(), allowed.size(), allowed) == 0;
    }
    return host == allowed;
}

}  // namespace

int RemoteSprite::_retryLimit = 3;

void RemoteSprite::setPictureEndpointBase(std::string base) {
    settings().pictureEndpointBase = std::move(base);
}

void RemoteSprite::setAllowedPictureSources(std::vector<PictureSource> sources) {
    settings().pictureSources = std::move(sources);
}

void RemoteSprite::setMaxBodySize(size_t bytes) {
    settings().maxBodySize = bytes;
}

void RemoteSprite::resetSettings() {
    settings() = Settings();
    // The retry limit lives outside Settings, so the assignment above does not restore it.
    _retryLimit = 3;
}

// The id becomes part of the address path, so it is checked first; a bad one gives empty text,
// with which initWithURL() shows just the placeholder. `redirect=false` asks for JSON describing
// the picture rather than the picture itself, which is what jsonDataReceivedCallback() parses.
std::string RemoteSprite::profilePictureURL(const std::string& facebookId) {
    if (!backend::isValidSocialId(facebookId)) {
        ve::Log::warning(kTag, "Social id \"%s\" is not a plain number: no picture",
                         facebookId.c_str());
        return {};
    }
    return settings().pictureEndpointBase + facebookId +
           "/picture?width=200&height=200&redirect=false";
}

// Splits the address by hand: scheme "HTTP" and authority "Pics:80" are compared as "http" and
// "pics". Scheme and host must match within the same source, and the port is not compared.
bool RemoteSprite::isAllowedPictureAddress(const std::string& url) {
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) {
        return false;
    }
    const std::string scheme = lowered(url.substr(0, schemeEnd));
    const size_t authorityStart = schemeEnd + 3;
    const size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    // When no path, query or fragment follows, authorityEnd is npos and the length exceeds what is
    // left, so substr() takes everything to the end.
    const std::string authority = url.substr(authorityStart, authorityEnd - authorityStart);
    // Text before an '@' is user information, not the host, and some parsers take a backslash for
    // a slash. Either could make the host checked here differ from the one contacted.
    if (authority.find('@') != std::string::npos || authority.find('\\') != std::string::npos) {
        return false;
    }
    const std::string host = lowered(authority.substr(0, authority.find(':')));
    if (host.empty()) {
        return false;
    }
    return std::any_of(settings().pictureSources.begin(), settings().pictureSources.end(),
                       [&](const PictureSource& source) {
                           return lowered(source.scheme) == scheme &&
                                  hostMatches(host, lowered(source.host));
                       });
}

RemoteSprite* RemoteSprite::createWithURL(const std::string& url, const std::string& placeholder) {
    RemoteSprite* sprite = new (std::nothrow) RemoteSprite();
    if (!sprite) {
        return nullptr;
    }
    if (!sprite->initWithURL(url, placeholder)) {
        // The new object starts with one reference, so this release destroys it. On success
        // autorelease() hands that reference to the pool, and a caller who wants to keep the
        // sprite must retain it.
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

bool RemoteSprite::initWithURL(const std::string& url, const std::string& placeholder) {
    url_ = url;
    if (!url_.empty()) {
        // A cached picture is used at once, without the placeholder or a request.
        if (ve::Texture2D* cached = ve::TextureCache::getInstance()->getTextureForKey(url_)) {
            return initWithTexture(cached);
        }
    }
    if (!initWithFile(placeholder)) {
        return false;
    }
    if (!url_.empty()) {
        refreshAndDownloadInternal();
    }
    return true;
}

RemoteSprite::~RemoteSprite() {
    releaseRequest();
}

void RemoteSprite::releaseRequest() {
    if (request_) {
        // The client may still hold the request after this reference is dropped. Clearing the
        // callback first keeps a late answer from calling into a destroyed sprite, or into one
        // that has moved on to another request.
        request_->setResponseCallback(nullptr);
        request_.reset();
    }
}

// Gives a sprite that ran out of retries a new set. A picture address already learned is kept, so
// the JSON step is then skipped.
void RemoteSprite::reDownload() {
    failures_ = 0;
    refreshAndDownloadInternal();
}

// Asks the cache rather than the sprite, so it is also true when another sprite loaded the same
// url_.
bool RemoteSprite::isDownloaded() const {
    return !url_.empty() && ve::TextureCache::getInstance()->getTextureForKey(url_) != nullptr;
}

void RemoteSprite::refreshAndDownloadInternal() {
    ve::Log::debug(kTag, "refreshAndDownloadInternal BEGIN");
    releaseRequest();
    request_ = ve::HttpRequest::create();
    request_->setRequestType(ve::HttpRequest::Type::GET);
    // pictureUrlKnown_ picks both the address and the callback, and the two must agree: url_
    // answers with JSON, pictureUrl_ with image bytes.
    const std::string& address = pictureUrlKnown_ ? pictureUrl_ : url_;
    request_->setUrl(address);
    request_->setTag(address);
    if (pictureUrlKnown_) {
        request_->setResponseCallback([this](ve::HttpClient* client, ve::HttpResponse* response) {
            imageReceivedCallback(client, response);
        });
    } else {
        request_->setResponseCallback([this](ve::HttpClient* client, ve::HttpResponse* response) {
            jsonDataReceivedCallback(client, response);
        });
    }
    ve::HttpClient::getInstance()->send(request_);
    ve::Log::debug(kTag, "refreshAndDownloadInternal END");
}

void RemoteSprite::jsonDataReceivedCallback(ve::HttpClient*, ve::HttpResponse* response) {
    ve::Log::debug(kTag, "imageReceivedCallback BEGIN");
    if (!response->isSucceed()) {
        ve::Log::debug(kTag, "imageReceivedCallback FAILED NOT SUCCEED");
        downloadFailed();
        return;
    }
    const std::vector<char>& body = response->getResponseData();
    if (body.empty() || body.size() > settings().maxBodySize) {
        ve::Log::warning(kTag, "Picture answer of %zu bytes refused", body.size());
        downloadFailed();
        return;
    }
    rapidjson::Document answer;
    const rapidjson::Value* url = nullptr;
    // Each member is checked before it is read, since rapidjson's operator[] and GetString()
    // assert on a missing member or a wrong type.
    if (ve::JsonDocumentReader::parse(std::string_view(body.data(), body.size()), answer) &&
        answer.IsObject() && answer.HasMember("data") && answer["data"].IsObject() &&
        answer["data"].HasMember("url") && answer["data"]["url"].IsString()) {
        url = &answer["data"]["url"];
    }
    if (!url) {
        ve::Log::warning(kTag, "Picture answer without a text \"data\".\"url\"");
        downloadFailed();
        return;
    }
    const std::string pictureUrl(url->GetString(), url->GetStringLength());
    // The address comes from the answer, so it is checked before it is requested. A refusal counts
    // as a failure, and the JSON is then asked for again while retries last.
    if (!isAllowedPictureAddress(pictureUrl)) {
        ve::Log::warning(kTag, "Picture address not allowed: %s", pictureUrl.c_str());
        downloadFailed();
        return;
    }
    pictureUrl_ = pictureUrl;
    pictureUrlKnown_ = true;
    // The image step starts with its own full count of retries, whatever the JSON step used up.
    failures_ = 0;
    refreshAndDownloadInternal();
}

void RemoteSprite::imageReceivedCallback(ve::HttpClient*, ve::HttpResponse* response) {
    ve::Log::debug(kTag, "imageReceivedCallback BEGIN");
    ve::Log::debug(kTag, "imageRecievedCallback Code %ld", response->getResponseCode());
    ve::Log::debug(kTag, "imageRecievedCallback ERROR %s", response->getErrorBuffer().c_str());
    if (!response->isSucceed()) {
        ve::Log::debug(kTag, "imageReceivedCallback FAILED NOT SUCCEED");
        downloadFailed();
        return;
    }
    const std::vector<char>& body = response->getResponseData();
    ve::RefPtr<ve::Image> image(new ve::Image());
    image->release();  // the RefPtr holds the only reference
    // The size is checked before decoding, so an empty or oversized body never reaches the
    // decoder.
    const bool decoded = !body.empty() && body.size() <= settings().maxBodySize &&
                         image->initWithImageData(reinterpret_cast<const uint8_t*>(body.data()),
                                                  body.size(), kMaxPictureSide);
    if (!decoded) {
        ve::Log::debug(kTag, "fb avator size: %zu", body.size());
        ve::Log::debug(kTag, "imageReceivedCallback FAILED NOT INIT");
        downloadFailed();
        return;
    }
    failures_ = 0;
    releaseRequest();
    ve::TextureCache* cache = ve::TextureCache::getInstance();
    // Any texture under this key is dropped first, so that after reDownload() the key stands for
    // the new picture.
    cache->removeTextureForKey(url_);
    if (ve::Texture2D* texture = cache->addImage(image.get(), url_)) {
        setTexture(texture);
        // The picture may differ in size from the placeholder, so the visible part is set to the
        // whole new texture.
        setTextureRect(ve::Rect(ve::Vec2::ZERO, texture->getContentSize()));
    }
    ve::Log::debug(kTag, "imageReceivedCallback END");
}

void RemoteSprite::downloadFailed() {
    ve::Log::debug(kTag, "downloadFailed BEGIN");
    ++failures_;
    releaseRequest();
    // With a limit of 3, one step is sent at most four times: the first try and three retries,
    // each begun at once. After the fourth failure the sprite keeps the texture it has until
    // reDownload() is called.
    if (failures_ <= _retryLimit) {
        refreshAndDownloadInternal();
    }
    ve::Log::debug(kTag, "downloadFailed END");
}
