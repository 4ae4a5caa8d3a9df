/*
 * Passes sheet, frame and animation requests straight to the engine's shared caches and the
 * animation loader, keeping no state of its own.
 */
#include "game/data/CacheAssets.h"

#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "game/data/AnimationAssets.h"

void CacheAssets::addSpriteFramesWithFile(const std::string& plistPath) {
    ve::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistPath);
}

void CacheAssets::prefetchSpriteSheets(const std::vector<std::string>& plistPaths) {
    std::vector<std::string> textures;
    for (const std::string& plist : plistPaths) {
        // A sheet that yields no texture name is left out, so the list handed to the texture cache
        // can be shorter than the input.
        if (auto texture = ve::SpriteFrameCache::textureFileOf(plist)) {
            textures.push_back(std::move(*texture));
        }
    }
    ve::TextureCache::getInstance()->prefetchImages(textures);
}

ve::SpriteFrame* CacheAssets::getSpriteFrame(const std::string& name) const {
    return ve::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

CacheAssets::AnimationAsset CacheAssets::loadAnimation(const std::string& path, float scale) {
    return AnimationAssets::load(path, scale);
}
