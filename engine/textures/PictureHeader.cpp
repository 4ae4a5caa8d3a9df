/*
 * Finds a picture's width and height from its first bytes, so that a caller can refuse it before
 * allocating pixels. readPictureSize() picks the reader by signature: PNG fields are taken
 * straight from their fixed places, and JPEG goes through libjpeg. A libjpeg error jumps back into
 * readJpegHeader() and becomes an empty result instead of ending the process.
 */
#include "engine/textures/PictureHeader.h"

// libjpeg's header needs FILE and size_t declared first.
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "engine/textures/PngDecoder.h"

namespace ve {

namespace {

// The signature, then the IHDR chunk: its length, its type, the width and the height.
std::optional<PictureSize> readPngHeader(const uint8_t* data, size_t length) {
    // The type follows the 8-byte signature and 4-byte length; the height ends at byte 24.
    if (length < 24 || std::memcmp(data + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    const auto bigEndian = [data](size_t at) {
        // Widening before the shift keeps a top byte of 0x80 or more out of the sign bit of an
        // int. The bytes 00 00 02 00 give 512.
        return static_cast<uint32_t>(data[at]) << 24 | static_cast<uint32_t>(data[at + 1]) << 16 |
               static_cast<uint32_t>(data[at + 2]) << 8 | data[at + 3];
    };
    const uint32_t width = bigEndian(16);
    const uint32_t height = bigEndian(20);
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) {
        return std::nullopt;
    }
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

struct JpegErrors {
    // Must stay the first member: leaveOnError() casts libjpeg's pointer to it back to the whole
    // struct.
    jpeg_error_mgr manager;
    std::jmp_buf escape;
};

// libjpeg requires that error_exit never returns; its default handler exits the process.
void leaveOnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->escape, 1);
}

void ignoreMessage(j_common_ptr) {}

// Plain C state only between setjmp and longjmp, so that jumping back skips no destructor.
bool readJpegHeader(const uint8_t* data, size_t length, PictureSize& size) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = leaveOnError;
    errors.manager.output_message = ignoreMessage;
    // Set before the first call that can fail, since an error jumps here and needs a live frame.
    if (setjmp(errors.escape) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(length));
    // TRUE makes a file that holds only tables, with no image, an error.
    const bool read = jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
    size.width = static_cast<int>(info.image_width);
    size.height = static_cast<int>(info.image_height);
    jpeg_destroy_decompress(&info);
    return read && size.width > 0 && size.height > 0;
}

bool isJpeg(const uint8_t* data, size_t length) {
    return length >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

}  // namespace

std::optional<PictureSize> readPictureSize(const uint8_t* data, size_t length) {
    if (data == nullptr) {
        return std::nullopt;
    }
    if (PngDecoder::isPng(data, length)) {
        return readPngHeader(data, length);
    }
    PictureSize size;
    if (isJpeg(data, length) && readJpegHeader(data, length, size)) {
        return size;
    }
    return std::nullopt;
}

}  // namespace ve
