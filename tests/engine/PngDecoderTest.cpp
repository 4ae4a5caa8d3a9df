// The PNG reader against SDL2_image's on every colour type and bit depth, the premultiplication
// on every colour and alpha, and the files it refuses.
#include "engine/textures/PngDecoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "engine/textures/PremultipliedAlpha.h"

namespace {

// A PNG of the pixels in the given libpng format, written by libpng's simplified writer.
std::vector<uint8_t> encode(uint32_t format, int width, int height,
                            const std::vector<uint8_t>& pixels,
                            const std::vector<uint8_t>& colourMap = {}, int colourCount = 0) {
    // Written twice below: the first pass measures the file, the second fills a buffer of that
    // size. Both passes must get the same image, pixels and map.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    image.colormap_entries = static_cast<png_uint_32>(colourCount);
    png_alloc_size_t size = 0;
    const void* map = colourMap.empty() ? nullptr : colourMap.data();
    // With a null buffer libpng writes nothing and stores the needed byte count in `size`. The row
    // stride of 0 means tightly packed rows, which is how the callers lay out their pixels.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, map);
    std::vector<uint8_t> file(size);
    // Zero means failure. The empty result then stops the calling test at its
    // `ASSERT_FALSE(file.empty())`, before anything tries to decode it.
    if (png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(), 0, map) == 0) {
        ADD_FAILURE() << image.message;
        return {};
    }
    // The second call sets `size` to the bytes really written, so any spare tail of the buffer is
    // cut off.
    file.resize(size);
    return file;
}

// What SDL2_image makes of the file, in RGBA8 rows, premultiplied the reference way.
std::vector<uint8_t> decodeWithSdlImage(const std::vector<uint8_t>& file) {
    // The last argument hands the stream over, so SDL_image closes it on success and on failure.
    // `file` itself is only read and must outlive the call.
    SDL_Surface* decoded =
        IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    if (decoded == nullptr) {
        ADD_FAILURE() << IMG_GetError();
        return {};
    }
    // SDL_image may return a palette, grey or RGB surface. RGBA32 names the byte order R, G, B, A
    // in memory whatever the endianness, so the bytes can be compared directly.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    std::vector<uint8_t> pixels;
    for (int row = 0; row < rgba->h; ++row) {
        // Rows start `pitch` bytes apart, which may be more than `w * 4`. Copying row by row
        // leaves the padding out.
        const auto* start = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
        pixels.insert(pixels.end(), start, start + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    for (size_t at = 0; at < pixels.size(); at += 4) {
        for (size_t channel = 0; channel < 3; ++channel) {
            // Adding 127 before the division rounds to nearest: colour 100 at alpha 130 gives
            // 13000 + 127 = 13127, and 13127 / 255 = 51, where plain division would give 50. Alpha
            // stays as it is.
            pixels[at + channel] =
                static_cast<uint8_t>((pixels[at + channel] * pixels[at + 3] + 127) / 255);
        }
    }
    return pixels;
}

// Samples of every byte value in each channel, per pixel `channels` bytes (or 16-bit words).
std::vector<uint8_t> samples(int width, int height, int channels, int bytesPerChannel) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * channels * bytesPerChannel));
    for (size_t at = 0; at < pixels.size(); ++at) {
        // The cast keeps the low eight bits, and `at / 7` shifts the pattern so that it does not
        // simply repeat: index 7 gives 259 + 1 = 260, stored as 4. In 16-bit formats the two bytes
        // of a sample are filled separately.
        pixels[at] = static_cast<uint8_t>(at * 37 + at / 7);
    }
    return pixels;
}

// The results of one decode call gathered in a value, so a test can check the flag first and print
// `error` when it is false.
struct Decoded {
    bool ok = false;
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    std::string error;
};

Decoded decode(const std::vector<uint8_t>& file) {
    Decoded decoded;
    decoded.ok = ve::PngDecoder::decode(file.data(), file.size(), decoded.pixels, decoded.width,
                                        decoded.height, decoded.error);
    return decoded;
}

