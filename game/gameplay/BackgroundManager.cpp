/*
 * Builds the jungle planes and the cloud band under a parent node and moves them on each tick.
 * Named transitions wait in runningEvents_, started by plant events or by runParallax, until their
 * key points run out. A tick first sums what the running transitions ask of each plane, then adds
 * the lean from the plant's jump, and at last writes positions and scales afresh from the resting
 * centre. The clouds drift on their own and are refilled from the right. Transition frames are
 * counted in ticks, so their speed follows the tick rate.
 */
#include "game/gameplay/BackgroundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/GlobalZOrder.h"
#include "game/data/Settings.h"
#include "game/data/Textures.h"
#include "game/data/records/LevelData.h"
#include "game/gameplay/FrameSprite.h"
#include "game/gameplay/plant/Plant.h"

namespace {

// Stands for the reference that new gave in create; resetInstance gives it back.
BackgroundManager* instance = nullptr;

constexpr uint16_t kCloudsPlane = 4;
constexpr uint16_t kPlantPlane = 0;
// Added once per tick, whatever its length: 1000 ticks move a cloud by about -72 in x and +55 in
// y.
const ve::Vec2 kCloudDrift{-0.072f, 0.055f};

// The slowing curve normalised to run from 0 to 1: fast at first, settling on the target.
float slowing(float progress) {
    // 1 - 2^-10 is about 0.99902; dividing by it makes progress 1 give exactly 1, so a plane lands
    // on its target. Progress 0.5 already gives 0.96875 / 0.99902, about 0.97.
    static const float kEnd = 1.0f - std::exp2(-10.0f);
    return (1.0f - std::exp2(-10.0f * progress)) / kEnd;
}

}  // namespace

// Null when init fails, as it does for a null parent. The instance can be reached through
// getInstance() while init still runs and is cleared again on failure.
BackgroundManager* BackgroundManager::create(ve::Node* parent) {
    auto* manager = new BackgroundManager();
    instance = manager;
    if (!manager->init(parent)) {
        instance = nullptr;
        manager->release();
        return nullptr;
    }
    return manager;
}

BackgroundManager* BackgroundManager::getInstance() {
    return instance;
}

// The pointer is cleared before the release, so nothing that runs during the destruction can reach
// the dying manager through getInstance().
void BackgroundManager::resetInstance() {
    BackgroundManager* manager = instance;
    instance = nullptr;
    if (manager != nullptr) {
        manager->release();
    }
}

BackgroundManager::BackgroundManager() = default;

// The listeners' handlers capture this, so they must leave the dispatcher before the manager is
// gone.
BackgroundManager::~BackgroundManager() {
    if (instance == this) {
        instance = nullptr;
    }
    for (const auto& listener : listeners_) {
        getEventDispatcher()->removeEventListener(listener.get());
    }
}

bool BackgroundManager::init(ve::Node* parent) {
    if (!ve::Node::init() || parent == nullptr) {
        return false;
    }
    // The resting point of the planes; applyShifts adds its offsets to it on each tick.
    centre_ = {Settings::VirtualScreenWidth * 0.5f,
               Settings::VirtualScreenHeight * 0.5f + Settings::offsetY + 15};
    // Must be final before buildPlanes: addPlane divides the image offsets by it, and applyShifts
    // multiplies by it later. It must not be zero.
    planeScale_ *= Settings::resFactor;
    if (const ParallaxData* data = Cache::getParallaxData()) {
        parallaxData_ = *data;
    }
    buildPlanes(parent);
    listenToThePlant();
    // Comes after buildPlanes, because update uses the planes and the clouds holder without
    // testing for them.
    scheduleUpdate();
    return true;
}

