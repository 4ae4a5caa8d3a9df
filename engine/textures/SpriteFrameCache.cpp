/*
 * Reads sprite sheets and keeps their frames by name, so that sprites can look up a picture
 * without knowing its sheet. Adding a sheet parses its property list, obtains the texture,
 * converts each entry to one geometry whatever the sheet's format, and stores the frames that fit.
 * Two tables must stay in step: frames_ maps a name to its frame, and framesOfSheet_ lists the
 * names each sheet brought. The second one also tells whether a sheet is loaded, so a repeated add
 * returns at once and a removed sheet can be added again.
 */
#include "engine/textures/SpriteFrameCache.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/base/InstanceSlot.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/PropertyList.h"
#include "engine/textures/TextureCache.h"

namespace ve {

namespace {

constexpr const char* kTag = "SpriteFrameCache";

// The numbers of a sheet's "{{x,y},{w,h}}" or "{x,y}" text, in order.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> numbers;
    const char* cursor = text.c_str();
    while (*cursor != '\0') {
        // Everything except the start of a number is skipped, braces and commas alike:
        // "{{2,3},{40,50}}" gives 2, 3, 40, 50.
        if ((*cursor >= '0' && *cursor <= '9') || *cursor == '-' || *cursor == '.') {
            char* end = nullptr;
            numbers.push_back(std::strtof(cursor, &end));
            // A lone "-" or "." converts nothing and leaves end at cursor; stepping by one then
            // keeps the loop from standing still.
            cursor = end > cursor ? end : cursor + 1;
        } else {
            ++cursor;
        }
    }
    return numbers;
}

// A missing value or fewer than four numbers gives the zero rectangle, which liesInTexture() later
// rejects, so a damaged entry costs one frame and not the sheet.
Rect rectFrom(const PlistValue* value) {
    const auto n = value != nullptr ? numbersIn(value->asString()) : std::vector<float>{};
    return n.size() >= 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect::ZERO;
}

// A missing or short value counts as zero, which for an offset means a centred picture.
Vec2 pointFrom(const PlistValue* value) {
    const auto n = value != nullptr ? numbersIn(value->asString()) : std::vector<float>{};
    return n.size() >= 2 ? Vec2(n[0], n[1]) : Vec2::ZERO;
}

Size sizeFrom(const PlistValue* value) {
    const Vec2 point = pointFrom(value);
    return {point.x, point.y};
}

float numberOf(const PlistValue& dictionary, const char* key) {
    const PlistValue* value = dictionary.find(key);
    return value != nullptr ? static_cast<float>(value->asNumber()) : 0.0f;
}

struct FrameGeometry {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// Brings the layouts of formats 0 to 3 to one shape. Format 0 has a separate number for each
// field, 1 and 2 pack them into brace texts, and 3 uses other member names. The default case
// stands for 3 alone, because addFrames() refuses other formats beforehand.
FrameGeometry geometryOf(const PlistValue& frame, int format) {
    FrameGeometry geometry;
    switch (format) {
        case 0: {
            geometry.rect = {numberOf(frame, "x"), numberOf(frame, "y"), numberOf(frame, "width"),
                             numberOf(frame, "height")};
            geometry.offset = {numberOf(frame, "offsetX"), numberOf(frame, "offsetY")};
            // The sign is dropped, so -64 is taken as 64.
            geometry.originalSize = {std::abs(numberOf(frame, "originalWidth")),
                                     std::abs(numberOf(frame, "originalHeight"))};
            break;
        }
        case 1:
        case 2: {
            geometry.rect = rectFrom(frame.find("frame"));
            const PlistValue* rotated = frame.find("rotated");
            // Format 1 ignores the member even if it is present; rotation counts from format 2 on.
            geometry.rotated = format == 2 && rotated != nullptr && rotated->asBool();
            geometry.offset = pointFrom(frame.find("offset"));
            geometry.originalSize = sizeFrom(frame.find("sourceSize"));
            break;
        }
        default: {
            const Size spriteSize = sizeFrom(frame.find("spriteSize"));
            const Rect textureRect = rectFrom(frame.find("textureRect"));
            // Only the position comes from textureRect; the size comes from spriteSize.
            geometry.rect = {textureRect.origin, spriteSize};
            const PlistValue* rotated = frame.find("textureRotated");
            geometry.rotated = rotated != nullptr && rotated->asBool();
            geometry.offset = pointFrom(frame.find("spriteOffset"));
            geometry.originalSize = sizeFrom(frame.find("spriteSourceSize"));
            break;
        }
    }
    // Without a full original size the picture counts as untrimmed. One zero side is enough to
    // replace both.
    if (geometry.originalSize.width == 0 || geometry.originalSize.height == 0) {
        geometry.originalSize = geometry.rect.size;
    }
    return geometry;
}

// Whether the frame's pixels lie in the texture (a rotated picture lies turned in the sheet).
bool liesInTexture(const FrameGeometry& geometry, const Texture2D& texture) {
    const Rect& rect = geometry.rect;
    // The rectangle keeps the unrotated size, so the sides are swapped for the test. A 30 x 50
    // picture at x = 90 ends at 120 and fits a texture 128 wide; rotated, it ends at 140 and does
    // not.
    const float wide = geometry.rotated ? rect.size.height : rect.size.width;
    const float high = geometry.rotated ? rect.size.width : rect.size.height;
    return wide > 0 && high > 0 && rect.origin.x >= 0 && rect.origin.y >= 0 &&
           rect.origin.x + wide <= static_cast<float>(texture.getPixelsWide()) &&
           rect.origin.y + high <= static_cast<float>(texture.getPixelsHigh());
}

// The slash is kept so that a file name can be appended directly; a path without a folder gives an
// empty text.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::optional<PlistValue> readSheet(const std::string& plist) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    const auto text =
        fullPath.empty() ? std::nullopt : FileUtils::getInstance()->getContents(fullPath);
    if (!text) {
        Log::error(kTag, "sheet %s not found", plist.c_str());
        return std::nullopt;
    }
    auto sheet = parsePropertyList(*text, plist);
    // addFrames() uses the "frames" member without a null check and relies on this test. A parse
    // failure has already been logged by parsePropertyList() and passes through as an empty
    // result.
    if (sheet && !sheet->find("frames")) {
        Log::error(kTag, "sheet %s has no frames", plist.c_str());
        return std::nullopt;
    }
    return sheet;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    return InstanceSlot<SpriteFrameCache>::getOrMake([] { return new SpriteFrameCache(); });
}

void SpriteFrameCache::resetInstance() {
    InstanceSlot<SpriteFrameCache>::reset();
}

std::string SpriteFrameCache::textureFileOf(const PlistValue& sheet, const std::string& plist) {
    std::string textureName;
    if (const PlistValue* metadata = sheet.find("metadata")) {
        // The order is the priority: the second key is used only when the first is absent or
        // empty.
        for (const char* key : {"textureFileName", "realTextureFileName"}) {
            if (const PlistValue* name = metadata->find(key); name && textureName.empty()) {
                textureName = name->asString();
            }
        }
    }
    if (textureName.empty()) {
        // Sheets without metadata use a texture of the same name.
        const size_t dot = plist.find_last_of('.');
        // "ui/icons.plist" gives "ui/icons.png". With no dot, substr takes the whole name, so
        // "icons" gives "icons.png".
        return plist.substr(0, dot) + ".png";
    }
    // The name in the metadata is relative to the sheet: "icons.png" in "ui/icons.plist" becomes
    // "ui/icons.png".
    return folderOf(plist) + textureName;
}

// Reads and parses the sheet on every call, but loads no texture and adds no frames.
std::optional<std::string> SpriteFrameCache::textureFileOf(const std::string& plist) {
    const auto sheet = readSheet(plist);
    if (!sheet) {
        return std::nullopt;
    }
    return textureFileOf(*sheet, plist);
}

// The sheet is read before the texture because it names the texture. A failure at either step
// records nothing, so the call can be repeated later.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (isSpriteFramesWithFileLoaded(plist)) {
        return true;
    }
    const auto sheet = readSheet(plist);
    if (!sheet) {
        return false;
    }
    const std::string textureName = textureFileOf(*sheet, plist);
    Texture2D* texture = TextureCache::getInstance()->addImage(textureName);
    if (texture == nullptr) {
        Log::error(kTag, "sheet %s: texture %s cannot be loaded, no frames added", plist.c_str(),
                   textureName.c_str());
        return false;
    }
    return addFrames(*sheet, texture, plist);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
    if (isSpriteFramesWithFileLoaded(plist)) {
        return true;
    }
    // The caller's texture replaces the one the sheet names. It is loaded before the sheet is
    // read, so it is requested even if the sheet then proves unreadable.
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (texture == nullptr) {
        Log::error(kTag, "sheet %s: texture %s cannot be loaded, no frames added", plist.c_str(),
                   textureFile.c_str());
        return false;
    }
    return addSpriteFramesWithFile(plist, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    // Checked here as well because callers can reach this overload directly with a texture of
    // their own.
    if (isSpriteFramesWithFileLoaded(plist)) {
        return true;
    }
    if (texture == nullptr) {
        Log::error(kTag, "sheet %s: no texture, no frames added", plist.c_str());
        return false;
    }
    const auto sheet = readSheet(plist);
    return sheet && addFrames(*sheet, texture, plist);
}

