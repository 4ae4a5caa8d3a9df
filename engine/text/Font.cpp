/*
 * Turns one face at one size into glyph images and metrics through FreeType. Opening checks the
 * face before a Font takes ownership of it, and the constructor reads the line metrics once. Fill
 * and outline images are then made on first request and kept in two maps, failures included, so a
 * character costs one attempt. Both kinds of rendering go through the face's single glyph slot, so
 * each must take what it needs from the slot before the next load overwrites it.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/MappedFile.h"

namespace ve {
namespace {

constexpr const char* kTag = "text";

// FreeType's 26.6 fixed point counts 64ths of a pixel: 96 becomes 1.5.
float fromFixed(FT_Pos value) {
    return static_cast<float>(value) / 64.0f;
}

// Expects one byte per pixel. The copy is packed, width bytes per row, so later readers need no
// pitch. A blank glyph such as a space has no rows and gives an empty image.
GlyphImage copyBitmap(const FT_Bitmap& bitmap, int left, int top) {
    GlyphImage image;
    image.left = left;
    image.top = top;
    image.width = static_cast<int>(bitmap.width);
    image.height = static_cast<int>(bitmap.rows);
    image.coverage.resize(static_cast<size_t>(image.width) * image.height);
    for (int row = 0; row < image.height; ++row) {
        // Source rows are pitch bytes apart, which may be more than width because of padding, so
        // the rows cannot be copied as one block.
        std::memcpy(image.coverage.data() + static_cast<size_t>(row) * image.width,
                    bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch, image.width);
    }
    return image;
}

}  // namespace

std::shared_ptr<Font> Font::open(std::shared_ptr<FT_LibraryRec_> library,
                                 std::shared_ptr<const MappedFile> file,
                                 const std::string& fullPath, float size) {
    if (!library || !file || size <= 0) {
        return nullptr;
    }
    const std::string_view bytes = file->text();
    FT_Face face = nullptr;
    // FreeType does not copy these bytes, so the mapping has to stay alive as long as the face;
    // the Font holds a share of it for that.
    if (FT_New_Memory_Face(library.get(), reinterpret_cast<const FT_Byte*>(bytes.data()),
                           static_cast<FT_Long>(bytes.size()), 0, &face) != 0) {
        return nullptr;
    }
    // At 72 dpi a point is a pixel, so size 24 is passed as 24 * 64 = 1536. The zero width means
    // the same as the height.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 ||
        FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64.0f)), 72, 72) !=
            0) {
        FT_Done_Face(face);
        return nullptr;
    }
    // The constructor is private, so make_shared cannot reach it. From here the Font owns the face
    // and its destructor releases it.
    return std::shared_ptr<Font>(
        new Font(std::move(library), std::move(file), face, fullPath, size));
}

Font::Font(std::shared_ptr<FT_LibraryRec_> library, std::shared_ptr<const MappedFile> file,
           FT_FaceRec_* face, std::string path, float size)
    : library_(std::move(library)),
      file_(std::move(file)),
      face_(face),
      path_(std::move(path)),
      size_(size) {
    const FT_Size_Metrics& metrics = face_->size->metrics;
    ascender_ = fromFixed(metrics.ascender);
    descender_ = fromFixed(metrics.descender);
    lineHeight_ = fromFixed(metrics.height);
}

// The stroker and the face go first, in the body; the members holding the library and the file
// bytes they depend on are released only afterwards.
Font::~Font() {
    if (stroker_) {
        FT_Stroker_Done(stroker_);
    }
    FT_Done_Face(face_);
}

const Glyph& Font::glyph(char32_t codePoint) {
    if (auto found = glyphs_.find(codePoint); found != glyphs_.end()) {
        return found->second;
    }
    // Stored before rendering, so a failure leaves a glyph with no advance and no image, and the
    // warning appears once per character. References stay valid as the map grows, because
    // unordered_map does not move its elements.
    Glyph& glyph = glyphs_[codePoint];
    glyph.index = FT_Get_Char_Index(face_, codePoint);
    if (FT_Load_Glyph(face_, glyph.index, FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        Log::warning(kTag, "Cannot render U+%04X with %s", static_cast<unsigned>(codePoint),
                     path_.c_str());
        return glyph;
    }
    const FT_GlyphSlot slot = face_->glyph;
    glyph.advance = fromFixed(slot->advance.x);
    glyph.fill = copyBitmap(slot->bitmap, slot->bitmap_left, slot->bitmap_top);
    return glyph;
}

float Font::kerning(const Glyph& left, const Glyph& right) const {
    if (!FT_HAS_KERNING(face_) || left.index == 0 || right.index == 0) {
        return 0;
    }
    FT_Vector delta{};
    if (FT_Get_Kerning(face_, left.index, right.index, FT_KERNING_DEFAULT, &delta) != 0) {
        return 0;
    }
    return fromFixed(delta.x);
}

const GlyphImage& Font::outline(char32_t codePoint, float width) {
    // The key is the width in 64ths of a pixel: 1.5 gives 96, and widths that round to the same
    // value share one image.
    const long radius = std::lround(width * 64.0f);
    const auto key = std::make_pair(codePoint, radius);
    if (auto found = outlines_.find(key); found != outlines_.end()) {
        return found->second;
    }
    GlyphImage& image = outlines_[key];
    if (radius <= 0) {
        return image;
    }
    if (!stroker_ && FT_Stroker_New(library_.get(), &stroker_) != 0) {
        stroker_ = nullptr;
        return image;
    }
    FT_Stroker_Set(stroker_, radius, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // glyph() may load and render into the shared slot, so it has to run before the load below,
    // which needs the slot to hold an outline and not a bitmap.
    const unsigned index = glyph(codePoint).index;
    FT_Glyph outlineGlyph = nullptr;
    if (FT_Load_Glyph(face_, index, FT_LOAD_NO_BITMAP) != 0 ||
        face_->glyph->format != FT_GLYPH_FORMAT_OUTLINE ||
        FT_Get_Glyph(face_->glyph, &outlineGlyph) != 0) {
        return image;
    }
    // The outer border only: the fill is drawn over the inside anyway.
    if (FT_Glyph_StrokeBorder(&outlineGlyph, stroker_, false, true) == 0 &&
        FT_Glyph_To_Bitmap(&outlineGlyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
        const auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(outlineGlyph);
        image = copyBitmap(bitmapGlyph->bitmap, bitmapGlyph->left, bitmapGlyph->top);
    }
    // Both conversions replace outlineGlyph and destroy their input on success, and leave it in
    // place on failure, so exactly one glyph is left to free here.
    FT_Done_Glyph(outlineGlyph);
    return image;
}

}  // namespace ve