void BackgroundManager::buildPlanes(ve::Node* parent) {
    addPlane(parent, 0, {{"f_left_rock.png", {-68, -177}}, {"f_right_rock.png", {64, -179}}});
    addPlane(parent, 1, {{"fp_tree_left.png", {-88, 105}}, {"fp_tree_right.png", {85, 81}}});
    addPlane(parent, 2, {{"left_rock.png", {-88, -116}}, {"right_rock.png", {92, -109}}});
    addPlane(parent, 3, {{"back_tree_left.png", {-92, 2}}, {"back_tree_right.png", {78, 6}}});
    addPlane(parent, 4,
             {{"bg_tree_long_left.png", {-50, -107}}, {"bg_tree_long_right.png", {61, -107}}});
    cloudsHolder_ = ve::Sprite::create();
    parent->addChild(cloudsHolder_.get(), Data::GlobalZOrder::HeadLayer::backgroundFourthPlan);
    // Needs the holder made above, as it fills it with the first two batches of clouds.
    cloudsUpdater(true);
    addPlane(parent, 5, {{Textures::BACKGROUND_FIVETH_PLAN, {0, 0}}});
}

// Adds one plane with its images. The offsets are given in the parent's units from the centre.
void BackgroundManager::addPlane(ve::Node* parent, uint16_t number,
                                 const std::vector<std::pair<const char*, ve::Vec2>>& images) {
    ve::RefPtr<ve::Node> plane = ve::Node::create();
    plane->setPosition(centre_);
    plane->setScale(planeScale_);
    // changeBackgrounds fades the plane node itself; without the cascade its images would stay
    // opaque.
    plane->setCascadeOpacityEnabled(true);
    for (const auto& [frameName, offset] : images) {
        ve::Sprite* image = createFrameSprite(frameName);
        // The plane's scale shrinks its children's positions too, so the offset is divided by it
        // first: at 0.13888 an offset of 68 is stored as about 489.6 and shows as 68 again.
        image->setPosition(offset.x / planeScale_, offset.y / planeScale_);
        plane->addChild(image);
    }
    // A nearer plane lies higher: plane 0 gets 11 and plane 5 gets 1. The step of 2 leaves a free
    // order between neighbours.
    parent->addChild(plane.get(), 11 - 2 * number);
    planes_[number] = plane;
}

void BackgroundManager::listenToThePlant() {
    ve::EventDispatcher* dispatcher = getEventDispatcher();
    listeners_.emplace_back(dispatcher->addCustomEventListener(
        Events::PLANT_BEGAN_ATTACK, [this](ve::EventCustom*) { runParallax("Rise"); }));
    listeners_.emplace_back(dispatcher->addCustomEventListener(
        Events::PLANT_ENDED_ATTACK, [this](ve::EventCustom*) { runParallax("Landing"); }));
    listeners_.emplace_back(
        dispatcher->addCustomEventListener(Events::PLANT_DIED, [this](ve::EventCustom*) {
            // The plant is asked when the event arrives; until setPlant has run, the plain "Die"
            // is used.
            runParallax(plant_ != nullptr && plant_->isDeadByWasp() ? "DieFromWasp" : "Die");
        }));
}

ve::Node* BackgroundManager::getPlane(uint16_t number) const {
    const auto found = planes_.find(number);
    // A lookup with find adds nothing for an unknown number; an empty entry in planes_ would be
    // dereferenced by the next tick.
    return found == planes_.end() ? nullptr : found->second.get();
}

// Starts at the segment from key point 1 to key point 2, so both must exist. The entry keeps its
// own copy of the key points for nextSegment.
void BackgroundManager::runParallax(const std::string& name) {
    const ParallaxData::EventParallaxData* event = parallaxData_.getEventParallax(name);
    if (event == nullptr) {
        logOnce("the parallax event " + name + " is not in the data; it moves nothing");
        return;
    }
    const auto first = event->keyPoints.find(1);
    const auto second = event->keyPoints.find(2);
    if (first == event->keyPoints.end() || second == event->keyPoints.end()) {
        logOnce("the parallax event " + name + " lacks key point 1 or 2; it moves nothing");
        return;
    }
    RunningParallaxData entry;
    entry.name = name;
    entry.from = {first->second.number, first->second.frameNumber};
    entry.fromLayers = first->second.layers;
    entry.to = {second->second.number, second->second.frameNumber};
    entry.toLayers = second->second.layers;
    entry.eventName = name;
    entry.keyPoints = event->keyPoints;
    runningEvents_.push_back(std::move(entry));
}

