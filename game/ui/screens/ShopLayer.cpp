/*
 * Lays out the shop inside one container node, so that a case reveal can shrink and hide
 * everything in it together. The reveal is a chain in which each step starts the next: `buyCase`
 * fills `recieved_`, `startOpenAnimation` darkens the screen, `fadeOutInterface` clears the
 * container, `prepareShowRecivedInsects` shows the insects and `showReturnButton` offers the way
 * back. The exit button is shared by all of this and is rebound whenever its press has to mean
 * something else.
 */
#include "game/ui/screens/ShopLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/data/Cache.h"
#include "game/data/Colors.h"
#include "game/data/Events.h"
#include "game/data/Settings.h"
#include "game/data/Textures.h"
#include "game/data/records/InsectsSettings.h"
#include "game/player/CaseDraw.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/dialogs/DialogsManager.h"
#include "game/ui/popups/SplashInfoBonusesLayer.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/widgets/AdsButton.h"
#include "game/ui/widgets/CaseWidget.h"
#include "game/ui/widgets/InsectSummaryGrid.h"
#include "game/ui/widgets/InsectSummaryNode.h"
#include "game/ui/widgets/NectarCounter.h"
#include "game/ui/widgets/NectarWidget.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui/widgets/UiParts.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"

namespace {

// Shared by both rows, so case `i` stands straight above pack `i`.
constexpr float kTileX[] = {29, 76, 122, 168};
// Matched by index with the `packs` array in `buildTiles`: "nectar_small" goes with the coin and
// "nectar_giant" with the chest. Reordering one list without the other would sell a product under
// the wrong amount.
constexpr const char* kPackProducts[] = {"nectar_small", "nectar_middle", "nectar_big",
                                         "nectar_giant"};
constexpr float kBlackoutFade = 0.5f;
constexpr float kShrink = 0.1f;

float shifted(float y) {
    return y + Settings::offsetY;
}

// `data` is handed on as a bare pointer, and the caller here passes a local object, so a listener
// may use it only while the dispatch runs.
void dispatch(const char* eventName, void* data = nullptr) {
    ve::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName, data);
}

// Returns a reference into `settings`, which must outlive its use. The empty record is static for
// the same reason: an unknown type still yields a valid reference, to a case with default values.
const InsectsCaseData& caseOf(const CasesSettings& settings, const std::string& type) {
    static const InsectsCaseData empty;
    if (type == "Handful") {
        return settings.getHandful();
    }
    if (type == "Box") {
        return settings.getBox();
    }
    if (type == "Bank") {
        return settings.getBank();
    }
    if (type == "Suitcase") {
        return settings.getSuitcase();
    }
    return empty;
}

}  // namespace

ShopLayer* ShopLayer::create() {
    return ve::createAutoreleased<ShopLayer>();
}

bool ShopLayer::init() {
    if (!VelmoraUILayer::init()) {
        return false;
    }
    // Copied into the member, so the tiles and later purchases work from the same records. Without
    // cached settings the default records stay and the tiles are built from those.
    if (const CasesSettings* settings = Cache::getCasesSettings()) {
        casesSettings_ = *settings;
    }
    addChild(createScreenBlackout());
    container_ = ve::Node::create();
    addChild(container_);

    NectarCounter* balance = NectarCounter::create();
    balance->setAnchorPoint({1, 0.5f});
    balance->setPosition(160, shifted(292));
    container_->addChild(balance);
    container_->addChild(AdsButton::create());
    buildTitles();
    buildTiles();
    exit_ = UiParts::createButton(Textures::BUTTON_EXIT);
    exit_->setPosition(32, shifted(23));
    // The button must exist by now, since `bindExit` uses `exit_` unchecked.
    bindExit(Events::RETURN_BUTTON_PRESSED);
    container_->addChild(exit_);

    // A child of the layer and not of the container, otherwise `fadeOutInterface` would shrink it
    // with the rest. Its global order of 2 lies between the exit button's usual 1 and the 3 it
    // gets in `showReturnButton`.
    blackout_ = createScreenBlackout();
    blackout_->setVisible(false);
    blackout_->setGlobalZOrder(2);
    addChild(blackout_.get());
    events_.addCustomEventListener(Events::CASE_BUY_BUTTON_PRESSED,
                                   [this](ve::EventCustom* event) { buyCase(event); });
    ve::Layer::setVisible(false);
    return true;
}

