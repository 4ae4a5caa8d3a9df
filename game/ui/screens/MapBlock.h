#pragma once

#include <map>
#include <string>

#include "engine/math/Vec2.h"
#include "game/data/records/MapData.h"
#include "game/ui/screens/MapLayout.h"
#include "game/ui_base/VelmoraButton.h"

class RText;
namespace ve {
class Sprite;
}

// One block of the level map: an island with its decorations and the flowers of its levels under
// a cloud. A flower shows its level's state and stars; a tap on one that takes touches asks for
// the level start screen. The block itself is only their container and takes no touch.
class MapBlock : public VelmoraButton {
public:
    // Null when the engine cannot build the block; a missing picture is logged and left out.
    static MapBlock* create(const MapBlockData& data);
    bool init(const MapBlockData& data);

    // Every flower's picture and touch by its level's record.
    void updateData();
    bool hasLevel(unsigned level) const { return flowers_.count(level) != 0; }
    // The flower's centre in world coordinates; the block's origin for a level it lacks.
    ve::Vec2 getLevelPosition(unsigned level) const;
    // Off: no flower takes touches. On: every flower but a Locked one.
    void setTouchEnabled(bool enabled) override;

    unsigned getBlockNumber() const { return blockNumber_; }
    VelmoraButton* getFlower(unsigned level) const;
    RText* getFlowerNumber(unsigned level) const;
    // The picture the flower shows now.
    const std::string& getFlowerPicture(unsigned level) const;
    ve::Sprite* getIsland() const { return island_; }
    ve::Sprite* getCloud() const { return cloud_; }
    // The copies of the cloud at its edges, when the cloud leaves the screen's width uncovered.
    ve::Sprite* getLeftCloudCopy() const { return leftCloudCopy_; }
    ve::Sprite* getRightCloudCopy() const { return rightCloudCopy_; }

private:
    struct Flower {
        VelmoraButton* button = nullptr;
        RText* number = nullptr;
        std::string picture;
        bool open = false;  // not Locked
    };

    void addIsland(const MapObjectData& island);
    void addDecorations(const MapBlockData& data);
    void addFlowers(const MapBlockData& data);
    void addCloud(const MapObjectData& cloud);
    ve::Sprite* addCloudCopy(const MapObjectData& cloud, const ve::Vec2& anchor, float x);
    void showState(unsigned level, Flower& flower);
    void applyTouch(Flower& flower) const;

    unsigned blockNumber_ = 0;
    std::map<unsigned, Flower> flowers_;
    ve::Sprite* island_ = nullptr;
    ve::Sprite* cloud_ = nullptr;
    ve::Sprite* leftCloudCopy_ = nullptr;
    ve::Sprite* rightCloudCopy_ = nullptr;
    MapLayout::IslandBand band_;
    bool touchOn_ = true;
};
