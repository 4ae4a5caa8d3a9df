/*
 * Loads sprites that show a placeholder at once and swap in a downloaded picture, against HTTP
 * servers on the loopback address. A download has two steps: a JSON answer names the picture's
 * address, then a second request fetches the picture. The fixture's dispatcher puts the client's
 * answers in a queue, and nothing happens to a sprite until a test pumps that queue, so the
 * callbacks run on the test's own thread. Request counts on the servers show which step was asked,
 * repeated or skipped.
 */
#include "game/player/RemoteSprite.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/network/CurlTransfer.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/support/LoopbackHttpServer.h"
#include "engine/textures/Image.h"
#include "engine/textures/TextureCache.h"
#include "services/desktop/LocalPictures.h"
#include "tests/support/TestFolder.h"

namespace {

using velmora_test::LoopbackHttpServer;

// The PNG bytes come from saving a raw image and reading the file back. Each call overwrites
// made.png in the folder, and a failed read gives an empty string. Four bytes a pixel: a 3 by 2
// image takes 24 raw bytes.
std::string pngBytes(const std::filesystem::path& folder, int width, int height) {
    ve::Image image;
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), 200);
    image.initWithRawData(pixels.data(), width, height, false);
    const std::string path = (folder / "made.png").string();
    image.saveToFile(path);
    return ve::FileUtils::getInstance()->getContents(path).value_or("");
}

class RemoteSpriteTest : public test_support::FolderTest {
protected:
    // The placeholder is 4 by 4 and the picture 3 by 2, so a sprite's content size alone tells
    // which one it shows. The folder becomes the search path because sprites name the placeholder
    // without a folder.
    RemoteSpriteTest() {
        ve::FileUtils::resetInstance();
        ve::FileUtils::getInstance()->setSearchPaths({folder_.string()});
        const std::string placeholder = pngBytes(folder_, 4, 4);
        ve::FileUtils::getInstance()->writeStringToFile(placeholder,
                                                        (folder_ / "fb_avatar.png").string());
        picture_ = pngBytes(folder_, 3, 2);

        RemoteSprite::resetSettings();
        // The scheme and the host are allowed as a pair, which is why an https address on the same
        // host counts as not allowed further down.
        RemoteSprite::setAllowedPictureSources({{"http", "127.0.0.1"}});
        ve::HttpClient::resetInstance();
        // Nothing runs here: the function is only queued under the lock, and pumpUntil runs it
        // later. The counter therefore tells how many answers were posted, not how many were
        // handled.
        ve::HttpClient::getInstance()->setMainThreadDispatcher([this](std::function<void()> f) {
            std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(std::move(f));
            ++answersPosted_;
        });
    }
    ~RemoteSpriteTest() override {
        // The client goes first because its dispatcher captures this fixture, whose queue and
        // mutex are about to be destroyed.
        ve::HttpClient::resetInstance();
        ve::AutoreleasePool::getInstance()->clear();
        ve::TextureCache::resetInstance();
        RemoteSprite::resetSettings();
        ve::FileUtils::resetInstance();
    }

    // Serves both steps from one server. The caller writes the JSON before this server and its
    // port exist, so tests that need a working picture address start a second server first.
    void startServer(const std::string& jsonAnswer, const std::string& pictureBody) {
        server_ =
            std::make_unique<LoopbackHttpServer>(std::map<std::string, LoopbackHttpServer::Answer>{
                {"/user/picture.json", {200, jsonAnswer}}, {"/pic.png", {200, pictureBody}}});
    }
    // The address is pasted in without escaping, so it must hold no quotes or backslashes.
    std::string pictureAnswer(const std::string& url) const {
        return R"({"data": {"url": ")" + url + R"("}})";
    }

