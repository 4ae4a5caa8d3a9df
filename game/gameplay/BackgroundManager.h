#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"
#include "game/data/records/ParallaxData.h"

struct LevelData;
class Plant;
namespace ve {
class EventListenerCustom;
}

// The jungle behind and around the plant: six planes at different depths (0 nearest, 5 farthest)
// and a band of drifting clouds. Named transitions from "Parallax.data" move the planes when the
// plant attacks, lands and dies and when some buffs begin; while the head jerks the planes also
// lean by a physical factor per plane. Plane 0 carries the plant's bush with it. One per process;
// it runs every tick, between sessions too.
class BackgroundManager : public ve::Node {
public:
    // A transition under way: the segment between two key points it is in.
    struct RunningParallaxData {
        struct Point {
            uint16_t number = 0;
            uint16_t frame = 0;
        };
        std::string name;
        uint16_t frame = 0;
        Point from;
        std::map<uint16_t, ParallaxData::KeyPointLayerData> fromLayers;
        Point to;
        std::map<uint16_t, ParallaxData::KeyPointLayerData> toLayers;
        std::string eventName;
        std::map<uint16_t, ParallaxData::KeyPointData> keyPoints;
        bool finished = false;
    };

    // Builds the planes into `parent`, and keeps the instance to the end of the process.
    static BackgroundManager* create(ve::Node* parent);
    static BackgroundManager* getInstance();
    // Drops the instance (tests); its planes stay in their parent.
    static void resetInstance();

    ~BackgroundManager() override;

    void setPlant(Plant* plant) { plant_ = plant; }
    // Starts the named transition; a second start of a running one adds its offsets to the first.
    void runParallax(const std::string& name);
    void update(float dt) override;
    static float computeOffset(const ParallaxData::TransitionType& type, float progress,
                               float delta);

    void drawAllBackground();
    void setVisibleBackgrounds(const LevelData& level);
    // Fades the planes and the clouds out, sets the current level's planes, fades them back in.
    void changeBackgrounds(const LevelData& level);

    const std::vector<RunningParallaxData>& getRunningEvents() const { return runningEvents_; }
    ve::Node* getPlane(uint16_t number) const;
    ve::Node* getCloudsHolder() const { return cloudsHolder_.get(); }
    ve::Vec2 getCentre() const { return centre_; }
    float getPlaneScale() const { return planeScale_; }

private:
    struct PlaneShift {
        float dx = 0, dy = 0, ds = 0;
        unsigned nx = 0, ny = 0, ns = 0;
    };

    BackgroundManager();
    bool init(ve::Node* parent);
    void buildPlanes(ve::Node* parent);
    void addPlane(ve::Node* parent, uint16_t number,
                  const std::vector<std::pair<const char*, ve::Vec2>>& images);
    void listenToThePlant();
    void parallaxUpdater();
    void advance(RunningParallaxData& entry, std::map<uint16_t, PlaneShift>& shifts);
    void nextSegment(RunningParallaxData& entry);
    void physicalParallax(std::map<uint16_t, PlaneShift>& shifts);
    void applyShifts(const std::map<uint16_t, PlaneShift>& shifts);
    void cloudsUpdater(bool initial);
    void addCloudsBatch(float x0, float y0);
    void setLevelVisibility(const LevelData& level);
    void logOnce(const std::string& problem);

    ve::Vec2 centre_;
    float planeScale_ = 0.13888f;
    std::vector<RunningParallaxData> runningEvents_;
    ParallaxData parallaxData_;
    Plant* plant_ = nullptr;
    std::map<uint16_t, ve::RefPtr<ve::Node>> planes_;
    ve::RefPtr<ve::Sprite> cloudsHolder_;
    ve::Sprite* trackedCloud_ = nullptr;
    float lastJumpOffset_ = 0;
    std::set<std::string> loggedProblems_;
    std::vector<ve::RefPtr<ve::EventListenerCustom>> listeners_;
};
