#include "game/data/CacheAssets.h"

#include "engine/textures/SpriteFrameCache.h"

void CacheAssets::addSpriteFramesWithFile(const std::string& plistPath) {
    ve::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistPath);
}

ve::SpriteFrame* CacheAssets::getSpriteFrame(const std::string& name) const {
    return ve::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

CacheAssets::AnimationAsset CacheAssets::loadAnimation(const std::string&, float) {
    return nullptr;
}
