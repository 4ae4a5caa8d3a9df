/*
 * Converts between reference-counted GAF assets and the shared handles of the settings store, so
 * that store code needs no engine type.
 */
#include "game/data/AnimationAssets.h"

#include "engine/gaf/GafAsset.h"

namespace AnimationAssets {

CacheAssets::AnimationAsset load(const std::string& path, float scale) {
    ve::GafAsset* loaded = ve::GafAsset::create(path, scale);
    if (loaded == nullptr) {
        return nullptr;
    }
    loaded->setDesiredAtlasScale(scale);
    return wrap(loaded);
}

CacheAssets::AnimationAsset wrap(ve::GafAsset* asset) {
    if (asset == nullptr) {
        return nullptr;
    }
    // Keeps the asset alive after the autorelease pool drains. The deleter balances it and
    // captures the typed pointer, because the handle's own is void.
    asset->retain();
    return CacheAssets::AnimationAsset(static_cast<void*>(asset),
                                       [asset](void*) { asset->release(); });
}

ve::GafAsset* asset(const CacheAssets::AnimationAsset& handle) {
    return static_cast<ve::GafAsset*>(handle.get());
}

}  // namespace AnimationAssets
