/*
 * Builds one map block out of its data and keeps its flowers in step with the player's records.
 * The island is measured first, because the band it yields places the decorations and flowers; the
 * cloud comes last. Each flower starts out closed and gets its real picture and touch from
 * updateData, which init runs once and which has to run again after a record changes. Touch
 * depends on two things kept apart: the block's own switch and whether the level is open.
 */
#include "game/ui/screens/MapBlock.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "game/data/Cache.h"
#include "game/data/Colors.h"
#include "game/data/Events.h"
#include "game/data/Settings.h"
#include "game/data/Textures.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui_base/RText.h"

namespace {

constexpr const char* kTag = "Map";
constexpr const char* kFont = "fonts/main_font.ttf";
constexpr float kNumberSize = 13;
constexpr unsigned kMostStars = 3;

ve::Sprite* createPicture(const std::string& file) {
    ve::Sprite* sprite = ve::Sprite::createWithSpriteFrameName(file);
    if (sprite == nullptr) {
        ve::Log::warning(kTag, "Map picture %s is missing; it is left out", file.c_str());
    }
    return sprite;
}

// A Completed level's picture goes by its stars, and 3 or more share the last one. A state outside
// the listed ones falls past the switch and shows locked.
const char* pictureOf(const LevelProgressData& record) {
    switch (record.state) {
        case LevelProgressData::Locked:
            return Textures::FLOWER_CLOSED;
        case LevelProgressData::Completed:
            switch (record.recievedStars) {
                case 0:
                    return Textures::FLOWER_OPENED;
                case 1:
                    return Textures::FLOWER_COMPLETED_STAR_1;
                case 2:
                    return Textures::FLOWER_COMPLETED_STAR_2;
                default:
                    return Textures::FLOWER_COMPLETED_STAR_3;
            }
        case LevelProgressData::Opened:
        case LevelProgressData::Current:
            return Textures::FLOWER_OPENED;
    }
    ve::Log::warning(kTag, "Level %u has the unknown state %d: it shows locked", record.level,
                     static_cast<int>(record.state));
    return Textures::FLOWER_CLOSED;
}

}  // namespace

MapBlock* MapBlock::create(const MapBlockData& data) {
    auto* block = new MapBlock();
    // Nothing else holds the block yet, so a failed one is deleted here. A good one goes to the
    // autorelease pool, and the caller has to add it to a parent or retain it.
    if (!block->init(data)) {
        delete block;
        return nullptr;
    }
    block->autorelease();
    return block;
}

bool MapBlock::init(const MapBlockData& data) {
    if (!VelmoraButton::init("", "", "", TextureResType::LOCAL)) {
        return false;
    }
    setScale(1);
    // Only the flowers take touches; the container is as large as nothing.
    VelmoraButton::setTouchEnabled(false);
    blockNumber_ = data.block;
    // addIsland has to come first, as the other two read band_. A block without an island gets no
    // flowers, even if its data lists levels.
    if (data.hasIsland) {
        addIsland(data.island);
        addDecorations(data);
        addFlowers(data);
    }
    if (data.hasCloud) {
        addCloud(data.cloud);
    }
    updateData();
    return true;
}

void MapBlock::addIsland(const MapObjectData& island) {
    island_ = createPicture(island.file);
    // Both stay 0 when the picture is missing; the band then shrinks to a point, and onBand puts
    // every object at island.x and the band's top.
    float width = 0;
    float height = 0;
    if (island_ != nullptr) {
        island_->setAnchorPoint({0.5f, 1});
        island_->setScale(MapLayout::islandScale(island));
        island_->setFlippedX(island.flipped);
        addChild(island_);
        width = island_->getContentSize().width * island_->getScale();
        height = island_->getContentSize().height * island_->getScale();
    }
    // The band needs the scaled size, and the island's own y comes from the band, so the position
    // is set last.
    band_ = MapLayout::islandBand(island, width, height);
    if (island_ != nullptr) {
        island_->setPosition({island.x, band_.top});
    }
}

void MapBlock::addDecorations(const MapBlockData& data) {
    for (const auto& object : data.objects) {
        ve::Sprite* decoration = createPicture(object->file);
        if (decoration == nullptr) {
            continue;
        }
        decoration->setFlippedX(object->flipped);
        decoration->setAnchorPoint({0.5f, 0});
        decoration->setScale(MapLayout::pictureScale(*object));
        decoration->setPosition(MapLayout::onBand(band_, object->x, object->y));
        addChild(decoration, object->order);
    }
}