    // Runs the answers handed to the main thread until `done` holds or a few seconds pass.
    bool pumpUntil(const std::function<bool()>& done) {
        // The limit turns an answer that never comes into a false result instead of a hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            std::deque<std::function<void()>> ready;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // The batch is taken out under the lock but run without it. A callback may start
                // the next request, whose answer is posted through the same mutex; holding it here
                // could deadlock.
                ready.swap(queue_);
            }
            for (auto& function : ready) {
                function();
            }
            // Checked after the batch, so even a condition that already holds lets the queued
            // functions run once.
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    RemoteSprite* create() {
        RemoteSprite* sprite =
            RemoteSprite::createWithURL(server_->url("/user/picture.json"), "fb_avatar.png");
        if (sprite) {
            // The retain and the release balance each other around the insertion; held_ is what
            // keeps the sprite for the rest of the test.
            sprite->retain();
            held_.emplace_back(sprite);
            sprite->release();
        }
        return sprite;
    }
    // True means only that no request is pending any more. A download that gave up after its
    // retries ends the same way, so callers check isDownloaded as well.
    bool finished(RemoteSprite* sprite) {
        return pumpUntil([sprite] { return !sprite->isRequestPending(); });
    }

    std::string picture_;
    std::unique_ptr<LoopbackHttpServer> server_;
    // Guards queue_, which the dispatcher fills and pumpUntil empties.
    std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
    // Atomic because tests read it without taking the mutex.
    std::atomic<int> answersPosted_{0};
    std::vector<ve::RefPtr<RemoteSprite>> held_;
};

// The picture has its own server, started first, since the JSON answer must contain its port.
// Separate servers also give each step its own request count.
TEST_F(RemoteSpriteTest, DownloadsThePictureNamedByTheAnswerAndCachesIt) {
    LoopbackHttpServer pictures({{"/pic.png", {200, picture_}}});
    server_ =
        std::make_unique<LoopbackHttpServer>(std::map<std::string, LoopbackHttpServer::Answer>{
            {"/user/picture.json", {200, pictureAnswer(pictures.url("/pic.png"))}}});

    RemoteSprite* sprite = create();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), ve::Size(4, 4)) << "the placeholder first";
    EXPECT_FALSE(sprite->isDownloaded());
    ASSERT_TRUE(finished(sprite));
    EXPECT_TRUE(sprite->isDownloaded());
    EXPECT_EQ(sprite->getContentSize(), ve::Size(3, 2));
    EXPECT_EQ(server_->requestCount(), 1);
    EXPECT_EQ(pictures.requestCount(), 1);

    // The same address again finds the texture of the first sprite, so nothing is pending even
    // before the queue is pumped.
    RemoteSprite* again = create();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isRequestPending());
    EXPECT_EQ(again->getTexture(), sprite->getTexture());
    EXPECT_EQ(server_->requestCount(), 1) << "a cached picture sends nothing";
}

TEST_F(RemoteSpriteTest, AnswerWithoutAPictureAddressIsRetriedThenThePlaceholderStays) {
    startServer(R"({"data": {}})", "");
    ve::ScopedLogCapture log;
    RemoteSprite* sprite = create();
    ASSERT_TRUE(finished(sprite));
    // An answer that parses but names no picture counts as a failed attempt, so the JSON address
    // is asked 1 + 3 = 4 times.
    EXPECT_EQ(server_->requestCount(), 4) << "the first attempt and three retries";
    EXPECT_EQ(log.count("Picture answer without a text \"data\".\"url\""), 4u);
    EXPECT_FALSE(sprite->isDownloaded());
    EXPECT_EQ(sprite->getContentSize(), ve::Size(4, 4));
}

TEST_F(RemoteSpriteTest, ABadPictureIsAskedAgainFromThePictureAddress) {
    server_ = std::make_unique<LoopbackHttpServer>(
        std::map<std::string, LoopbackHttpServer::Answer>{{"/pic.png", {200, "not a picture"}}});
    LoopbackHttpServer answers(
        {{"/user/picture.json", {200, pictureAnswer(server_->url("/pic.png"))}}});
    RemoteSprite* sprite =
        RemoteSprite::createWithURL(answers.url("/user/picture.json"), "fb_avatar.png");
    // Held here rather than through create(), which always asks server_; in this test server_ has
    // only the picture.
    ve::RefPtr<RemoteSprite> keep(sprite);
    ASSERT_TRUE(finished(sprite));
    // The retries repeat the failed step alone: the address is already known, so the JSON is asked
    // once and the picture four times.
    EXPECT_EQ(answers.requestCount(), 1);
    EXPECT_EQ(server_->requestCount(), 4);
    EXPECT_FALSE(sprite->isDownloaded());
}

