/*
 * Collects completed achievements from a custom event and plays them back as sliding panels.
 * addAchievement fills pending_; popUpAchievements moves that batch into shown_ and starts with
 * its last entry. Each panel's final action calls removeCurrentPopUp, which drops the finished
 * entry and starts the next until shown_ is empty.
 */
#include "game/ui/widgets/AchievementsLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "game/data/Events.h"
#include "game/data/GlobalZOrder.h"
#include "game/player/achievements/Achievement.h"
#include "game/ui/widgets/AchievementPopUpWidget.h"

AchievementsLayer* AchievementsLayer::create() {
    return ve::createAutoreleased<AchievementsLayer>();
}

bool AchievementsLayer::init() {
    if (!ve::Layer::init()) {
        return false;
    }
    setGlobalZOrder(Data::GlobalZOrder::HeadLayer::achievementsLayer);
    completedListener_ = getEventDispatcher()->addCustomEventListener(
        Events::ACHIEVEMENT_COMPLETED, [this](ve::EventCustom* event) { addAchievement(event); });
    return true;
}

// The listener's callback captures this layer, so it must be gone before the layer is.
AchievementsLayer::~AchievementsLayer() {
    if (completedListener_ != nullptr) {
        getEventDispatcher()->removeEventListener(completedListener_.get());
    }
}

void AchievementsLayer::addAchievement(ve::EventCustom* event) {
    const auto* data =
        event != nullptr
            ? static_cast<const Events::AchievementCompletedData*>(event->getUserData())
            : nullptr;
    if (data == nullptr || data->achievement == nullptr) {
        ve::Log::warning("Achievements", "A completed achievement came without its record");
        return;
    }
    // The texts are copied when the event arrives, so a notice keeps its wording even if the
    // achievement moves on to another goal before it is shown.
    const AchievementGoalData goal = data->achievement->getCurrentGoal();
    pending_.push_back({goal.title, goal.description});
}

void AchievementsLayer::popUpAchievements() {
    if (isShowing()) {
        ve::Log::info("Achievements", "The notices are already showing");
        return;
    }
    // Completions that arrive during the showing land in the emptied pending_ and leave the
    // running batch alone.
    shown_ = std::move(pending_);
    pending_.clear();
    if (!shown_.empty()) {
        popUpAchievement(shown_.back());
    }
}

// The wait runs on the layer and the slide on the panel. With A, B and C queued, C, B and A appear
// in turn, 2.5 s each, 7.5 s in total.
void AchievementsLayer::popUpAchievement(const AchievementPopUpInfo& notice) {
    current_ = AchievementPopUpWidget::create(notice.title, notice.description);
    current_->setAnchorPoint({0, 0});
    current_->setPosition(0, 0);
    current_->setGlobalZOrder(getGlobalZOrder());
    addChild(current_);
    runAction(ve::Sequence::create(
        ve::DelayTime::create(kShowTime), ve::CallFunc::create([this] {
            if (current_ == nullptr) {
                return;
            }
            // The panel is anchored by its bottom left corner at y = 0, so moving it to minus its
            // own height puts it just below the layer's bottom edge.
            current_->runAction(ve::Sequence::create(
                ve::MoveTo::create(kSlideTime, {0, -current_->getContentSize().height}),
                ve::CallFunc::create([this] { removeCurrentPopUp(); })));
        })));
}

void AchievementsLayer::removeCurrentPopUp() {
    if (current_ != nullptr) {
        current_->removeFromParentAndCleanup(true);
        current_ = nullptr;
    }
    // An entry leaves shown_ only after its panel is gone, so isShowing stays true through the
    // last slide and a second start is refused until then.
    if (!shown_.empty()) {
        shown_.pop_back();
    }
    if (!shown_.empty()) {
        popUpAchievement(shown_.back());
    }
}
