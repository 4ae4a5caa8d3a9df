/*
 * Loads an animation asset in steps: resolve the path, read the text, parse it into a root
 * timeline, and return an autoreleased object. A failure at any step gives null, so an asset that
 * is handed out has a root timeline and a positive scale.
 */
#include "engine/gaf/GafAsset.h"

#include <new>

#include "engine/base/Log.h"
#include "engine/gaf/GafAssetReader.h"
#include "engine/platform/FileUtils.h"

namespace ve {

GafAsset* GafAsset::create(const std::string& path, float scale) {
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(path);
    const auto text = fullPath.empty() ? std::nullopt : files->getContents(fullPath);
    if (!text) {
        Log::error("gaf", "animation %s cannot be read", path.c_str());
        return nullptr;
    }
    return createWithText(*text, path, scale);
}

GafAsset* GafAsset::createWithText(const std::string& text, const std::string& sourceName,
                                   float scale) {
    auto* asset = new (std::nothrow) GafAsset();
    if (asset == nullptr) {
        return nullptr;
    }
    if (!asset->init(text, sourceName, scale)) {
        // The asset is not in the autorelease pool yet, so release drops its one reference and
        // destroys it.
        asset->release();
        return nullptr;
    }
    asset->autorelease();
    return asset;
}

bool GafAsset::init(const std::string& text, const std::string& sourceName, float scale) {
    // Written as a negation so that NaN, for which the comparison is false, is refused along with
    // zero and negative scales.
    if (!(scale > 0)) {
        Log::error("gaf", "animation %s: scale %g is not positive", sourceName.c_str(), scale);
        return false;
    }
    auto data = GafAssetReader::read(text, sourceName);
    if (!data) {
        return false;
    }
    root_ = std::move(data->root);
    frameRate_ = data->frameRate;
    scale_ = scale;
    atlasScale_ = scale;
    sourceName_ = sourceName;
    return true;
}

void GafAsset::setDesiredAtlasScale(float scale) {
    if (!(scale > 0)) {
        Log::warning("gaf", "animation %s: atlas scale %g ignored", sourceName_.c_str(), scale);
        return;
    }
    atlasScale_ = scale;
}

}  // namespace ve