// The information button is made first because its width shifts the title, which keeps the pair
// roughly centred. With a button 10 wide and a title 80 wide, the title's middle is at 95, its
// right edge at 135 and the button's middle at 148.
void ShopLayer::buildTitles() {
    VelmoraButton* information = UiParts::createButton(Textures::BUTTON_INFORMATION);
    RText* casesTitle =
        UiParts::createText(UiParts::string("BuyBonuses"), 11, Colors::BRIGHT_GREEN);
    casesTitle->setPosition(100 - shownWidth(*information) / 2, shifted(254));
    container_->addChild(casesTitle);
    information->setPosition(casesTitle->getPositionX() + shownWidth(*casesTitle) / 2 + 13,
                             casesTitle->getPositionY());
    information->addOnTouchBeganEventListener(
        [] { UiParts::push(SplashInfoBonusesLayer::create()); });
    container_->addChild(information);

    VelmoraButton* sale = UiParts::createButton(Textures::BUTTON_SALE);
    sale->setScale(screenSpriteScale());
    sale->setPosition(100, shifted(143));
    // A button used as a plain picture, so it must not react to touches.
    sale->setTouchEnabled(false);
    container_->addChild(sale);

    RText* packsTitle = UiParts::createText(UiParts::string("BuyNectar"), 11, Colors::BROWN);
    packsTitle->setPosition(100, shifted(110));
    container_->addChild(packsTitle);
}

void ShopLayer::buildTiles() {
    const NectarCaseData* packs[] = {&casesSettings_.getCoin(), &casesSettings_.getWallet(),
                                     &casesSettings_.getBag(), &casesSettings_.getChest()};
    for (size_t i = 0; i < 4; ++i) {
        cases_[i] = CaseWidget::create(caseOf(casesSettings_, caseTypes_[i]), true, false, false);
        // A tile that could not be made stays null in its array, so other code has to check before
        // using it, as `setTouchEnabled` does.
        if (cases_[i] != nullptr) {
            cases_[i]->setPosition(kTileX[i], shifted(200));
            container_->addChild(cases_[i]);
        }
        packs_[i] =
            NectarWidget::create(kPackProducts[i], static_cast<float>(packs[i]->currency), false);
        if (packs_[i] != nullptr) {
            packs_[i]->setPosition(kTileX[i], shifted(78));
            container_->addChild(packs_[i]);
        }
    }
}

void ShopLayer::bindExit(const char* eventName) {
    exit_->addOnTouchBeganEventListener([eventName] { dispatch(eventName); });
}

// The action serves a single press; the same press puts the usual return event back for the next
// one.
void ShopLayer::bindExitOnce(std::function<void()> action) {
    exit_->addOnTouchBeganEventListener([this, action = std::move(action)] {
        bindExit(Events::RETURN_BUTTON_PRESSED);
        action();
    });
}

// Called before the player shops on the way to a level: the next press of the exit button goes on
// to that level instead of back.
void ShopLayer::enablePlayLevelAfter(unsigned level, bool replay) {
    bindExitOnce([level, replay] {
        Events::PlayLevelButtonPressedData data(level, replay, true);
        dispatch(Events::PLAY_LEVEL_BUTTON_PRESSED, &data);
    });
}

void ShopLayer::enableBuyingForChangedLevel() {
    bindExitOnce([] { dispatch(Events::BUYING_BONUSES_CHANGED_LEVEL_ENDED); });
}

// `fadeOutInterface` hides the container's children one by one, so showing the layer alone would
// not bring them back. Only a change from hidden to shown does this; a repeated call during a
// reveal leaves them hidden.
void ShopLayer::setVisible(bool visible) {
    if (visible && !isVisible()) {
        for (ve::Node* child : container_->getChildren()) {
            child->setVisible(true);
        }
    }
    ve::Layer::setVisible(visible);
}

void ShopLayer::setTouchEnabled(bool enabled) {
    exit_->setTouchEnabled(enabled);
    for (size_t i = 0; i < 4; ++i) {
        if (cases_[i] != nullptr) {
            cases_[i]->setTouchEnabled(enabled);
        }
        if (packs_[i] != nullptr) {
            packs_[i]->setTouchEnabled(enabled);
        }
    }
}

// The event names the case by its type, such as "Box", which `caseOf` turns into the record to
// buy.
void ShopLayer::buyCase(ve::EventCustom* event) {
    const auto* data = static_cast<const Events::CaseBuyButtonPressedData*>(event->getUserData());
    PlayerDataManager* player = PlayerDataManager::getInstance();
    if (data == nullptr || player == nullptr) {
        return;
    }
    const CaseDraw::Purchase purchase =
        CaseDraw::buyFromShop(caseOf(casesSettings_, data->name), *player);
    // Returns before `recieved_` is cleared, so a refused purchase keeps the result of the one
    // before.
    if (purchase.outcome == CaseDraw::Outcome::NotEnoughNectar) {
        if (DialogsManager* dialogs = DialogsManager::getInstance()) {
            dialogs->popupDialogConfirm(UiParts::string("NotEnoughNectar"), UiParts::string("Okay"),
                                        {190, 90});
        }
        return;
    }
    recieved_.clear();
    for (const auto& [name, what] : purchase.received) {
        // The position stays at 0, 0 until `prepareShowRecivedInsects` works it out.
        recieved_[name] = InsectRecieved{name, what.gradeUps, what.bonuses, 0, 0};
    }
    // With nothing received there is nothing to reveal, and the shop stays as it is.
    if (!recieved_.empty()) {
        startOpenAnimation();
    }
}

