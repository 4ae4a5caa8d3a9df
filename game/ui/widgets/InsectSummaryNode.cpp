/*
 * Builds reveal nodes out of an icon and its badges and chains their pop animations. showInRows()
 * takes the first entry, adds its node and hands the remaining entries to a callback that
 * popChildren() fires when the pop ends, so control returns to showInRows() once per entry until
 * the list is empty. The pending state lives in that callback, not in the class, which has only
 * static methods.
 */
#include "game/ui/widgets/InsectSummaryNode.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "game/data/Colors.h"
#include "game/data/StringManager.h"
#include "game/data/Textures.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui/widgets/UiParts.h"
#include "game/ui_base/RText.h"

namespace {

constexpr float kPopFactor = 1.25f;

}  // namespace

// All children pop together, not one by one. With the default times a pop lasts 0.25 + 1/12, about
// a third of a second. A node without children calls `then` at once, so a chain built on this
// never stalls.
void InsectSummaryNode::popChildren(ve::Node* node, std::function<void()> then, float grow,
                                    float settle) {
    const std::vector<ve::Node*> children = node->getChildren();
    if (children.empty()) {
        then();
        return;
    }
    for (size_t i = 0; i < children.size(); ++i) {
        ve::Node* child = children[i];
        // The resting scale has to be read before the child is shrunk to 0, since both actions
        // below aim at it.
        const float scale = child->getScale();
        child->setVisible(true);
        child->setScale(0);
        // Only the last child carries `then`. The actions all take equally long, so it runs once,
        // when the whole node has settled.
        std::function<void()> after = i + 1 == children.size() ? then : [] {};
        child->runAction(ve::Sequence::create(ve::ScaleTo::create(grow, scale * kPopFactor),
                                              ve::ScaleTo::create(settle, scale),
                                              ve::CallFunc::create(std::move(after))));
    }
}

std::string InsectSummaryNode::iconName(const std::string& insect) {
    // The comparison comes before lowering the case, so only the exact "Wasp" becomes
    // "icon_multiwasp.png"; "Bee" becomes "icon_bee.png".
    std::string name = insect == "Wasp" ? "multiwasp" : insect;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return "icon_" + name + ".png";
}

ve::Node* InsectSummaryNode::create(const Entry& entry, float iconScale) {
    auto* node = ve::Node::create();
    node->setPosition(entry.place);
    ve::Sprite* icon = UiParts::createSprite(iconName(entry.name), iconScale);
    icon->setGlobalZOrder(3);
    node->addChild(icon);
    const float iconWidth = shownWidth(*icon);
    const float iconHeight = shownHeight(*icon);
    // A count of zero or below leaves its badge out altogether, so the node may hold just the
    // icon. Global z orders of 3 to 5 keep the badges above the icon and the grade text above its
    // arrow.
    if (entry.gradeUps > 0) {
        ve::Sprite* arrow = UiParts::createSprite("icon_up.png", iconScale);
        arrow->setGlobalZOrder(4);
        const float arrowWidth = shownWidth(*arrow);
        const float arrowHeight = shownHeight(*arrow);
        arrow->setPosition(icon->getPositionX() - iconWidth / 2 + 8 + arrowWidth / 2,
                           icon->getPositionY() + iconHeight / 2 - 4 - arrowHeight / 2);
        node->addChild(arrow);
        RText* gradeUps = UiParts::createText("+" + StringManager::toString(entry.gradeUps), 9,
                                              Colors::POPUP_YELLOW, Colors::POPUP_BROWN, 1);
        gradeUps->setGlobalZOrder(5);
        gradeUps->setPosition(
            arrow->getPositionX() + 1,
            arrow->getPositionY() - arrowHeight / 2 + 0.5f + shownHeight(*gradeUps) / 2 - 2.5f);
        node->addChild(gradeUps);
    }
    if (entry.bonuses > 0) {
        RText* bonuses = UiParts::createText("+" + StringManager::toString(entry.bonuses), 9,
                                             Colors::MONEY_GREEN, Colors::DARK_GREEN, 1);
        bonuses->setGlobalZOrder(4);
        // Shifting the count left and its icon right by half their own widths makes them meet near
        // the icon's middle, whatever the number of digits.
        bonuses->setPosition(-shownWidth(*bonuses) / 2, icon->getPositionY() - iconHeight / 2 + 13 -
                                                            shownHeight(*bonuses) / 2);
        node->addChild(bonuses);
        ve::Sprite* bonusIcon = UiParts::createSprite(Textures::BONUS_ICON, iconScale);
        bonusIcon->setGlobalZOrder(5);
        bonusIcon->setPosition(shownWidth(*bonusIcon) / 2 - 0.5f, bonuses->getPositionY() - 0.5f);
        node->addChild(bonusIcon);
    }
    return node;
}

// The callbacks keep plain pointers to `parent` and `shown`, so both must outlive the whole
// animation, which takes about one second for three entries.
void InsectSummaryNode::showInRows(ve::Node& parent, std::vector<Entry> entries, float iconScale,
                                   std::vector<ve::Node*>& shown, std::function<void()> then) {
    if (entries.empty()) {
        then();
        return;
    }
    // This has to be a copy: erasing the front moves the other entries down, and a reference would
    // then show the next one.
    const Entry entry = entries.front();
    entries.erase(entries.begin());
    ve::Node* node = create(entry, iconScale);
    parent.addChild(node);
    shown.push_back(node);
    ve::Node* parentNode = &parent;
    std::vector<ve::Node*>* shownNodes = &shown;
    // The lambda is mutable because it moves the remaining entries and `then` onwards, which
    // leaves it empty and fit for one run only.
    popChildren(node, [parentNode, rest = std::move(entries), iconScale, shownNodes,
                       then = std::move(then)]() mutable {
        showInRows(*parentNode, std::move(rest), iconScale, *shownNodes, std::move(then));
    });
}
