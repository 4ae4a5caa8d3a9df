#include "engine/textures/TextureCache.h"

#include <gtest/gtest.h>

#include "TestAssets.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/Image.h"

namespace {

using ve::TextureCache;

class TextureCacheTest : public ::testing::Test {
protected:
    void TearDown() override {
        TextureCache::resetInstance();
        ve::AutoreleasePool::getInstance()->clear();
    }
    velmora_test::TestAssetFolder assets;
    TextureCache* cache = TextureCache::getInstance();
};

TEST_F(TextureCacheTest, ATextureIsLoadedOnceAndKeepsItsSizeHeadless) {
    assets.writePng("a.png", 6, 4);
    ve::Texture2D* texture = cache->addImage("a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), ve::Size(6, 4));
    EXPECT_EQ(texture->getName(), 0u);  // no renderer: no GL object
    EXPECT_EQ(cache->addImage("a.png"), texture);
    EXPECT_EQ(cache->getTextureForKey("a.png"), texture);
    cache->removeTextureForKey("a.png");
    EXPECT_EQ(cache->getTextureForKey("a.png"), nullptr);
}

TEST_F(TextureCacheTest, MissingOrCorruptImageIsNullAndNamedInTheLog) {
    assets.writeText("broken.png", "not a png at all");
    for (const char* name : {"missing.png", "broken.png"}) {
        ve::ScopedLogCapture log;
        EXPECT_EQ(cache->addImage(name), nullptr);
        EXPECT_TRUE(log.contains(name)) << name;
    }
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AnImageFromMemoryIsKeptUnderItsKey) {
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
    EXPECT_FALSE(undecoded.initWithImageData(reinterpret_cast<const uint8_t*>("not a png"), 9));
    EXPECT_EQ(cache->addImage(&undecoded, "avatar_43"), nullptr);
    EXPECT_EQ(cache->addImage(nullptr, "avatar_44"), nullptr);
    EXPECT_TRUE(log.contains("avatar_43"));
    EXPECT_TRUE(log.contains("avatar_44"));
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, UnusedTexturesAreDroppedAndHeldOnesKept) {
    assets.writePng("a.png", 1, 1);
    assets.writePng("b.png", 1, 1);
    ve::RefPtr<ve::Texture2D> held = cache->addImage("a.png");
    cache->addImage("b.png");
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("a.png"), held.get());
    EXPECT_EQ(cache->getTextureForKey("b.png"), nullptr);
}

}  // namespace