TEST_F(RemoteSpriteTest, APictureAddressThatIsNotAllowedIsNeverAsked) {
    startServer("", "");
    const std::string port = server_->url("").substr(std::string("http://127.0.0.1:").size());
    // Each address breaks the allowed pair in another way: the wrong scheme, another host, the
    // allowed host placed as a user name before the real host, a local file, and a relative path
    // without scheme or host.
    for (const std::string& address : std::vector<std::string>{
             "https://127.0.0.1:" + port + "/pic.png", "http://evil.example/pic.png",
             "http://127.0.0.1@evil.example/pic.png", "file:///etc/passwd", "pic.png"}) {
        // A new server for each address starts its request count at zero and carries that address
        // in its answer.
        server_ =
            std::make_unique<LoopbackHttpServer>(std::map<std::string, LoopbackHttpServer::Answer>{
                {"/user/picture.json", {200, pictureAnswer(address)}},
                {"/pic.png", {200, picture_}}});
        ve::ScopedLogCapture log;
        RemoteSprite* sprite = create();
        ASSERT_TRUE(finished(sprite)) << address;
        EXPECT_EQ(server_->requestCount(), 4) << address;
        // The picture path exists on this server too, so the last request still being for the JSON
        // shows that the second step was not tried.
        EXPECT_NE(server_->lastRequest().find("/user/picture.json"), std::string::npos) << address;
        EXPECT_FALSE(sprite->isDownloaded()) << address;
        EXPECT_TRUE(log.contains("Picture address not allowed")) << address;
    }
}