void MapBlock::addFlowers(const MapBlockData& data) {
    for (const auto& [level, object] : data.levels) {
        Flower flower;
        flower.button =
            VelmoraButton::create(Textures::FLOWER_CLOSED, "", "", TextureResType::PLIST);
        flower.picture = Textures::FLOWER_CLOSED;
        flower.button->setAnchorPoint({0.5f, 0.5f});
        flower.button->setScale(MapLayout::flowerScale());
        flower.button->setSwallowTouches(true);
        const ve::Vec2 place = MapLayout::onBand(band_, object->x, object->y);
        flower.button->setPosition(place);
        const unsigned number = level;
        flower.button->addOnTouchBeganEventListener([this, number] {
            // The payload lives on the stack for the length of the dispatch, so a receiver has to
            // copy what it wants to keep.
            Events::ShowLevelButtonPressedData payload(number);
            getEventDispatcher()->dispatchCustomEvent(Events::SHOW_LEVEL_BUTTON_PRESSED, &payload);
        });
        addChild(flower.button, object->order);

        flower.number = RText::create(std::to_string(level), kNumberSize, kFont);
        flower.number->enableOutline(Colors::DARK_GREEN, 1);
        flower.number->setAnchorPoint({0.5f, 1});
        flower.number->setPosition(place);
        addChild(flower.number);
        flower.number->setZOrder(static_cast<float>(object->order));
        flowers_.emplace(level, flower);
    }
}

void MapBlock::addCloud(const MapObjectData& cloud) {
    cloud_ = createPicture(cloud.file);
    if (cloud_ == nullptr) {
        return;
    }
    cloud_->setAnchorPoint({0.5f, 1});
    cloud_->setScale(MapLayout::pictureScale(cloud));
    cloud_->setPosition({cloud.x, cloud.y});
    cloud_->setFlippedX(cloud.flipped);
    addChild(cloud_);
    const float halfWidth = cloud_->getContentSize().width * cloud_->getScale() / 2;
    const float left = cloud.x - halfWidth;
    const float right = cloud.x + halfWidth;
    // A cloud at 160 with half width 100 reaches from 60 to 260. The left gap gets a copy whose
    // top right corner is at 60; the right one, with a screen width of 320, a copy whose top left
    // corner is at 260.
    if (left > 0) {
        leftCloudCopy_ = addCloudCopy(cloud, {1, 1}, left);
    }
    if (right < Settings::VirtualScreenWidth) {
        rightCloudCopy_ = addCloudCopy(cloud, {0, 1}, right);
    }
}

ve::Sprite* MapBlock::addCloudCopy(const MapObjectData& cloud, const ve::Vec2& anchor, float x) {
    ve::Sprite* copy = createPicture(cloud.file);
    if (copy == nullptr) {
        return nullptr;
    }
    copy->setAnchorPoint(anchor);
    copy->setScale(cloud_->getScale());
    copy->setPosition({x, cloud.y});
    copy->setFlippedX(cloud.flipped);
    addChild(copy);
    return copy;
}

void MapBlock::updateData() {
    for (auto& [level, flower] : flowers_) {
        showState(level, flower);
    }
}

void MapBlock::showState(unsigned level, Flower& flower) {
    // A copy, so lowering the star count below changes only what is shown, not the player's
    // record.
    LevelProgressData record = PlayerDataManager::getInstance()->getLevelProgressData(level);
    if (record.recievedStars > kMostStars) {
        ve::Log::warning(kTag, "Level %u holds %u stars; it shows %u", level, record.recievedStars,
                         kMostStars);
        record.recievedStars = kMostStars;
    }
    const char* picture = pictureOf(record);
    // Compares the names, so a flower whose picture has not changed does not load it again.
    if (flower.picture != picture) {
        flower.button->loadTextureNormal(picture, TextureResType::PLIST);
        flower.picture = picture;
    }
    // An unknown state is not listed here, so such a flower looks locked and takes no touch
    // either.
    flower.open = record.state == LevelProgressData::Opened ||
                  record.state == LevelProgressData::Completed ||
                  record.state == LevelProgressData::Current;
    applyTouch(flower);
}

void MapBlock::applyTouch(Flower& flower) const {
    flower.button->setTouchEnabled(touchOn_ && flower.open);
}

void MapBlock::setTouchEnabled(bool enabled) {
    // Stored before the loop, as applyTouch reads it, and kept for later updates: a level that
    // opens while touch is off stays untouchable until touch is turned on. The base method is not
    // called, so the block itself still takes none.
    touchOn_ = enabled;
    for (auto& [level, flower] : flowers_) {
        applyTouch(flower);
    }
}

ve::Vec2 MapBlock::getLevelPosition(unsigned level) const {
    const auto found = flowers_.find(level);
    return found == flowers_.end() ? convertToWorldSpace({0, 0})
                                   : convertToWorldSpace(found->second.button->getPosition());
}

VelmoraButton* MapBlock::getFlower(unsigned level) const {
    const auto found = flowers_.find(level);
    return found == flowers_.end() ? nullptr : found->second.button;
}

RText* MapBlock::getFlowerNumber(unsigned level) const {
    const auto found = flowers_.find(level);
    return found == flowers_.end() ? nullptr : found->second.number;
}

// Returns a reference, so an unknown level needs a string that outlives the call. For a known one
// the text changes with the flower's next picture.
const std::string& MapBlock::getFlowerPicture(unsigned level) const {
    static const std::string none;
    const auto found = flowers_.find(level);
    return found == flowers_.end() ? none : found->second.picture;
}
