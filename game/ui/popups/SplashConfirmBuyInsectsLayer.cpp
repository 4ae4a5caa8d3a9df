/*
 * Puts a ready-made case tile under the confirmation text and lists the case's contents below it.
 * The tile comes from the caller with its own tap behaviour; this class places it and adds it to
 * the body. addPurchaseHint runs first, because the tile's height is taken from the hint.
 * addContents then builds a heading and four lines from the case data, using boosterRange for the
 * three booster counts.
 */
#include "game/ui/popups/SplashConfirmBuyInsectsLayer.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "game/data/StringManager.h"
#include "game/ui/popups/PopupParts.h"
#include "game/ui/popups/PopupTexts.h"
#include "game/ui/popups/PurchaseHint.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"

namespace {
constexpr float kLineSpacing = 13;
const ve::Color4B kWhite{255, 255, 255, 255};
}  // namespace

SplashConfirmBuyInsectsLayer* SplashConfirmBuyInsectsLayer::create(
    VelmoraButton* caseTile, const InsectsCaseData& caseData) {
    return ve::createAutoreleased<SplashConfirmBuyInsectsLayer>(caseTile, caseData);
}

// With 2 boosters and 3 random ones the result is "2-5"; with no random ones it is "2".
std::string SplashConfirmBuyInsectsLayer::boosterRange(int boosters, int randomBoosters) {
    if (randomBoosters == 0) {
        return StringManager::toString(boosters);
    }
    // The sum is made in 64 bits, so two large int counts cannot overflow.
    return StringManager::toString(boosters) + "-" +
           StringManager::toString(int64_t{boosters} + randomBoosters);
}

bool SplashConfirmBuyInsectsLayer::init(VelmoraButton* caseTile, const InsectsCaseData& caseData) {
    // Rejected before the base class is set up, so a failed call leaves the caller with nothing
    // half built.
    if (caseTile == nullptr) {
        ve::Log::error("popups", "a case purchase confirmation without a case tile");
        return false;
    }
    if (!SplashLayer::init(ConfirmPurchase, true, false, true, true, false)) {
        return false;
    }
    const float hintY = addPurchaseHint(*this, "ConfirmPurchase");
    caseTile_ = caseTile;
    caseTile_->setPosition(popup_parts::width() / 2, hintY - 40);
    getBody()->addChild(caseTile_);
    addContents(caseData);
    return true;
}

void SplashConfirmBuyInsectsLayer::addContents(const InsectsCaseData& caseData) {
    using namespace popup_parts;
    // Derived from the splash text's label, so the contents follow its font size instead of a
    // fixed one.
    const float size = getTextLabel()->getFontSize() / RText::SIZE_FACTOR;
    // The same random count is added in all three booster lines. With 1, 2 and 0 fixed boosters
    // and 3 random ones they read "1-4", "2-5" and "0-3", so the upper ends are not meant to be
    // added up.
    const std::string lines[] = {
        PopupTexts::localised("ContainerBonuses") + ": " + StringManager::toString(caseData.size),
        PopupTexts::localised("ContainerRankFly") + ": " +
            boosterRange(caseData.flyGradeBoosters, caseData.randomGradeBoosters),
        PopupTexts::localised("ContainerRankBonus") + ": " +
            boosterRange(caseData.bonusGradeBoosters, caseData.randomGradeBoosters),
        PopupTexts::localised("ContainerRankWasp") + ": " +
            boosterRange(caseData.agressiveGradeBoosters, caseData.randomGradeBoosters),
    };
    RText* heading = createText(PopupTexts::localised("InContainer") + ":", size, kWhite);
    heading->setAnchorPoint({0.5f, 0});
    heading->setPosition(width() / 2, 0.35f * height() + offsetY());
    getBody()->addChild(heading);
    float y = heading->getPositionY();
    // The heading is anchored at its bottom edge and the lines at their top, and y drops before
    // each line: the tops lie 13, 26, 39 and 52 below the heading's lower edge.
    for (const std::string& line : lines) {
        y -= kLineSpacing;
        RText* text = createText(line, size, kWhite);
        text->setAnchorPoint({0.5f, 1});
        text->setPosition(width() / 2, y);
        getBody()->addChild(text);
    }
}
