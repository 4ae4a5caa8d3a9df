#pragma once

#include <memory>
#include <string>

namespace ve {
class SpriteFrame;
}

// How the settings store reaches the engine's caches: sprite sheets into the sprite-frame cache and
// GAF files through the animation player. The store only starts those loads. Tests and tools
// install their own.
class CacheAssets {
public:
    // A retained GAF animation asset.
    using AnimationAsset = std::shared_ptr<void>;

    virtual ~CacheAssets() = default;

    virtual void addSpriteFramesWithFile(const std::string& plistPath);
    // Null, with a log line naming the frame, when there is none.
    virtual ve::SpriteFrame* getSpriteFrame(const std::string& name) const;
    // Retained by the handle; null when the file cannot be read or used.
    virtual AnimationAsset loadAnimation(const std::string& path, float scale);
};
