/*
 * Turns insect indexes into positions by dividing the screen width between two equal margins and
 * stepping down in units of the bee icon's height. Nothing is stored, so each call follows the
 * current settings. The bee frame must already be in the sprite frame cache, otherwise the row
 * height is 0 and all bonus rows land on the first row.
 */
#include "game/ui/widgets/InsectSummaryGrid.h"

#include "engine/textures/SpriteFrameCache.h"
#include "game/data/Settings.h"

namespace {

constexpr float kIconScale = 0.13888f;

float width() {
    return Settings::VirtualScreenWidth;
}
float margin() {
    return 0.115f * width();
}
float usableWidth() {
    return width() - 2 * margin();
}
float firstRowY() {
    return 0.825f * Settings::VirtualScreenHeight + Settings::offsetY;
}
float waspRowY() {
    return firstRowY() - 0.8f * InsectSummaryGrid::rowHeight() - 5;
}

}  // namespace

float InsectSummaryGrid::rowHeight() {
    ve::SpriteFrame* bee =
        ve::SpriteFrameCache::getInstance()->getSpriteFrameByName("icon_bee.png");
    const float beeHeight = bee != nullptr ? bee->getOriginalSize().height : 0.0f;
    return 0.9f * beeHeight * kIconScale;
}

ve::Vec2 InsectSummaryGrid::usualPlace(size_t index, size_t count) {
    // A single insect would make count - 1 zero in the division below. With a width of 100 and
    // four insects, the places are 11.5, 37.2, 62.8 and 88.5.
    if (count < 2) {
        return {width() / 2, firstRowY()};
    }
    return {margin() + static_cast<float>(index) * usableWidth() / static_cast<float>(count - 1),
            firstRowY()};
}

ve::Vec2 InsectSummaryGrid::revealWaspPlace(size_t usualCount) {
    const float step = usualCount < 2 ? usableWidth() / 3 : usableWidth() / (usualCount - 1);
    return {margin() + step, waspRowY()};
}

ve::Vec2 InsectSummaryGrid::collectionWaspPlace() {
    return {margin() + usableWidth() / 3, waspRowY()};
}

ve::Vec2 InsectSummaryGrid::collectionSafeWaspPlace() {
    return {collectionWaspPlace().x + usableWidth() / 3, waspRowY()};
}

// Four columns span three gaps. Index 5 is column 1, row 1, so it stands 1.2 + 1.7 = 2.9 row
// heights below the first row.
ve::Vec2 InsectSummaryGrid::bonusPlace(size_t index) {
    const float column = static_cast<float>(index % 4);
    const float row = static_cast<float>(index / 4);
    return {margin() + usableWidth() / 3 * column,
            firstRowY() - 1.2f * rowHeight() - rowHeight() * (row + 0.7f)};
}
