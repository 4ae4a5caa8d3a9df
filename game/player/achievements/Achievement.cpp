/*
 * Keeps two counters, the committed and the session progress, and pays goals as the committed one
 * reaches them. A session's start sets the disabled flag from the level; its stop commits or rolls
 * back the session counter, calls the subclass hook and clears the flag. Goals are granted only
 * after determineCurrentGoal has run, so progress set before that pays nothing.
 */
#include "game/player/achievements/Achievement.h"

#include <map>
#include <optional>

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "game/data/Events.h"
#include "game/data/JsonReader.h"
#include "game/data/Settings.h"
#include "game/data/records/LevelData.h"
#include "game/player/GameplayFacts.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/achievements/AchievementsManager.h"

AchievementType Achievement::toType(const std::string& name) {
    static const std::map<std::string, AchievementType> kTypes = {
        {"PlayedGames", AchievementType::PlayedGames},
        {"EatenInsectsPerSession", AchievementType::EatenInsectsPerSession},
        {"EatenFlies", AchievementType::EatenFlies},
        {"EatenSomeInsect", AchievementType::EatenSomeInsect},
        {"EatenSomeInsectPerSession", AchievementType::EatenSomeInsectPerSession},
        {"Pounced", AchievementType::Pounced},
        {"PouncedForSession", AchievementType::PouncedForSession},
        {"Missed", AchievementType::Missed},
        {"MissedForSession", AchievementType::MissedForSession},
        {"MultiAte", AchievementType::MultiAte},
        {"MultiAteForSession", AchievementType::MultiAteForSession},
        {"GotScore", AchievementType::GotScore},
        {"AirFly", AchievementType::AirFly},
    };
    // Exact names win over the substring test, so "EatenInsectsPerSession" keeps its own kind,
    // while "EatenWaspPerSession" falls through to EatenSomeInsectPerSession and "EatenWasp" to
    // EatenSomeInsect.
    if (const auto found = kTypes.find(name); found != kTypes.end()) {
        return found->second;
    }
    return name.find("PerSession") != std::string::npos ? AchievementType::EatenSomeInsectPerSession
                                                        : AchievementType::EatenSomeInsect;
}

bool Achievement::init(AchievementType type, const std::string& name,
                       const rapidjson::Value& object) {
    type_ = type;
    setName(name);
    readGoals(object);
    if (goals_.empty()) {
        ve::Log::warning("achievements", "The achievement %s has no goals", name.c_str());
    }
    currentGoal_ = 0;
    listen(Events::STARTED_GAME_SESSION, [this](ve::EventCustom* event) {
        if (const auto* data =
                static_cast<const Events::StartedGameSessionData*>(event->getUserData())) {
            sessionStarted(data->levelData);
        }
    });
    listen(Events::STOPPED_GAME_SESSION, [this](ve::EventCustom* event) {
        const auto* data = static_cast<const Events::StoppedGameSessionData*>(event->getUserData());
        const auto session = data ? GameplayFacts::of(data->statistics) : std::nullopt;
        sessionStopped(session ? &*session : nullptr);
    });
    return true;
}

void Achievement::readGoals(const rapidjson::Value& object) {
    const bool english = Settings::en;
    int16_t index = 1;
    for (const rapidjson::Value& element : json::getArray(object, "Goals").GetArray()) {
        AchievementGoalData goal;
        goal.index = index++;
        goal.title = json::getString(element, english ? "TitleEN" : "TitleRU");
        goal.description = json::getString(element, english ? "DescriptionEN" : "DescriptionRU");
        goal.goal = json::getDouble(element, "Goal");
        goal.reward = static_cast<uint16_t>(json::getInt64(element, "Reward"));
        goals_.push_back(goal);
    }
}

void Achievement::listen(const char* eventName, ve::EventListenerCustom::Callback callback) {
    events_.addCustomEventListener(eventName, std::move(callback));
}

void Achievement::sessionStarted(const LevelData& level) {
    disabled_ = !level.noteAchievementProgress;
    onSessionStarted();
}

