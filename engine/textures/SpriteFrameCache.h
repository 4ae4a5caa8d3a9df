#pragma once

#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/textures/SpriteFrame.h"

namespace ve {

class PlistValue;

// The sprite frames of the game by name, read from texture-packer property-list sheets
// (formats 0 to 3: frames with their rectangle, offset, rotated flag, source size and source
// colour rectangle; the texture named by the sheet's metadata).
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void resetInstance();

    // The sheet's texture is the one its metadata names, beside the sheet, unless given.
    // A missing or corrupt sheet, or one whose texture cannot be loaded, adds no frame (logged).
    // Returns whether frames were added. A sheet already loaded is not read again.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    // The texture file a sheet names (beside it); nothing when the sheet cannot be read.
    static std::optional<std::string> textureFileOf(const std::string& plist);

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null, and a log line naming the frame, when there is none.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    static std::string textureFileOf(const PlistValue& sheet, const std::string& plist);
    bool addFrames(const PlistValue& sheet, Texture2D* texture, const std::string& plist);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_map<std::string, std::set<std::string>> framesOfSheet_;
};

}  // namespace ve
