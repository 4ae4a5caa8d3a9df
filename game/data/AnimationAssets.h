#pragma once

#include <string>

#include "game/data/CacheAssets.h"

namespace ve {
class GafAsset;
}

// The settings store keeps GAF assets as opaque shared handles; these make and read them. A
// handle holds one reference on its asset and releases it when the last copy goes.
namespace AnimationAssets {

// Reads the file through the animation player at the given scale, which is also the atlas scale
// (1 / resolution factor). Null when the file cannot be read or used.
CacheAssets::AnimationAsset load(const std::string& path, float scale);
CacheAssets::AnimationAsset wrap(ve::GafAsset* asset);
// The asset of a handle made by `load` or `wrap`; null for an empty handle.
ve::GafAsset* asset(const CacheAssets::AnimationAsset& handle);

}  // namespace AnimationAssets