void ShopLayer::startOpenAnimation() {
    blackout_->setVisible(true);
    // Starts from fully transparent, so the fade does not open with a flash of the dark sheet.
    blackout_->setOpacity(0);
    // Keeps the tiles and the exit button from being pressed during the reveal; the return
    // button's listener turns them on again.
    setTouchEnabled(false);
    blackout_->runAction(ve::Sequence::create(
        ve::FadeIn::create(kBlackoutFade), ve::CallFunc::create([this] { fadeOutInterface(); })));
}

// Each child shrinks to nothing, then gets its old scale back in the same callback that hides it.
// Without that step it would return at scale 0 and stay unseen when made visible again.
void ShopLayer::fadeOutInterface() {
    const std::vector<ve::Node*> children = container_->getChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        ve::Node* child = children[i];
        const float scale = child->getScale();
        std::vector<ve::FiniteTimeAction*> steps{ve::ScaleTo::create(kShrink, 0),
                                                 ve::CallFunc::create([child, scale] {
                                                     child->setScale(scale);
                                                     child->setVisible(false);
                                                 })};
        // All children take the same 0.1 seconds, so the next step hangs on the last one alone and
        // runs once, after the shrinking.
        if (i + 1 == children.size()) {
            steps.push_back(ve::CallFunc::create([this] { prepareShowRecivedInsects(); }));
        }
        child->runAction(ve::Sequence::create(steps));
    }
}

void ShopLayer::prepareShowRecivedInsects() {
    // Placed as the case tile places them, then shown row by row.
    std::vector<InsectSummaryNode::Entry> placed;
    const InsectsSettings* insects = Cache::getInsectsSettings();
    if (insects != nullptr) {
        // Skips an insect that was not received but leaves its place free, because positions come
        // from the index in the full list. If only the third of five usual insects was received,
        // it still stands at `usualPlace(2, 5)`.
        auto place = [&](const std::string& name, ve::Vec2 position) {
            const auto found = recieved_.find(name);
            if (found != recieved_.end()) {
                found->second.x = position.x;
                found->second.y = position.y;
                placed.push_back(
                    {name, found->second.gradeUps, found->second.bonusesReceived, position});
            }
        };
        const auto& usual = insects->getInsectsNames(InsectType::Usual);
        for (size_t i = 0; i < usual.size(); ++i) {
            place(usual[i], InsectSummaryGrid::usualPlace(i, usual.size()));
        }
        // The wasp is placed by name, at a spot that depends on how many usual insects there are.
        place("Wasp", InsectSummaryGrid::revealWaspPlace(usual.size()));
        const auto& bonuses = insects->getInsectsNames(InsectType::FreeBonus);
        for (size_t i = 0; i < bonuses.size(); ++i) {
            place(bonuses[i], InsectSummaryGrid::bonusPlace(i));
        }
    }
    // `shownNodes_` is passed along so that the return button can later remove what was shown.
    InsectSummaryNode::showInRows(*this, placed, screenSpriteScale(), shownNodes_,
                                  [this] { showReturnButton(); });
}

// The exit button was shrunk, hidden and made untouchable with the rest, so it is brought back by
// itself, above the dark sheet.
void ShopLayer::showReturnButton() {
    exit_->setGlobalZOrder(3);
    exit_->setVisible(true);
    exit_->setTouchEnabled(true);
    exit_->addOnTouchBeganEventListener([this] {
        for (ve::Node* node : shownNodes_) {
            node->removeFromParent();
        }
        // The list holds plain pointers, so it is emptied as soon as the nodes are removed and the
        // next reveal starts with none left over.
        shownNodes_.clear();
        for (ve::Node* child : container_->getChildren()) {
            child->setVisible(true);
        }
        blackout_->setVisible(false);
        bindExit(Events::RETURN_BUTTON_PRESSED);
        setTouchEnabled(true);
        // Back under the dark sheet's order of 2, ready for another reveal.
        exit_->setGlobalZOrder(1);
    });
}
