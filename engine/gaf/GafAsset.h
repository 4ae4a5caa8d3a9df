#pragma once

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/gaf/GafTimelineData.h"

namespace ve {

// One animation file, read once. Objects made from it share its timelines. The scale is the
// scale of the loaded sprite sheets relative to the file's units (1 / resolution factor): sprite
// sub-objects draw their frames at 1 / scale, so an object's size never depends on the class.
class GafAsset : public Ref {
public:
    // Reads the file at an asset name or path resolved by FileUtils. Null (logged) when it cannot
    // be read or used. Autoreleased.
    static GafAsset* create(const std::string& path, float scale = 1);
    // From the text of a file (tests, tools). `sourceName` names it in the log.
    static GafAsset* createWithText(const std::string& text, const std::string& sourceName,
                                    float scale = 1);

    const std::shared_ptr<const GafTimelineData>& getRootTimeline() const { return root_; }
    float getFrameRate() const { return frameRate_; }
    const std::string& getSourceName() const { return sourceName_; }

    float getScale() const { return scale_; }
    // The scale of the sprite sheets the sprites are drawn from (the same value the store gives
    // to create); objects made afterwards use it.
    void setDesiredAtlasScale(float scale);
    float getDesiredAtlasScale() const { return atlasScale_; }

private:
    GafAsset() = default;
    bool init(const std::string& text, const std::string& sourceName, float scale);

    std::shared_ptr<const GafTimelineData> root_;
    float frameRate_ = 60;
    float scale_ = 1;
    float atlasScale_ = 1;
    std::string sourceName_;
};

}  // namespace ve
