#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace ve {
class EventCustom;
class EventListenerCustom;
}  // namespace ve
class AchievementPopUpWidget;

// Queues a notice for every achievement goal completed during play and, once started, shows the
// queued notices one after another, newest first: each panel stays 2 s and then slides down out
// of view in 0.5 s. Notices completed meanwhile wait for the next start.
class AchievementsLayer : public ve::Layer {
public:
    struct AchievementPopUpInfo {
        std::string title;
        std::string description;
    };

    static constexpr float kShowTime = 2.0f;
    static constexpr float kSlideTime = 0.5f;

    static AchievementsLayer* create();
    bool init() override;
    ~AchievementsLayer() override;

    // The listener of "on_achievement_completed": queues the goal just reached.
    void addAchievement(ve::EventCustom* event);
    // Starts the showing; while one runs it does nothing (logged).
    void popUpAchievements();
    void popUpAchievement(const AchievementPopUpInfo& notice);
    void removeCurrentPopUp();

    const std::vector<AchievementPopUpInfo>& getPendingNotices() const { return pending_; }
    bool isShowing() const { return !shown_.empty(); }
    AchievementPopUpWidget* getCurrentPopUp() const { return current_; }

private:
    std::vector<AchievementPopUpInfo> pending_;
    std::vector<AchievementPopUpInfo> shown_;
    AchievementPopUpWidget* current_ = nullptr;
    ve::RefPtr<ve::EventListenerCustom> completedListener_;
};