void BackgroundManager::update(float dt) {
    (void)dt;  // the planes and the clouds move fixed steps per tick
    parallaxUpdater();
    cloudsUpdater(false);
}

void BackgroundManager::parallaxUpdater() {
    std::map<uint16_t, PlaneShift> shifts;
    for (const auto& [number, plane] : planes_) {
        // Gives each built plane a zero shift, so that applyShifts also visits the planes nothing
        // moves and puts them back at rest.
        shifts[number];
    }
    for (RunningParallaxData& entry : runningEvents_) {
        advance(entry, shifts);
    }
    // A transition that finished in this tick has still added its offsets. From the next tick on
    // it adds nothing, so its planes go straight to rest if its last key point is not the resting
    // place.
    std::erase_if(runningEvents_, [](const RunningParallaxData& entry) { return entry.finished; });
    physicalParallax(shifts);
    applyShifts(shifts);
}

void BackgroundManager::advance(RunningParallaxData& entry,
                                std::map<uint16_t, PlaneShift>& shifts) {
    // Frames count from the start of the whole transition and are not reset between segments. With
    // key frames 10 and 30, frame 20 gives progress 0.5; before frame 10 it stays 0.
    ++entry.frame;
    const int start = entry.from.frame;
    const int end = entry.to.frame;
    // A segment that ends at or before its start is reached at once.
    const float progress =
        end > start
            ? std::clamp(static_cast<float>(entry.frame - start) / static_cast<float>(end - start),
                         0.0f, 1.0f)
            : 1.0f;
    for (const auto& [number, from] : entry.fromLayers) {
        const auto shift = shifts.find(number);
        // The data may name a layer for which no plane was built; it is skipped.
        if (shift == shifts.end()) {
            continue;
        }
        PlaneShift& plane = shift->second;
        const auto target = entry.toLayers.find(number);
        // A plane the next key point lacks stays where this one puts it.
        const ParallaxData::KeyPointLayerData& to =
            target == entry.toLayers.end() ? from : target->second;
        const float horizontal = to.horizontalOffset - from.horizontalOffset;
        const float vertical = to.verticalOffset - from.verticalOffset;
        const float scale = to.scale - from.scale;
        // A change of less than one unit is not interpolated; a scale change of any size is.
        plane.dx += from.horizontalOffset;
        // From 4 to 4.6 the plane holds 4 for this segment and takes 4.6 at the start of the next
        // one, if there is one. From 10 to 30, linear, progress 0.5 gives 10 + 10 = 20.
        if (std::trunc(horizontal) != 0) {
            plane.dx += computeOffset(from.horizontalTransition, progress, horizontal);
        }
        ++plane.nx;
        plane.dy += from.verticalOffset;
        if (std::trunc(vertical) != 0) {
            plane.dy += computeOffset(from.verticalTransition, progress, vertical);
        }
        ++plane.ny;
        plane.ds += from.scale;
        if (scale != 0) {
            plane.ds += computeOffset(from.scaleTransition, progress, scale);
        }
        ++plane.ns;
    }
    // The segment's last tick has already used progress 1. One of no length lasts a single tick,
    // spent on its target.
    if (entry.frame >= end || end <= start) {
        nextSegment(entry);
    }
}

void BackgroundManager::nextSegment(RunningParallaxData& entry) {
    const auto next = entry.keyPoints.find(static_cast<uint16_t>(entry.to.number + 1));
    if (next == entry.keyPoints.end()) {
        // Key points are expected to be numbered from 1 without gaps, so the last number equals
        // their count. With points 1, 2 and 4 the transition ends at 2 while the count is 3, and
        // that is logged.
        if (entry.to.number != entry.keyPoints.size()) {
            logOnce("the parallax event " + entry.eventName + " has no key point " +
                    std::to_string(entry.to.number + 1) + "; it ends there");
        }
        entry.finished = true;
        return;
    }
    entry.from = entry.to;
    // The old target layers may be moved out, because toLayers is assigned anew below.
    entry.fromLayers = std::move(entry.toLayers);
    entry.to = {next->second.number, next->second.frameNumber};
    entry.toLayers = next->second.layers;
}

