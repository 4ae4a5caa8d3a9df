#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/text/Font.h"

namespace ve {

// The fonts of the game by file and size, each opened once; a file is mapped once for all its
// sizes. Font names resolve through FileUtils ("fonts/main_font.ttf"); absolute paths are used as
// they are.
class FontCache {
public:
    static FontCache* getInstance();
    // Drops every font (tests).
    static void resetInstance();

    // Null when the file is missing or not a font; that is logged once per file.
    std::shared_ptr<Font> getFont(const std::string& fontFile, float size);
    // The font of the developer labels: the first system font found, null when there is none.
    std::shared_ptr<Font> getSystemFont(float size);
    // The system font's path, or empty text when the system has none of the known ones.
    static std::string findSystemFontPath();

    void removeAll();

    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

private:
    FontCache();
    std::shared_ptr<const MappedFile> mapped(const std::string& fullPath);

    std::shared_ptr<FT_LibraryRec_> library_;
    std::map<std::pair<std::string, float>, std::shared_ptr<Font>> fonts_;
    // By full path, while a font of the file lives.
    std::map<std::string, std::weak_ptr<const MappedFile>> files_;
    std::set<std::string> reportedFailures_;
};

}  // namespace ve