// One row of the format table. `channels` and `bytesPerChannel` size the sample buffer, so they
// must agree with `format`: too small a value would let libpng read past the end of the pixels.
struct FormatRow {
    const char* name;
    uint32_t format;
    int channels;
    int bytesPerChannel;
};

class PngFormatTest : public ::testing::TestWithParam<FormatRow> {};

TEST_P(PngFormatTest, DecodesAsSdlImageDoesAndPremultiplies) {
    const FormatRow row = GetParam();
    // The odd width gives grey rows of 37 bytes and RGB rows of 111, neither a multiple of four,
    // so a wrong row stride shows up. Unequal sides do the same for swapped dimensions.
    constexpr int kWidth = 37;
    constexpr int kHeight = 11;
    const auto file = encode(row.format, kWidth, kHeight,
                             samples(kWidth, kHeight, row.channels, row.bytesPerChannel));
    ASSERT_FALSE(file.empty());
    const Decoded decoded = decode(file);
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.width, kWidth);
    EXPECT_EQ(decoded.height, kHeight);
    // Both decoders read the same file, so the comparison does not depend on how libpng converted
    // the samples while writing it.
    EXPECT_EQ(decoded.pixels, decodeWithSdlImage(file));
}

// `name` becomes the suffix of the test name, so it has to be unique and made of letters and
// digits. The two linear formats take 16-bit samples, hence the 2 in the last column.
INSTANTIATE_TEST_SUITE_P(Formats, PngFormatTest,
                         ::testing::Values(FormatRow{"gray", PNG_FORMAT_GRAY, 1, 1},
                                           FormatRow{"grayAlpha", PNG_FORMAT_GA, 2, 1},
                                           FormatRow{"rgb", PNG_FORMAT_RGB, 3, 1},
                                           FormatRow{"rgba", PNG_FORMAT_RGBA, 4, 1},
                                           FormatRow{"gray16", PNG_FORMAT_LINEAR_Y, 1, 2},
                                           FormatRow{"rgba16", PNG_FORMAT_LINEAR_RGB_ALPHA, 4, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PngDecoderTest, APaletteWithTransparentEntriesGetsItsAlpha) {
    // Four colours, the last two partly and fully transparent; every pixel picks one.
    const std::vector<uint8_t> palette{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128, 9, 9, 9, 0};
    std::vector<uint8_t> indices(24);
    for (size_t at = 0; at < indices.size(); ++at) {
        // Indices run 0, 1, 2, 3 and start again, so the third and fourth pixels show the two
        // transparent entries.
        indices[at] = static_cast<uint8_t>(at % 4);
    }
    // In this format a pixel is a one-byte index, and the palette holds four RGBA entries of four
    // bytes.
    const auto file = encode(PNG_FORMAT_RGBA_COLORMAP, 6, 4, indices, palette, 4);
    ASSERT_FALSE(file.empty());
    const Decoded decoded = decode(file);
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.pixels, decodeWithSdlImage(file));
    // Bytes 8 to 15 are pixels 2 and 3. Blue 255 at alpha 128 becomes (32640 + 127) / 255 = 128,
    // and at alpha 0 the 9s become 0. These literal values check the result independently of the
    // reference decoder.
    EXPECT_EQ((std::vector<uint8_t>(decoded.pixels.begin() + 8, decoded.pixels.begin() + 16)),
              (std::vector<uint8_t>{0, 0, 128, 128, 0, 0, 0, 0}));
}

// Calls the premultiplication directly, without a PNG around it. Red and green each meet all 256 x
// 256 pairs of colour and alpha, in opposite order, so mixed-up channels would be noticed.
TEST(PngDecoderTest, PremultipliesEveryColourByEveryAlphaRoundedToNearest) {
    std::vector<uint8_t> pixels;
    for (int colour = 0; colour < 256; ++colour) {
        for (int alpha = 0; alpha < 256; ++alpha) {
            pixels.insert(pixels.end(),
                          {static_cast<uint8_t>(colour), static_cast<uint8_t>(255 - colour),
                           static_cast<uint8_t>(colour / 2 + 1), static_cast<uint8_t>(alpha)});
        }
    }
    // The call below works in place, so the expected values need an untouched copy.
    const std::vector<uint8_t> original = pixels;
    // The count is in pixels, not bytes: 65536 here.
    ve::premultiplyAlpha(pixels.data(), pixels.size() / 4);
    for (size_t at = 0; at < pixels.size(); at += 4) {
        const unsigned alpha = original[at + 3];
        for (size_t channel = 0; channel < 3; ++channel) {
            // An ASSERT stops at the first wrong value instead of reporting up to 196608 of them.
            ASSERT_EQ(pixels[at + channel], (original[at + channel] * alpha + 127) / 255)
                << "colour " << int(original[at + channel]) << " alpha " << alpha;
        }
        ASSERT_EQ(pixels[at + 3], alpha);
    }
}

// The CRC-32 that PNG chunks carry, computed bit by bit. The register starts as all ones and is
// inverted at the end, and both steps are needed to match the stored sums.
uint32_t crc32Of(const uint8_t* data, size_t length) {
    uint32_t crc = 0xffffffffu;
    for (size_t at = 0; at < length; ++at) {
        crc ^= data[at];
        for (int bit = 0; bit < 8; ++bit) {
            // `0u - (crc & 1u)` is all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied only when a one is shifted out.
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// PNG stores integers with the highest byte first: 258 is written as 0, 0, 1, 2.
void putBigEndian(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value >> 24);
    at[1] = static_cast<uint8_t>(value >> 16);
    at[2] = static_cast<uint8_t>(value >> 8);
    at[3] = static_cast<uint8_t>(value);
}

TEST(PngDecoderTest, RefusesBrokenFilesWithTheReasonAndNoPixels) {
    const auto good = encode(PNG_FORMAT_RGBA, 8, 8, samples(8, 8, 4, 1));
    ASSERT_FALSE(good.empty());
    struct BadFile {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<BadFile> files;
    files.push_back({"cut short", {good.begin(), good.begin() + good.size() / 2}});
    // 33 bytes are the 8 of the signature and the 25 of the IHDR chunk: length 4, type 4, data 13,
    // check sum 4. No image data follows.
    files.push_back({"header only", {good.begin(), good.begin() + 33}});
    auto flipped = good;
    // The last 12 bytes are the IEND chunk and the 4 before them the check sum of the image data,
    // so 20 from the end still lies in the data.
    flipped[good.size() - 20] ^= 0xff;  // inside the image data: its check sum fails
    files.push_back({"damaged data", flipped});
    auto huge = good;  // a valid header asking for a picture no texture can hold
    // The width sits at offset 16, after the signature, the chunk length and the chunk type.
    putBigEndian(huge.data() + 16, ve::PngDecoder::kMaxSide + 1);
    // The check sum at offset 29 covers the type and the 13 data bytes, 17 bytes from offset 12.
    // Without a new one the file would be refused as damaged, not as too wide.
    putBigEndian(huge.data() + 29, crc32Of(huge.data() + 12, 17));
    files.push_back({"too wide", huge});
    files.push_back({"not a picture", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}});
    for (const BadFile& file : files) {
        // Starts with bytes in it, so the check for emptiness below proves that a refusal clears
        // old contents.
        std::vector<uint8_t> pixels{1, 2, 3};
        int width = 0;
        int height = 0;
        std::string error;
        EXPECT_FALSE(ve::PngDecoder::decode(file.bytes.data(), file.bytes.size(), pixels, width,
                                            height, error))
            << file.what;
        EXPECT_FALSE(error.empty()) << file.what;
        EXPECT_TRUE(pixels.empty()) << file.what;
        EXPECT_EQ(width * height, 0) << file.what;
    }
}

}  // namespace