void BackgroundManager::physicalParallax(std::map<uint16_t, PlaneShift>& shifts) {
    if (plant_ == nullptr || !plant_->isAttacking()) {
        // The next attack then measures its first change from rest.
        lastJumpOffset_ = 0;
        return;
    }
    const float jump = plant_->getFactorPassedAttackJump() * Settings::VirtualScreenHeight * 0.02f;
    // The lean follows the change since the last tick, not the height itself. If the jump goes
    // from 10 to 12, a plane with factor 1.5 shifts by 3 in this tick; the sign is lost here and
    // comes from the plant's state below.
    const float change = std::fabs(jump - lastJumpOffset_);
    lastJumpOffset_ = jump;
    const bool falling = plant_->isAttackEnding() || plant_->isAttackJerkingDown();
    for (const auto& [number, factor] : parallaxData_.getPhysicalParallax()) {
        const auto shift = shifts.find(number);
        if (shift == shifts.end()) {
            continue;
        }
        shift->second.dy += falling ? -change * factor : change * factor;
        ++shift->second.ny;
    }
}

void BackgroundManager::applyShifts(const std::map<uint16_t, PlaneShift>& shifts) {
    for (const auto& [number, shift] : shifts) {
        // The counters only tell whether anything contributed. Offsets are summed, not averaged:
        // two transitions at 5 and 3 move the plane by 8.
        const float x = shift.nx > 0 ? shift.dx : 0;
        const float y = shift.ny > 0 ? shift.dy : 0;
        const float s = shift.ns > 0 ? shift.ds : 0;
        ve::Node* plane = planes_.at(number).get();
        plane->setPosition(centre_.x + x, centre_.y + y);
        plane->setScale((s + 1) * planeScale_);
        if (number == kCloudsPlane && cloudsHolder_) {
            // The clouds are placed in the parent's coordinates, so their holder rests at (0, 0)
            // with scale 1, not on the centre.
            cloudsHolder_->setPosition(x, y);
            cloudsHolder_->setScale(s + 1);
        }
        // While the plant is being created, its bush position and scale are left alone.
        if (number == kPlantPlane && plant_ != nullptr && !plant_->isCreating()) {
            plant_->setBushPosition(plant_->getDefaultBushPosition() + ve::Vec2{x, y});
            plant_->setScale((s + 1) * plant_->getDefaultScale());
        }
    }
}

float BackgroundManager::computeOffset(const ParallaxData::TransitionType& type, float progress,
                                       float delta) {
    switch (type) {
        case ParallaxData::TransitionType::Slowing:
            return delta * slowing(progress);
        case ParallaxData::TransitionType::Boost: {
            // The base runs from 0.7 to 4.7, and 4.7 cubed is 103.823, so progress 1 gives the
            // whole delta. Progress 0.5 gives 19.683 / 103.823, about 0.19, and progress 0 a small
            // 0.003.
            const float base = 4 * progress + 0.7f;
            return delta * base * base * base / 103.823f;
        }
        case ParallaxData::TransitionType::Linear:
        default:
            return progress * delta;
    }
}