bool SpriteFrameCache::addFrames(const PlistValue& sheet, Texture2D* texture,
                                 const std::string& plist) {
    // Sheets without metadata, or without a format in it, are read as format 0.
    int format = 0;
    if (const PlistValue* metadata = sheet.find("metadata")) {
        if (const PlistValue* written = metadata->find("format")) {
            const std::optional<int> number = written->asInteger();
            if (!number) {
                Log::error(kTag, "sheet %s: format \"%s\" is not a whole number, no frames added",
                           plist.c_str(), written->asString().c_str());
                return false;
            }
            format = *number;
        }
    }
    // Both format checks come before framesOfSheet_ is touched, so a refused sheet does not count
    // as loaded.
    if (format < 0 || format > 3) {
        Log::error(kTag, "sheet %s: format %d is not read, no frames added", plist.c_str(), format);
        return false;
    }
    // Creates the entry even if no frame follows: a sheet whose frames are all skipped still
    // counts as loaded, and the result is true.
    std::set<std::string>& names = framesOfSheet_[plist];
    for (const auto& [name, frame] : sheet.find("frames")->asDictionary()) {
        const FrameGeometry geometry = geometryOf(frame, format);
        if (!liesInTexture(geometry, *texture)) {
            Log::error(kTag, "sheet %s: frame %s has no place in its texture, skipped",
                       plist.c_str(), name.c_str());
            continue;
        }
        SpriteFrame* spriteFrame = SpriteFrame::createWithTexture(
            texture, geometry.rect, geometry.rotated, geometry.offset, geometry.originalSize);
        // A name already in the cache, from another sheet or from addSpriteFrame(), now leads to
        // this frame.
        frames_[name] = spriteFrame;
        names.insert(name);
        // Only format 3 has aliases. They share the one SpriteFrame object with the main name, and
        // each is listed in names so that it is removed with the sheet.
        const PlistValue* aliases = format == 3 ? frame.find("aliases") : nullptr;
        for (const PlistValue& alias : aliases ? aliases->asArray() : PlistValue::Array{}) {
            frames_[alias.asString()] = spriteFrame;
            names.insert(alias.asString());
        }
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    // Sheets are told apart by the exact text of the path, so two spellings of one file count as
    // two sheets.
    return framesOfSheet_.count(plist) != 0;
}

// The name is not tied to a sheet, so removing a sheet leaves the frame alone unless that sheet
// lists the same name. A null frame is ignored and does not clear an existing one.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame != nullptr) {
        frames_[name] = frame;
    }
}

// An unknown name gives null and a warning, so callers must check the result. No sheet is loaded
// on demand.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = frames_.find(name);
    if (found == frames_.end()) {
        Log::warning(kTag, "no sprite frame %s", name.c_str());
        return nullptr;
    }
    return found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    // The sheet's own list is left as it is, so the sheet still counts as loaded and adding it
    // again does not bring the name back.
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto sheet = framesOfSheet_.find(plist);
    if (sheet == framesOfSheet_.end()) {
        return;
    }
    // Frames go by name, whichever frame the name leads to now. The sheet's entry is erased last
    // because this loop is reading its names.
    for (const std::string& name : sheet->second) {
        frames_.erase(name);
    }
    framesOfSheet_.erase(sheet);
}

void SpriteFrameCache::removeSpriteFrames() {
    // Both tables are emptied together: with framesOfSheet_ left filled, adding a sheet again
    // would return true and add no frames. TextureCache is not asked to drop the textures.
    frames_.clear();
    framesOfSheet_.clear();
}

}  // namespace ve
