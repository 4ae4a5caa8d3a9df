#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace ve {
class MappedFile;
}
struct FT_StrokerRec_;

namespace ve {

// An 8-bit coverage image of one glyph, placed relative to the pen on the baseline.
struct GlyphImage {
    int left = 0;  // pixels from the pen to the image's left edge
    int top = 0;   // pixels from the baseline up to the image's top edge
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;  // width × height, row by row from the top, 0..255
};

struct Glyph {
    unsigned index = 0;  // 0: the font has no glyph for the character (it draws its missing mark)
    float advance = 0;   // pixels
    GlyphImage fill;
};

// One TrueType face at one pixel size. Glyphs are rendered once and kept.
class Font {
public:
    // Null (logged by the caller) when the file is not a font FreeType can read. Every size of a
    // file reads the one copy of it in memory, which the fonts keep while they live.
    static std::shared_ptr<Font> open(std::shared_ptr<FT_LibraryRec_> library,
                                      std::shared_ptr<const MappedFile> file,
                                      const std::string& fullPath, float size);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    float size() const { return size_; }
    // Pixels above the baseline (positive) and below it (negative), and the font's own distance
    // between baselines.
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }
    float lineHeight() const { return lineHeight_; }

    const Glyph& glyph(char32_t codePoint);
    float kerning(const Glyph& left, const Glyph& right) const;
    // The ring around a glyph, `width` pixels wide outside its outline.
    const GlyphImage& outline(char32_t codePoint, float width);

private:
    Font(std::shared_ptr<FT_LibraryRec_> library, std::shared_ptr<const MappedFile> file,
         FT_FaceRec_* face, std::string path, float size);

    std::shared_ptr<FT_LibraryRec_> library_;
    // The face reads the file's bytes where they are: they outlive it.
    std::shared_ptr<const MappedFile> file_;
    FT_FaceRec_* face_ = nullptr;
    FT_StrokerRec_* stroker_ = nullptr;
    std::string path_;
    float size_ = 0;
    float ascender_ = 0;
    float descender_ = 0;
    float lineHeight_ = 0;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::map<std::pair<char32_t, long>, GlyphImage> outlines_;
};

}  // namespace ve
