/*
 * Turns PNG bytes in memory into premultiplied RGBA8 pixels with libpng. decode checks the
 * signature, sets up the libpng structures and a MemorySource on its own stack, then hands over to
 * readImage, which pulls bytes through readFromMemory. A libpng error goes to keepError, which
 * stores the text in the caller's error string and jumps back to the setjmp in readImage, so
 * decode frees the structures on one path for success and failure.
 */
#include "engine/textures/PngDecoder.h"

#include <png.h>

#include <cstring>

#include "engine/textures/PremultipliedAlpha.h"

namespace ve {

namespace {

struct MemorySource {
    const uint8_t* data;
    size_t length;
    size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, size_t count) {
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    // offset never passes length, so the subtraction cannot wrap: with 100 bytes and offset 90,
    // asking for 10 succeeds and asking for 20 ends the read.
    if (count > source->length - source->offset) {
        png_error(png, "the file ends early");
    }
    std::memcpy(out, source->data + source->offset, count);
    source->offset += count;
}

// libpng requires that an error handler does not return. The message is copied first, because the
// jump abandons the frames it may live in.
[[noreturn]] void keepError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Everything libpng may jump out of runs here: no object with a destructor lives in this frame.
bool readImage(png_structp png, png_infop info, std::vector<uint8_t>& rgba, int& width,
               int& height) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_read_info(png, info);
    png_set_expand(png);  // palette and low bit depths to 8 bits, a transparent colour to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    width = static_cast<int>(png_get_image_width(png, info));
    height = static_cast<int>(png_get_image_height(png, info));
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // Rows are written at a stride of rowBytes, so a longer row would run past the buffer. After
    // the conversions above, a width of 10 must give 40 bytes.
    if (png_get_rowbytes(png, info) != rowBytes) {
        png_error(png, "unexpected row size");
    }
    rgba.resize(rowBytes * static_cast<size_t>(height));
    for (int pass = 0; pass < passes; ++pass) {
        for (int row = 0; row < height; ++row) {
            uint8_t* pixels = rgba.data() + rowBytes * static_cast<size_t>(row);
            png_read_row(png, pixels, nullptr);
            // Later passes of an interlaced image add pixels to rows already begun, so multiplying
            // between passes would apply alpha twice to the earlier ones.
            if (passes == 1) {
                premultiplyAlpha(pixels, static_cast<size_t>(width));  // while the row is in cache
            }
        }
    }
    if (passes > 1) {
        premultiplyAlpha(rgba.data(), static_cast<size_t>(width) * static_cast<size_t>(height));
    }
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

bool PngDecoder::isPng(const uint8_t* data, size_t length) {
    return data != nullptr && length >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

bool PngDecoder::decode(const uint8_t* data, size_t length, std::vector<uint8_t>& rgba, int& width,
                        int& height, std::string& error) {
    rgba.clear();
    width = 0;
    height = 0;
    if (!isPng(data, length)) {
        error = "not a PNG file";
        return false;
    }
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, keepError, ignoreWarning);
    if (png == nullptr) {
        error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "out of memory";
        return false;
    }
    // A larger image fails while its header is read, before the pixel buffer is sized.
    png_set_user_limits(png, kMaxSide, kMaxSide);
    MemorySource source{data, length, 0};
    png_set_read_fn(png, &source, readFromMemory);
    const bool read = readImage(png, info, rgba, width, height);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!read) {
        rgba = {};
        width = 0;
        height = 0;
    }
    return read;
}

}  // namespace ve