void BackgroundManager::cloudsUpdater(bool initial) {
    if (initial) {
        addCloudsBatch(0, Settings::offsetY);
        // The fourth cloud of the first batch, so this must stand before the second batch and
        // needs at least four places in kBatch.
        trackedCloud_ = static_cast<ve::Sprite*>(cloudsHolder_->getChildren()[3]);
        addCloudsBatch(std::trunc(Settings::VirtualScreenWidth + 70), Settings::offsetY - 145);
        return;
    }
    for (ve::Node* cloud : cloudsHolder_->getChildren()) {
        cloud->setPosition(cloud->getPosition() + kCloudDrift);
    }
    const auto rightEdge = [](const ve::Node* cloud) {
        // Takes the position as the cloud's middle: at scale 0.1 a cloud 800 wide ends 40 to the
        // right of it.
        return cloud->getPositionX() + cloud->getContentSize().width * cloud->getScaleX() * 0.5f;
    };
    if (trackedCloud_ == nullptr || rightEdge(trackedCloud_) > 0) {
        return;
    }
    // Cleared first, since the cloud it points to is removed below.
    trackedCloud_ = nullptr;
    // A copy, because removeFromParent changes the holder's own list during the loop. The last
    // cloud still in view ends up tracked, and its exit brings the next batch.
    const std::vector<ve::Node*> clouds = cloudsHolder_->getChildren();
    for (ve::Node* cloud : clouds) {
        if (rightEdge(cloud) <= 0) {
            cloud->removeFromParent();
        } else {
            trackedCloud_ = static_cast<ve::Sprite*>(cloud);
        }
    }
    addCloudsBatch(Settings::VirtualScreenWidth + 80, Settings::offsetY - 145);
    if (trackedCloud_ == nullptr) {
        trackedCloud_ = static_cast<ve::Sprite*>(cloudsHolder_->getChildren().back());
    }
}

void BackgroundManager::addCloudsBatch(float x0, float y0) {
    struct CloudPlace {
        ve::Vec2 offset;
        float scale;
    };
    static const CloudPlace kBatch[] = {{{69, 213}, 0.138888f},
                                        {{179, 264}, 0.128f},
                                        {{41, 150}, 0.08702772f},
                                        {{170, 128}, 0.08033328f}};
    for (const CloudPlace& place : kBatch) {
        ve::Sprite* cloud = createFrameSprite("cloud_back.png");
        cloud->setPosition(x0 + place.offset.x, y0 + place.offset.y);
        cloud->setScale(Settings::resFactor * place.scale);
        cloudsHolder_->addChild(cloud, 3);
    }
}

void BackgroundManager::drawAllBackground() {
    for (const auto& [number, plane] : planes_) {
        plane->setVisible(true);
    }
    cloudsHolder_->setVisible(true);
}

// Plane 0 is shown on every level, plane 5 is left as it is, and the clouds share the flag of
// plane 4.
void BackgroundManager::setVisibleBackgrounds(const LevelData& level) {
    planes_.at(0)->setVisible(true);
    planes_.at(1)->setVisible(level.drawFirstPlan);
    planes_.at(2)->setVisible(level.drawSecondPlan);
    planes_.at(3)->setVisible(level.drawThirdPlan);
    planes_.at(4)->setVisible(level.drawFourthPlan);
    cloudsHolder_->setVisible(level.drawFourthPlan);
}

void BackgroundManager::changeBackgrounds(const LevelData& level) {
    (void)level;  // the planes follow the store's current level when the fade-out ends
    // Each call makes a new sequence, so each node runs its own. The callback uses this about a
    // second after the start, so the manager must still be there.
    const auto fade = [this] {
        return ve::Sequence::create(
            ve::FadeOut::create(1), ve::CallFunc::create([this] {
                if (const LevelData* current = Cache::getCurrentLevelDataConst()) {
                    setVisibleBackgrounds(*current);
                }
                planes_.at(5)->setVisible(true);
            }),
            ve::FadeIn::create(1));
    };
    // Plane 5 is not faded, only made visible by the callback.
    for (uint16_t number = 0; number <= 4; ++number) {
        planes_.at(number)->runAction(fade());
    }
    for (ve::Node* cloud : cloudsHolder_->getChildren()) {
        cloud->runAction(fade());
    }
    cloudsHolder_->runAction(fade());
}

void BackgroundManager::logOnce(const std::string& problem) {
    // The whole text is the key, so the same problem is logged once, while another event name
    // gives another line.
    if (loggedProblems_.insert(problem).second) {
        ve::Log::warning("background", "%s", problem.c_str());
    }
}
