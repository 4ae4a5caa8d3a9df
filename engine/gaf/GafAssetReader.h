#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/gaf/GafTimelineData.h"

namespace ve {

struct GafAssetData {
    float frameRate = 60;
    std::shared_ptr<const GafTimelineData> root;
};

// Reads the text of an animation file (docs/animation-format.md) and expands every key to one
// state per frame. Nothing when the document cannot be used; bad pieces inside a usable
// document are logged and skipped. `sourceName` only names the file in the log.
class GafAssetReader {
public:
    static constexpr int FORMAT_VERSION = 1;

    static std::optional<GafAssetData> read(const std::string& text, const std::string& sourceName);
};

}  // namespace ve
