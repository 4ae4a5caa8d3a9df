#pragma once

#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "game/data/EventListenerHolder.h"
#include "game/player/achievements/Achievement.h"
#include "game/player/achievements/AchievementGoalData.h"

// Every achievement of "Achievements.data", the player's progress of each in
// "PlayerAchievements.data" (writable folder), and the goals completed during the running
// session for the report screens.
class AchievementsManager : public ve::Ref {
public:
    static AchievementsManager* create();
    static AchievementsManager* getInstance();
    // Drops the instance, its achievements and their listeners (tests).
    static void resetInstance();

    // Listens to the session's start (the session goals are emptied) and to completed goals.
    bool init();
    // Makes the achievements and reads the player's progress (or starts it at 0).
    void preloadData();
    // An unreadable file is kept aside and never written over; the progress then starts at 0.
    void readPlayerData();
    void createUserDataFile();
    // To the player file when the path is empty. False when nothing was written.
    bool saveUserData(const std::string& path);
    // Once both player files are read (the loading stages, an account switch): the score totals
    // become the sum of the player file's best scores, saved when that changes one.
    void takeBestScoresSum();
    // What the document of the file holds in its pool (the save benchmark and tests).
    size_t keptDocumentBytes() const;
    // False when the save failed.
    bool resetProgress();

    const std::vector<ve::RefPtr<Achievement>>& getAchievementsConst() const {
        return achievements_;
    }
    const std::vector<AchievementGoalData>& getSessionAchievements() const { return sessionGoals_; }
    const std::string& getPlayerFilePath() const { return playerFilePath_; }

private:
    AchievementsManager() = default;
    ~AchievementsManager() override = default;

    void resetSessionAchievements() { sessionGoals_.clear(); }
    void addSessionAchievement(const Achievement* achievement);
    void startFromZero();
    bool writeDocument(const std::string& path);
    bool isLoaded(const std::string& name) const;

    std::vector<ve::RefPtr<Achievement>> achievements_;
    std::unique_ptr<rapidjson::Document> document_;
    std::string playerFilePath_;
    std::vector<AchievementGoalData> sessionGoals_;
    // An unreadable file that could not be set aside, or a file whose goals did not load:
    // nothing is written over it this run.
    bool writesRefused_ = false;
    EventListenerHolder events_;

    inline static AchievementsManager* instance_ = nullptr;
};
