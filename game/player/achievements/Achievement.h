#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "game/data/EventListenerHolder.h"
#include "game/player/achievements/AchievementGoalData.h"
#include "game/player/achievements/AchievementType.h"

struct SessionFacts;
struct LevelData;

// Something the player does, counted against an ordered list of goals; reaching a goal pays its
// reward as blocked nectar and announces "on_achievement_completed". The committed progress is
// saved in the player's achievements file; the session progress adds what the running session
// counted, and the kinds that count into it see it committed only when the session ends in a
// level-up. The achievement's node name is its name.
class Achievement : public ve::Node {
public:
    // The kind of an achievement name; an unknown name is an insect-counting kind, per session
    // when it holds "PerSession".
    static AchievementType toType(const std::string& name);

    // Ignored while disabled, and while all is achieved unless the value is 0. With the goal
    // determined, reaching the current goal grants it (and any further goals the value reaches);
    // the progress of a fully achieved achievement is its last goal's value. Saves the
    // achievements file when asked.
    void setProgress(float value, bool save);
    float getProgress() const { return progress_; }
    void setTempProgress(float value);
    float getTempProgress() const { return sessionProgress_; }

    virtual void achieveCurrentGoal();
    virtual void setAllAchieved(const bool& allAchieved) { allAchieved_ = allAchieved; }
    bool isAllAchieved() const { return allAchieved_; }

    // The first goal above the progress becomes current; when none is, the last goal is current,
    // all is achieved and the progress is capped at that goal. Pays nothing.
    void determineCurrentGoal();
    void undetermineCurrentGoal() { goalDetermined_ = false; }
    bool isGoalDetermined() const { return goalDetermined_; }
    // The first goal of that value becomes current.
    void setCurrentGoal(double goal);

    // A default goal when the achievement has none.
    AchievementGoalData getCurrentGoal() const;
    const std::vector<AchievementGoalData>& getGoals() const { return goals_; }
    AchievementType getType() const { return type_; }
    bool isDisabled() const { return disabled_; }

protected:
    Achievement() = default;

    // Stores the type and the name, reads the goals and listens to the session's start and stop.
    bool init(AchievementType type, const std::string& name, const rapidjson::Value& object);

    // Hooks of the session's start and stop, after the achievement's own bookkeeping.
    virtual void onSessionStarted() {}
    virtual void onSessionStopped(const SessionFacts& session) { (void)session; }

    // Adds to the session progress (the cumulative kinds).
    void addTempProgress(float amount) { setTempProgress(sessionProgress_ + amount); }
    void listen(const char* eventName, ve::EventListenerCustom::Callback callback);

private:
    void readGoals(const rapidjson::Value& object);
    void sessionStarted(const LevelData& level);
    void sessionStopped(const SessionFacts* session);

    AchievementType type_ = AchievementType::PlayedGames;
    std::vector<AchievementGoalData> goals_;
    // The current goal by its position, so that equal goal values are passed one by one.
    size_t currentGoal_ = 0;
    float progress_ = 0.0f;
    float sessionProgress_ = 0.0f;
    bool allAchieved_ = false;
    bool goalDetermined_ = false;
    bool disabled_ = false;
    EventListenerHolder events_;
};
