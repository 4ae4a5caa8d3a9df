/*
 * Builds a popup that lists what an opened case gave and which insects rose in grade. create
 * passes its data to init, which adds a panel, three texts and a close button once; the texts are
 * not refreshed afterwards. Grades are read from the player data during init, so the upgrades must
 * be applied before the dialog is created. Positions are fractions of the virtual screen, and the
 * texts and button are also shifted by Settings::offsetY.
 */
#include "game/ui/dialogs/CaseInsectsOpenDialog.h"

#include "engine/base/Create.h"
#include "engine/nodes/DrawNode.h"
#include "engine/ui/Button.h"
#include "game/data/Settings.h"
#include "game/data/StringManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui_base/RText.h"

namespace {
constexpr const char* kFont = "fonts/main_font.ttf";
constexpr ve::Color4B kBlack{0, 0, 0, 255};
}  // namespace

CaseInsectsOpenDialog* CaseInsectsOpenDialog::create(
    const std::string& caseName, const std::map<std::string, unsigned>& counts,
    const std::vector<std::string>& upgradedInsects) {
    return ve::createAutoreleasedWith<CaseInsectsOpenDialog>([&](CaseInsectsOpenDialog& dialog) {
        return dialog.init(caseName, counts, upgradedInsects);
    });
}

bool CaseInsectsOpenDialog::init(const std::string& caseName,
                                 const std::map<std::string, unsigned>& counts,
                                 const std::vector<std::string>& upgradedInsects) {
    // The panel is added first so that the texts and the button lie over it.
    addPanel();
    addTexts(caseName, counts, upgradedInsects);
    addCloseButton();
    return true;
}

// Writes one line per insect in the map's name order and skips zero counts: {"ant": 2, "bee": 0}
// gives "ant - 2" and a line break.
std::string CaseInsectsOpenDialog::countsText(const std::map<std::string, unsigned>& counts) {
    std::string text;
    for (const auto& [name, count] : counts) {
        if (count != 0) {
            text += name + " - " + StringManager::toString(count) + "\n";
        }
    }
    return text;
}

// The player's current grade is taken as the new one and the old one is derived as one less: a
// current grade of 3 gives "2 Gr ant -> 3 Gr ant". An insect that rose by several grades still
// shows only the last step.
std::string CaseInsectsOpenDialog::upgradesText(const std::vector<std::string>& upgradedInsects) {
    const PlayerDataManager* player = PlayerDataManager::getInstance();
    std::string text;
    for (const std::string& name : upgradedInsects) {
        const long grade = player != nullptr ? player->getInsectGrade(name) : 0;
        text += StringManager::toString(grade - 1) + " Gr " + name + " -> " +
                StringManager::toString(grade) + " Gr " + name + "\n";
    }
    return text;
}

void CaseInsectsOpenDialog::addPanel() {
    const float width = Settings::VirtualScreenWidth;
    const float height = Settings::VirtualScreenHeight;
    ve::DrawNode* panel = ve::DrawNode::create();
    panel->drawSolidRect({0, 0}, {width, height}, {0, 0, 0, 0.5f});
    // The white box takes the middle 60% of the width and 40% of the height; on a 300 by 500
    // screen it runs from (60, 150) to (240, 350). The half-transparent black beneath it dims the
    // rest.
    panel->drawSolidRect({0.2f * width, 0.3f * height}, {0.8f * width, 0.7f * height},
                         {1, 1, 1, 1});
    addChild(panel);
}

void CaseInsectsOpenDialog::addTexts(const std::string& caseName,
                                     const std::map<std::string, unsigned>& counts,
                                     const std::vector<std::string>& upgradedInsects) {
    const float centreX = Settings::VirtualScreenWidth / 2;
    const float height = Settings::VirtualScreenHeight;
    const float offsetY = Settings::offsetY;

    RText* title = RText::create("You've opened: " + caseName, 15, kFont);
    title->setTextColor(kBlack);
    title->setAnchorPoint({0.5f, 1});
    title->setPosition(centreX, 0.7f * height + offsetY);
    addChild(title);

    RText* given = RText::create(countsText(counts), 9, kFont);
    given->setTextColor(kBlack);
    // Anchored by its top right corner, while the upgrades below use their top left at the same
    // point. The two columns therefore meet at the centre line and grow downwards and away from
    // each other.
    given->setAnchorPoint({1, 1});
    given->setPosition(centreX, 0.65f * height + offsetY);
    addChild(given);

    RText* upgraded = RText::create(upgradesText(upgradedInsects), 9, kFont);
    upgraded->setTextColor(kBlack);
    upgraded->setAnchorPoint({0, 1});
    upgraded->setPosition(centreX, 0.65f * height + offsetY);
    addChild(upgraded);
}

void CaseInsectsOpenDialog::addCloseButton() {
    closeButton_ = ve::ui::Button::create(Settings::TexturesPath + "button.png");
    // Without the picture the dialog still needs a way to be closed, so a button without an image
    // takes its place and carries the title alone.
    if (closeButton_ == nullptr) {
        closeButton_ = ve::ui::Button::create();
    }
    closeButton_->setTitleText("Close");
    closeButton_->setTitleFontName(kFont);
    closeButton_->setTitleFontSize(20);
    closeButton_->setTitleColor({0, 0, 0});
    closeButton_->setScale(0.25f);
    closeButton_->setAnchorPoint({0.5f, 1});
    closeButton_->setPosition(Settings::VirtualScreenWidth / 2,
                              0.2f * Settings::VirtualScreenHeight + Settings::offsetY);
    closeButton_->addTouchEventListener([this](ve::Ref*, ve::ui::Widget::TouchEventType type) {
        // Closes only when the touch is released on the button. Removal can destroy the dialog
        // together with the button and this handler, so nothing may use them after that call.
        if (type == ve::ui::Widget::TouchEventType::ENDED) {
            removeFromParentAndCleanup(true);
        }
    });
    addChild(closeButton_);
}
