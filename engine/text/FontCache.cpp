/*
 * Resolves a font name to a path, then serves the Font for that path and size from a map, opening
 * it on the first request. Fonts are held strongly until the cache is cleared, while mapped files
 * are held weakly, so a mapping lasts as long as some font uses it. The system font takes the same
 * route once a path for it is found.
 */
#include "engine/text/FontCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <initializer_list>
#include <optional>

#include "engine/base/InstanceSlot.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MappedFile.h"

namespace ve {
namespace {

constexpr const char* kTag = "text";

std::shared_ptr<FT_LibraryRec_> openLibrary() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        Log::error(kTag, "FreeType cannot start: no text will be drawn");
        return nullptr;
    }
    // Each Font shares this pointer, so FreeType shuts down only when the cache and the last font
    // have let go of it.
    return std::shared_ptr<FT_LibraryRec_>(library,
                                           [](FT_Library opened) { FT_Done_FreeType(opened); });
}

}  // namespace

FontCache* FontCache::getInstance() {
    return InstanceSlot<FontCache>::getOrMake([] { return new FontCache(); });
}

void FontCache::resetInstance() {
    InstanceSlot<FontCache>::reset();
}

FontCache::FontCache() : library_(openLibrary()) {}

FontCache::~FontCache() = default;

std::shared_ptr<Font> FontCache::getFont(const std::string& fontFile, float size) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fontFile);
    // An unresolved name stands in for the path, so its failure can be stored too. Sizes compare
    // exactly: 24 and 24.5 are two fonts.
    const auto key = std::make_pair(fullPath.empty() ? fontFile : fullPath, size);
    if (auto found = fonts_.find(key); found != fonts_.end()) {
        return found->second;
    }
    std::shared_ptr<Font> font;
    if (fullPath.empty()) {
        // insert() reports true only for a new name, so a bad file requested at a second size is
        // tried again but not logged again.
        if (reportedFailures_.insert(fontFile).second) {
            Log::error(kTag, "Font not found: %s", fontFile.c_str());
        }
    } else {
        font = Font::open(library_, mapped(fullPath), fullPath, size);
        if (!font && reportedFailures_.insert(fontFile).second) {
            Log::error(kTag, "Cannot read font %s (%s)", fontFile.c_str(), fullPath.c_str());
        }
    }
    // A failure is kept as well, so a missing font is not looked for again on every label.
    fonts_[key] = font;
    return font;
}

// The first lookup creates an empty weak pointer, whose lock() gives null just as an expired one
// does; both lead to mapping the file anew.
std::shared_ptr<const MappedFile> FontCache::mapped(const std::string& fullPath) {
    if (std::shared_ptr<const MappedFile> file = files_[fullPath].lock()) {
        return file;
    }
    std::optional<MappedFile> opened = MappedFile::open(fullPath);
    if (!opened) {
        return nullptr;
    }
    auto file = std::make_shared<const MappedFile>(std::move(*opened));
    files_[fullPath] = file;
    return file;
}

// The search runs on each call; only the font itself is cached, by getFont. The bracketed name is
// a marker that shares the set of reported failures with real file names.
std::shared_ptr<Font> FontCache::getSystemFont(float size) {
    const std::string path = findSystemFontPath();
    if (path.empty()) {
        if (reportedFailures_.insert("<system font>").second) {
            Log::error(kTag, "No system font found for the developer labels");
        }
        return nullptr;
    }
    return getFont(path, size);
}

std::string FontCache::findSystemFontPath() {
    for (const char* candidate : {
             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
             "/usr/share/fonts/TTF/DejaVuSans.ttf",
             "/usr/share/fonts/dejavu/DejaVuSans.ttf",
             "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
             "/system/fonts/Roboto-Regular.ttf",
             "/System/Library/Fonts/Supplemental/Arial.ttf",
             "C:/Windows/Fonts/arial.ttf",
         }) {
        // With an error code the check does not throw; a path that cannot be examined counts as
        // absent and the next is tried. The list order decides which font wins.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return {};
}

// Fonts still held elsewhere live on, and since files_ is kept, reopening one of their files
// reuses its mapping. Clearing the failures lets a missing font be looked for, and logged, again.
void FontCache::removeAll() {
    fonts_.clear();
    reportedFailures_.clear();
}

}  // namespace ve
