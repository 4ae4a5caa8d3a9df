#include "game/data/CacheAssets.h"

#include "engine/textures/SpriteFrameCache.h"
#include "game/data/AnimationAssets.h"

void CacheAssets::addSpriteFramesWithFile(const std::string& plistPath) {
    ve::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistPath);
}

ve::SpriteFrame* CacheAssets::getSpriteFrame(const std::string& name) const {
    return ve::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

CacheAssets::AnimationAsset CacheAssets::loadAnimation(const std::string& path, float scale) {
    return AnimationAssets::load(path, scale);
}
