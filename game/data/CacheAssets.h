#pragma once

#include <memory>
#include <string>
#include <vector>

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
    // Starts decoding the sheets' textures on worker threads, so that adding the sheets later
    // only waits for them (the engine does it only when it draws).
    virtual void prefetchSpriteSheets(const std::vector<std::string>& plistPaths);
    // Null, with a log line naming the frame, when there is none.
    virtual ve::SpriteFrame* getSpriteFrame(const std::string& name) const;
    // Through the animation player at the given scale (also its atlas scale); null when the file
    // cannot be loaded.
    virtual AnimationAsset loadAnimation(const std::string& path, float scale);
};
