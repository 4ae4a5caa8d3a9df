/*
 * Checks that a picture's size is read from its header bytes and that a side limit turns a picture
 * away before it is decoded. The fixture saves real PNG and JPEG files with SDL_image, reads them
 * back as bytes and can rewrite the size fields of a JPEG, so that a small file claims a huge
 * size. The first test hands such bytes to ve::readPictureSize, the second to
 * ve::Image::initWithImageData together with a limit. Both walk a table of cases whose label names
 * the one that failed.
 */
#include "engine/textures/PictureHeader.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/textures/Image.h"
#include "tests/support/TestFolder.h"

namespace {

class PictureHeaderTest : public test_support::FolderTest {
protected:
    // A real picture of `side` x `side` grey pixels in `format` ("png" or "jpg"), as its bytes.
    std::vector<uint8_t> picture(const std::string& format, int side) const {
        // The surface made from these pixels refers to them without copying, so the vector has to
        // outlive it: SDL_FreeSurface runs while it is still in scope.
        std::vector<uint8_t> pixels(static_cast<size_t>(side) * side * 4, 128);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), side, side, 32,
                                                                  side * 4, SDL_PIXELFORMAT_RGBA32);
        const std::string file = path("picture." + format);
        const int saved = format == "png" ? IMG_SavePNG(surface, file.c_str())
                                          : IMG_SaveJPG(surface, file.c_str(), 90);
        SDL_FreeSurface(surface);
        // EXPECT, because a fatal ASSERT needs a function that returns void.
        EXPECT_EQ(saved, 0) << IMG_GetError();
        const std::string bytes = contents("picture." + format);
        return {bytes.begin(), bytes.end()};
    }

    // The JPEG with its frame header claiming `width` x `height`: the scan stays that of the small
    // picture, so only a decoder that trusts the header would allocate for the claimed size.
    std::vector<uint8_t> jpegClaiming(int width, int height) const {
        std::vector<uint8_t> bytes = picture("jpg", 16);
        // Starts after the two-byte start marker. A frame header is FF C0 (baseline) or FF C2
        // (progressive), two bytes of length, one of precision, then height and width with the
        // high byte first: 60000 is 0xEA60, stored as EA 60. The bound keeps at + 8 inside the
        // bytes.
        for (size_t at = 2; at + 9 < bytes.size(); ++at) {
            if (bytes[at] == 0xFF && (bytes[at + 1] == 0xC0 || bytes[at + 1] == 0xC2)) {
                bytes[at + 5] = static_cast<uint8_t>(height >> 8);
                bytes[at + 6] = static_cast<uint8_t>(height);
                bytes[at + 7] = static_cast<uint8_t>(width >> 8);
                bytes[at + 8] = static_cast<uint8_t>(width);
                return bytes;
            }
        }
        ADD_FAILURE() << "no frame header in the JPEG";
        return bytes;
    }
};

TEST_F(PictureHeaderTest, ReadsTheSizeOfPngAndJpegHeadersOnly) {
    const auto png = picture("png", 12);
    const auto jpeg = jpegClaiming(60000, 3000);
    const std::string gif = "GIF89a\x10\x00\x10\x00";
    // The cut PNG keeps its 8-byte signature and the length and type of its first chunk, 16 bytes
    // in all, so it ends just where the width would begin.
    const struct {
        const char* label;
        std::vector<uint8_t> bytes;
        bool known;
        int width;
        int height;
    } cases[] = {
        {"png", png, true, 12, 12},
        {"jpeg", picture("jpg", 20), true, 20, 20},
        {"jpeg claiming 60000 x 3000", jpeg, true, 60000, 3000},
        {"jpeg cut after its first bytes", {jpeg.begin(), jpeg.begin() + 20}, false, 0, 0},
        {"png cut inside its header", {png.begin(), png.begin() + 16}, false, 0, 0},
        {"gif", {gif.begin(), gif.end()}, false, 0, 0},
        {"nothing", {}, false, 0, 0},
    };
    for (const auto& testCase : cases) {
        const auto size = ve::readPictureSize(testCase.bytes.data(), testCase.bytes.size());
        ASSERT_EQ(size.has_value(), testCase.known) << testCase.label;
        if (size) {
            EXPECT_EQ(size->width, testCase.width) << testCase.label;
            EXPECT_EQ(size->height, testCase.height) << testCase.label;
        }
    }
}

// Decoding a 60000 x 60000 picture would ask for 14 GB, which the sanitizers' allocator refuses by
// ending the test: the header alone refuses it.
TEST_F(PictureHeaderTest, APictureLargerThanItsLimitIsRefusedBeforeDecoding) {
    // The limit is inclusive: a side of 16 passes at 16, while 40 fails at 39. In the 16 x 2049
    // case only the height is over, so a check of the width alone would let it through.
    const struct {
        const char* label;
        std::vector<uint8_t> bytes;
        int maxSide;
        bool decoded;
        const char* logged;
    } cases[] = {
        {"huge jpeg", jpegClaiming(60000, 60000), ve::PngDecoder::kMaxSide, false,
         "is 60000x60000, more than 16384 pixels a side"},
        {"jpeg over an avatar's limit", jpegClaiming(16, 2049), 2048, false,
         "is 16x2049, more than 2048 pixels a side"},
        {"png over an avatar's limit", picture("png", 40), 39, false, "is 40x40"},
        {"jpeg at the limit", picture("jpg", 16), 16, true, nullptr},
        {"png at the limit", picture("png", 16), 16, true, nullptr},
        {"a format whose header is not read",
         {'B', 'M', 0, 0, 0, 0},
         2048,
         false,
         "neither a PNG nor a JPEG"},
    };
    for (const auto& testCase : cases) {
        // One capture per case, so that the check for no lines at all is not upset by what an
        // earlier case logged.
        ve::ScopedLogCapture log;
        ve::Image image;
        EXPECT_EQ(
            image.initWithImageData(testCase.bytes.data(), testCase.bytes.size(), testCase.maxSide),
            testCase.decoded)
            << testCase.label;
        if (testCase.logged) {
            EXPECT_TRUE(log.contains(testCase.logged)) << testCase.label;
        } else {
            EXPECT_TRUE(log.lines().empty()) << testCase.label;
        }
        EXPECT_EQ(image.getData().empty(), !testCase.decoded) << testCase.label;
    }
}

}  // namespace