void Achievement::sessionStopped(const SessionFacts* session) {
    // With 10 committed and 14 counted, a level-up commits 14 and any other ending drops the
    // session back to 10. Kinds that leave the session counter alone fail the strict comparison
    // and do their commit in the hook.
    if (session != nullptr && session->levelUpped && sessionProgress_ > progress_) {
        setProgress(sessionProgress_, true);
    } else {
        sessionProgress_ = progress_;
    }
    // The hook runs while the disabled flag still holds, so a setProgress call made there is
    // ignored for a level that does not count.
    if (session != nullptr) {
        onSessionStopped(*session);
    }
    // A level that does not count disables the achievement for its own session only.
    disabled_ = false;
}

void Achievement::setProgress(float value, bool save) {
    if (disabled_ || (allAchieved_ && value != 0.0f)) {
        return;
    }
    progress_ = sessionProgress_ = value;
    // Until the goal is determined the value is only stored: nothing is granted, capped or saved,
    // even when save is true.
    if (!goalDetermined_ || goals_.empty()) {
        return;
    }
    if (goals_[currentGoal_].goal <= progress_) {
        achieveCurrentGoal();
    }
    if (allAchieved_) {
        progress_ = sessionProgress_ = static_cast<float>(goals_.back().goal);
    }
    if (save) {
        if (AchievementsManager* manager = AchievementsManager::getInstance()) {
            manager->saveUserData("");
        }
    }
}

void Achievement::setTempProgress(float value) {
    if (disabled_) {
        return;
    }
    // No goal is checked here; what the session counted can reach a goal only once sessionStopped
    // commits it.
    if (!allAchieved_ || value == 0.0f) {
        sessionProgress_ = value;
    }
}

// Expects the current goal to be reached already, as the first pass pays without checking. With
// goals 10, 20 and 50 and a progress of 25, it pays 10 and 20 and stops with 50 current.
void Achievement::achieveCurrentGoal() {
    // Each pass grants the current goal; the loop runs once per goal the progress reaches.
    while (currentGoal_ < goals_.size()) {
        if (PlayerDataManager* player = PlayerDataManager::getInstance()) {
            player->addBlockedGameCurrency(goals_[currentGoal_].reward);
        }
        // The data lives on the stack, so listeners may use it only during the dispatch. The index
        // moves on afterwards, so getCurrentGoal still gives them the completed goal.
        Events::AchievementCompletedData data(this);
        events_.dispatchCustomEvent(Events::ACHIEVEMENT_COMPLETED, &data);
        if (currentGoal_ + 1 == goals_.size()) {
            setAllAchieved(true);
            return;
        }
        ++currentGoal_;
        if (goals_[currentGoal_].goal > progress_) {
            return;
        }
    }
}

void Achievement::determineCurrentGoal() {
    goalDetermined_ = true;
    for (size_t i = 0; i < goals_.size(); ++i) {
        // A goal equal to the progress counts as reached, matching the <= in setProgress: with
        // goals 10 and 20 and a progress of 10, the goal 20 becomes current.
        if (goals_[i].goal > progress_) {
            currentGoal_ = i;
            return;
        }
    }
    // An empty list ends here too and counts as all achieved, with the index left at 0.
    currentGoal_ = goals_.empty() ? 0 : goals_.size() - 1;
    setAllAchieved(true);
    if (!goals_.empty()) {
        progress_ = sessionProgress_ = static_cast<float>(goals_.back().goal);
    }
}

// Compares exactly, so the value should come from this list; without a match the current goal
// stays as it was.
void Achievement::setCurrentGoal(double goal) {
    for (size_t i = 0; i < goals_.size(); ++i) {
        if (goals_[i].goal == goal) {
            currentGoal_ = i;
            return;
        }
    }
}

AchievementGoalData Achievement::getCurrentGoal() const {
    return goals_.empty() ? AchievementGoalData() : goals_[currentGoal_];
}
