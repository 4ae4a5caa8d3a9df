/*
 * Builds a panel of fixed size from a dark band and two white texts, placed as shares of the
 * panel's height; the caller decides where it stands and in what order it is drawn.
 */
#include "game/ui/widgets/AchievementPopUpWidget.h"

#include "engine/base/Create.h"
#include "engine/nodes/DrawNode.h"
#include "game/data/Settings.h"
#include "game/ui_base/RText.h"

namespace {
constexpr const char* kFont = "fonts/TIMCYRB.TTF";

RText* whiteText(const std::string& text, float size, float y) {
    RText* label = RText::create(text, size, kFont);
    label->setTextColor({255, 255, 255, 255});
    // Anchored at the top left, so y is the upper edge of the text and the text hangs down from
    // it.
    label->setAnchorPoint({0, 1});
    label->setPosition(0, y);
    return label;
}
}  // namespace

AchievementPopUpWidget* AchievementPopUpWidget::create(const std::string& title,
                                                       const std::string& description) {
    return ve::createAutoreleasedWith<AchievementPopUpWidget>(
        [&](AchievementPopUpWidget& widget) { return widget.init(title, description); });
}

bool AchievementPopUpWidget::init(const std::string& title, const std::string& description) {
    if (!ve::ui::Layout::init()) {
        return false;
    }
    // On a virtual screen of 200 by 320 this gives 90 by 38.4, with the title's top at about 33.8
    // and the description's at about 17.3.
    const ve::Size size{0.45f * Settings::VirtualScreenWidth,
                        0.12f * Settings::VirtualScreenHeight};
    setContentSize(size);
    band_ = ve::DrawNode::create();
    band_->drawSolidRect({0, 0}, {size.width, size.height}, {0, 0, 0, 0.7f});
    addChild(band_);
    title_ = whiteText(title, 12, 0.88f * size.height);
    addChild(title_);
    description_ = whiteText(description, 10, 0.45f * size.height);
    addChild(description_);
    return true;
}

void AchievementPopUpWidget::setGlobalZOrder(float globalZOrder) {
    // The children are dereferenced unchecked, so init must have succeeded first.
    ve::ui::Layout::setGlobalZOrder(globalZOrder);
    band_->setGlobalZOrder(globalZOrder);
    title_->setGlobalZOrder(globalZOrder);
    description_->setGlobalZOrder(globalZOrder);
}
