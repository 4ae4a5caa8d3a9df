// Pictures decoded on worker threads: the biggest file first, every file finished once (a broken
// one as no image), and a decoder dropped with files still queued.
#include "engine/textures/BackgroundDecoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestAssets.h"

namespace {

class BackgroundDecoderTest : public ::testing::Test {
protected:
    // The bytes of a PNG of the given size (RGBA noise, so that bigger pictures make bigger files).
    std::string pngBytes(const std::string& name, int width, int height) {
        std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4));
        uint32_t state = 12345;
        for (uint8_t& byte : pixels) {
            state = state * 1664525u + 1013904223u;
            byte = static_cast<uint8_t>(state >> 24);
        }
        assets.writePngPixels(name, width, height, pixels);
        std::ifstream file(assets.path() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    // Everything the decoder finishes, waiting for each.
    static std::vector<std::pair<std::string, ve::RefPtr<ve::Image>>> finishAll(
        ve::BackgroundDecoder& decoder) {
        std::vector<std::pair<std::string, ve::RefPtr<ve::Image>>> finished;
        while (decoder.getPendingCount() > 0) {
            decoder.waitForFinished();
            for (auto& entry : decoder.takeFinished()) {
                finished.push_back(std::move(entry));
            }
        }
        return finished;
    }
    velmora_test::TestAssetFolder assets;
};

TEST_F(BackgroundDecoderTest, OneWorkerTakesTheBiggestQueuedFileFirst) {
    const std::string first = pngBytes("first.png", 600, 600);
    const std::string small = pngBytes("small.png", 8, 8);
    const std::string big = pngBytes("big.png", 200, 200);
    const std::string middle = pngBytes("middle.png", 60, 60);
    ve::BackgroundDecoder decoder(1);
    // The worker starts on the first file at once; of those queued behind it (within
    // microseconds, while it decodes) the biggest goes first, whatever the order they came in.
    decoder.add("first", first);
    decoder.add("small", small);
    decoder.add("big", big);
    decoder.add("middle", middle);
    const auto finished = finishAll(decoder);
    std::vector<std::string> order;
    for (const auto& [key, image] : finished) {
        order.push_back(key);
        ASSERT_NE(image, nullptr) << key;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"first", "big", "middle", "small"}));
    EXPECT_EQ(finished[1].second->getWidth(), 200);
    EXPECT_TRUE(finished[1].second->hasPremultipliedAlpha());
}

TEST_F(BackgroundDecoderTest, EveryFileIsFinishedOnceABrokenOneWithoutAnImage) {
    ve::BackgroundDecoder decoder(4);
    std::vector<std::string> keys;
    for (int index = 0; index < 12; ++index) {
        keys.push_back("sheet" + std::to_string(index));
        decoder.add(keys.back(), pngBytes(keys.back() + ".png", 16 + index, 9));
    }
    decoder.add("broken", "not a picture");
    decoder.add("sheet3", "a second file under a pending key is ignored");
    EXPECT_TRUE(decoder.isPending("sheet3"));
    EXPECT_EQ(decoder.getPendingCount(), 13u);
    const auto finished = finishAll(decoder);
    ASSERT_EQ(finished.size(), 13u);
    for (const auto& [key, image] : finished) {
        EXPECT_FALSE(decoder.isPending(key));
        if (key == "broken") {
            EXPECT_EQ(image, nullptr);
        } else {
            ASSERT_NE(image, nullptr) << key;
            EXPECT_EQ(image->getWidth(), 16 + std::stoi(key.substr(5))) << key;
        }
    }
    decoder.waitForFinished();  // nothing pending: returns at once
    EXPECT_TRUE(decoder.takeFinished().empty());
}

TEST_F(BackgroundDecoderTest, DroppedWithFilesQueuedItWaitsOnlyForThoseStarted) {
    const std::string bytes = pngBytes("sheet.png", 256, 256);
    auto decoder = std::make_unique<ve::BackgroundDecoder>(2);
    for (int index = 0; index < 40; ++index) {
        decoder->add("sheet" + std::to_string(index), bytes);
    }
    decoder.reset();  // ends without decoding the forty
    SUCCEED();
}

}  // namespace