TEST_F(RemoteSpriteTest, AnOversizedAnswerIsRefused) {
    // The JSON itself is valid and is only pushed over the limit of 1000 by 2000 leading spaces,
    // so the size is the reason for the refusal. Without retries one request is enough to see it.
    startServer(std::string(2000, ' ') + R"({"data": {"url": "http://127.0.0.1/pic.png"}})", "");
    RemoteSprite::setMaxBodySize(1000);
    RemoteSprite::setRetryLimit(0);
    ve::ScopedLogCapture log;
    RemoteSprite* sprite = create();
    ASSERT_TRUE(finished(sprite));
    EXPECT_EQ(server_->requestCount(), 1);
    EXPECT_TRUE(log.contains("refused"));
}

TEST_F(RemoteSpriteTest, ASpriteDestroyedMidDownloadIsNotCalledBack) {
    LoopbackHttpServer pictures({{"/pic.png", {200, picture_}}});
    server_ =
        std::make_unique<LoopbackHttpServer>(std::map<std::string, LoopbackHttpServer::Answer>{
            {"/user/picture.json", {200, pictureAnswer(pictures.url("/pic.png"))}}});
    {
        // Not made through create(), because held_ would keep the sprite alive past this block.
        ve::RefPtr<RemoteSprite> sprite(
            RemoteSprite::createWithURL(server_->url("/user/picture.json"), "fb_avatar.png"));
        // Drops the pool's reference, so that the end of the block really destroys the sprite.
        ve::AutoreleasePool::getInstance()->clear();
        ASSERT_TRUE(sprite->isRequestPending());
    }  // gone while its request is under way
    ASSERT_TRUE(pumpUntil([&] { return answersPosted_ == 1; }));
    // The counter rises when an answer is posted, which can happen just after pumpUntil took its
    // batch. One more pass runs an answer still in the queue, now that its sprite is gone.
    pumpUntil([] { return true; });
    // The JSON answer arrived, but with no sprite left the second step is not started and no
    // texture is stored under the address.
    EXPECT_EQ(pictures.requestCount(), 0);
    EXPECT_EQ(ve::TextureCache::getInstance()->getTextureForKey(server_->url("/user/picture.json")),
              nullptr);
}

TEST_F(RemoteSpriteTest, ProfilePictureAddressesNeedAPlainSocialId) {
    EXPECT_EQ(RemoteSprite::profilePictureURL("10155"),
              "http://profile-pictures.invalid/10155/picture?width=200&height=200&redirect=false");
    // These would change the path or the query of the address, or are not plain digits.
    for (const char* bad : {"", "12/../../x", "12?a=1", "abc", "1 2"}) {
        EXPECT_EQ(RemoteSprite::profilePictureURL(bad), "") << bad;
    }
    // A refused id still gives a usable sprite, with the placeholder and no request. Only a
    // missing placeholder, as in the last check, makes creation fail.
    RemoteSprite* sprite =
        RemoteSprite::createWithURL(RemoteSprite::profilePictureURL("x/y"), "fb_avatar.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->isRequestPending());
    EXPECT_EQ(sprite->getContentSize(), ve::Size(4, 4));
    EXPECT_EQ(RemoteSprite::createWithURL("http://127.0.0.1/x", "missing.png"), nullptr);
}

// The desktop's pictures, served in this process through both steps: a user's own picture from
// avatars/<id>.png in the writable folder; a missing, corrupt or oversized one keeps the
// placeholder with one log line and no retry.
TEST_F(RemoteSpriteTest, ProfilePicturesComeFromTheWritableFolder) {
    // Drops the fixture's loopback setting, so the profile address is judged by the default
    // picture sources.
    RemoteSprite::resetSettings();
    const std::filesystem::path avatars = folder_ / "writable" / "avatars";
    std::filesystem::create_directories(avatars);
    auto pictures = std::make_shared<services::LocalPictures>((folder_ / "writable").string(),
                                                              (folder_ / "fb_avatar.png").string(),
                                                              std::make_unique<ve::CurlTransfer>());
    ve::HttpClient::getInstance()->setTransport(pictures);
    std::ofstream(avatars / "1001.png", std::ios::binary) << picture_;
    // A PNG's signature and header chunk take 33 bytes, so 40 bytes begin like a picture but break
    // off inside the next chunk.
    std::ofstream(avatars / "1003.png", std::ios::binary) << picture_.substr(0, 40);
    std::ofstream(avatars / "1004.png", std::ios::binary) << picture_;
    // The file starts with a valid picture and is extended to one byte over the limit, so only its
    // size can rule it out.
    std::filesystem::resize_file(avatars / "1004.png",
                                 services::LocalPictures::kMaxPictureSize + 1);

    const struct {
        const char* id;
        ve::Size size;
        const char* logLine;  // the one line, or none
    } table[] = {
        {"1001", {3, 2}, nullptr},
        {"1002", {4, 4}, "No picture avatars/1002.png in the writable folder: the placeholder"},
        {"1003", {4, 4}, "avatars/1003.png is not a picture ("},
        {"1004", {4, 4}, "avatars/1004.png is larger than 2097152 bytes: the placeholder"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.id);
        ve::ScopedLogCapture log;
        RemoteSprite* sprite =
            RemoteSprite::createWithURL(RemoteSprite::profilePictureURL(row.id), "fb_avatar.png");
        ASSERT_NE(sprite, nullptr);
        ve::RefPtr<RemoteSprite> keep(sprite);
        ASSERT_TRUE(finished(sprite));
        // True in the placeholder rows too: the transport answers with the placeholder's bytes as
        // the picture, so the download succeeds and nothing is retried.
        EXPECT_TRUE(sprite->isDownloaded());
        EXPECT_EQ(sprite->getContentSize(), row.size);
        size_t lines = 0;
        for (const ve::LogLine& line : log.lines()) {
            // Lines below Info are left out of the count.
            lines += line.level >= ve::LogLevel::Info ? 1 : 0;
        }
        EXPECT_EQ(lines, row.logLine ? 1u : 0u);
        if (row.logLine) {
            EXPECT_TRUE(log.contains(row.logLine));
        }
    }
}

}  // namespace
