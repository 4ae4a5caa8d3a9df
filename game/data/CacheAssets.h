#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/data/MapData.h"

// How the settings store reaches the engine's caches: sprite sheets into the sprite-frame cache and
// GAF files through the animation player. The store only starts those loads. This base does
// nothing, so the records load without an engine (tools, tests); the game installs the engine's
// implementation at start-up.
class CacheAssets {
public:
    // A retained GAF animation asset.
    using AnimationAsset = std::shared_ptr<void>;

    virtual ~CacheAssets() = default;

    virtual void addSpriteFramesWithFile(const std::string& /*plistPath*/) {}
    virtual bool hasSpriteFrame(const std::string& /*name*/) const { return false; }
    // Empty when there is no such frame.
    virtual std::optional<MapFrameSize> getSpriteFrameSize(const std::string& /*name*/) const {
        return std::nullopt;
    }
    // Null when the file cannot be loaded.
    virtual AnimationAsset loadAnimation(const std::string& /*path*/, float /*scale*/) {
        return nullptr;
    }
};
