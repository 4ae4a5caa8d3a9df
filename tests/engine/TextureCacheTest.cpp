/*
 * Checks the cache that turns image files and decoded images into textures kept by key: reuse,
 * removal, failures named in the log, dropping of unused textures, and prefetching. Most tests run
 * without a renderer, where a texture has its size but no GL object. Two tests first give the
 * Director a renderer, since prefetching does nothing without one; pictures are then decoded in
 * the background and become textures through addImage or uploadPrefetched. The files come from a
 * test asset folder, and the shared instances are reset after each test.
 */
#include "engine/textures/TextureCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestAssets.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/textures/Image.h"

namespace {

using ve::TextureCache;

class TextureCacheTest : public ::testing::Test {
protected:
    // The Director goes first, with the renderer some tests gave it, then the cache with its
    // textures. The pool is emptied last, so that nothing put into it until then is carried into
    // the next test.
    void TearDown() override {
        ve::Director::resetInstance();
        TextureCache::resetInstance();
        ve::AutoreleasePool::getInstance()->clear();
    }
    velmora_test::TestAssetFolder assets;
    // GoogleTest builds a new fixture for each test, so this pointer is fetched again after the
    // previous TearDown has reset the instance.
    TextureCache* cache = TextureCache::getInstance();
};

TEST_F(TextureCacheTest, ATextureIsLoadedOnceAndKeepsItsSizeHeadless) {
    // Width and height differ, so swapping them would show.
    assets.writePng("a.png", 6, 4);
    ve::Texture2D* texture = cache->addImage("a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), ve::Size(6, 4));
    EXPECT_EQ(texture->getName(), 0u);  // no renderer: no GL object
    EXPECT_EQ(cache->addImage("a.png"), texture);
    EXPECT_EQ(cache->getTextureForKey("a.png"), texture);
    // From here on only the key is used, since the cache no longer keeps the texture alive.
    cache->removeTextureForKey("a.png");
    EXPECT_EQ(cache->getTextureForKey("a.png"), nullptr);
}

TEST_F(TextureCacheTest, MissingOrCorruptImageIsNullAndNamedInTheLog) {
    assets.writeText("broken.png", "not a png at all");
    for (const char* name : {"missing.png", "broken.png"}) {
        // A new capture for each name, so the message about one file cannot pass for the other.
        ve::ScopedLogCapture log;
        EXPECT_EQ(cache->addImage(name), nullptr);
        EXPECT_TRUE(log.contains(name)) << name;
    }
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AnImageFromMemoryIsKeptUnderItsKey) {
    // Red 200 premultiplied by 128/255 is about 100.4, so the first byte read below is 100, while
    // alpha itself stays 128.
    assets.writePng("half.png", 2, 2, {200, 100, 50, 128});
    const auto bytes =
        ve::FileUtils::getInstance()->getContents((assets.path() / "half.png").string());
    ASSERT_TRUE(bytes);
    ve::Image image;
    ASSERT_TRUE(
        image.initWithImageData(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
    EXPECT_EQ(image.getWidth(), 2);
    // Colours come premultiplied by alpha.
    EXPECT_EQ(image.getData()[0], 100);
    EXPECT_EQ(image.getData()[3], 128);

    ve::Texture2D* texture = cache->addImage(&image, "avatar_42");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache->getTextureForKey("avatar_42"), texture);
    cache->removeTexture(texture);
    EXPECT_EQ(cache->getTextureCount(), 0u);

    ve::ScopedLogCapture log;
    ve::Image undecoded;
    // 9 is the length of the text without its terminating zero.
    EXPECT_FALSE(undecoded.initWithImageData(reinterpret_cast<const uint8_t*>("not a png"), 9));
    // An image without pixels and a null image are both refused. There is no file name to report,
    // so the log must name the key.
    EXPECT_EQ(cache->addImage(&undecoded, "avatar_43"), nullptr);
    EXPECT_EQ(cache->addImage(nullptr, "avatar_44"), nullptr);
    EXPECT_TRUE(log.contains("avatar_43"));
    EXPECT_TRUE(log.contains("avatar_44"));
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, UnusedTexturesAreDroppedAndHeldOnesKept) {
    assets.writePng("a.png", 1, 1);
    assets.writePng("b.png", 1, 1);
    // The RefPtr is a reference besides the cache's own. Nothing in the test holds b.png, so only
    // that one may be dropped.
    ve::RefPtr<ve::Texture2D> held = cache->addImage("a.png");
    cache->addImage("b.png");
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("a.png"), held.get());
    EXPECT_EQ(cache->getTextureForKey("b.png"), nullptr);
}

// With a renderer, prefetched pictures decode on worker threads and are uploaded on this thread:
// waiting for one uploads every other one finished meanwhile; one that cannot be decoded is null
// and named in the log, as it is without prefetching.
TEST_F(TextureCacheTest, PrefetchedPicturesAreUploadedOnceAndABrokenOneIsNamed) {
    // The renderer must be set before prefetchImages is called, otherwise nothing would become
    // pending.
    ve::Director::getInstance()->setRenderer(std::make_unique<ve::Renderer>());
    std::vector<std::string> names;
    for (int index = 0; index < 6; ++index) {
        names.push_back("sheet" + std::to_string(index) + ".png");
        // The widths run from 10 to 15, so each texture can be matched to its file later.
        assets.writePng(names.back(), 10 + index, 4, {200, 100, 50, 128});
    }
    assets.writeText("broken.png", "not a png at all");
    names.push_back("broken.png");
    names.push_back("missing.png");
    cache->prefetchImages(names);
    // Eight names went in. The broken file counts as pending because it can be read, and only
    // decoding shows that it is no picture.
    EXPECT_EQ(cache->getPendingImageCount(), 7u);  // the missing file is not read

    // The last sheet is asked for first, while the others may be finished or still in work.
    ve::Texture2D* last = cache->addImage("sheet5.png");
    ASSERT_NE(last, nullptr);
    EXPECT_NE(last->getName(), 0u);
    EXPECT_EQ(last->getContentSize(), ve::Size(15, 4));
    for (int index = 0; index < 5; ++index) {
        ve::Texture2D* texture = cache->addImage(names[static_cast<size_t>(index)]);
        ASSERT_NE(texture, nullptr) << index;
        // The width shows that a picture decoded in the background ended up under its own name.
        EXPECT_EQ(texture->getPixelsWide(), 10 + index);
    }
    for (const char* bad : {"broken.png", "missing.png"}) {
        // The capture starts after the prefetch, so the message has to come while addImage is
        // handling the name.
        ve::ScopedLogCapture log;
        EXPECT_EQ(cache->addImage(bad), nullptr) << bad;
        EXPECT_TRUE(log.contains(bad)) << bad;
    }
    // The broken picture must leave the pending list as well, although it never became a texture.
    EXPECT_EQ(cache->getPendingImageCount(), 0u);
    EXPECT_EQ(cache->getTextureCount(), 6u);
}

TEST_F(TextureCacheTest, UploadingPrefetchedPicturesWaitsForNoneAndSkipsThoseAlreadyThere) {
    ve::Director::getInstance()->setRenderer(std::make_unique<ve::Renderer>());
    assets.writePng("a.png", 3, 3);
    assets.writePng("b.png", 5, 5);
    cache->prefetchImages({"a.png", "b.png"});
    cache->prefetchImages({"a.png"});  // already pending: not read again
    EXPECT_EQ(cache->getPendingImageCount(), 2u);
    // uploadPrefetched does not wait, so the loop sleeps to give the decoding time. The limit of
    // 2000 rounds, two seconds or a little more, turns a picture that never arrives into a failure
    // instead of an endless loop.
    for (int round = 0; round < 2000 && cache->getPendingImageCount() > 0; ++round) {
        cache->uploadPrefetched();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(cache->getPendingImageCount(), 0u);
    EXPECT_EQ(cache->getTextureCount(), 2u);
    ve::Texture2D* a = cache->getTextureForKey("a.png");
    ASSERT_NE(a, nullptr);
    cache->prefetchImages({"a.png"});  // already a texture: nothing to do
    EXPECT_EQ(cache->getPendingImageCount(), 0u);
    EXPECT_EQ(cache->addImage("a.png"), a);
}

TEST_F(TextureCacheTest, WithoutARendererNothingIsPrefetched) {
    assets.writePng("a.png", 3, 3);
    cache->prefetchImages({"a.png"});
    EXPECT_EQ(cache->getPendingImageCount(), 0u);
    // addImage still loads the picture directly, only without a GL object.
    EXPECT_EQ(cache->addImage("a.png")->getName(), 0u);
}

}  // namespace
