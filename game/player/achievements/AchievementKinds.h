#pragma once

#include <rapidjson/document.h>

#include <string>

#include "game/player/achievements/Achievement.h"

struct InsectFacts;

// The thirteen kinds of achievement. Three ways of counting: at once and saved (PlayedGames,
// GotScore); the best count of one won session (the PerSession and ForSession kinds); a running
// total in the session progress, committed when the session ends in a level-up (the others).

// Makes the achievement of a kind; null when it cannot be made.
Achievement* createAchievement(AchievementType type, const rapidjson::Value& object,
                               const std::string& name);

// Counts one every time its event comes (Pounced, Missed, MultiAte).
class AchievementCountingEvent : public Achievement {
protected:
    bool initCounting(AchievementType type, const std::string& name, const rapidjson::Value& object,
                      const char* eventName);
};

// Counts in a session counter and commits the best won session (the ForSession kinds).
class AchievementPerSession : public Achievement {
public:
    unsigned getSessionCounter() const { return counter_; }

protected:
    bool initPerSession(AchievementType type, const std::string& name,
                        const rapidjson::Value& object, const char* countedEvent);
    void onSessionStarted() override { counter_ = 0; }
    void onSessionStopped(const SessionFacts& session) override;
    void countOne() { ++counter_; }

private:
    unsigned counter_ = 0;
};

class AchievementPlayedGames : public Achievement {
public:
    static AchievementPlayedGames* create(const rapidjson::Value& object, const std::string& name);
    bool init(const rapidjson::Value& object, const std::string& name);
};

class AchievementGotScore : public Achievement {
public:
    static AchievementGotScore* create(const rapidjson::Value& object, const std::string& name);
    bool init(const rapidjson::Value& object, const std::string& name);
    // Once both player files are read: the total becomes the sum of the player file's best scores
    // (a kill between the two files' saves can leave them apart), paying and announcing nothing,
    // and is submitted. True when it changed (logged).
    bool takeBestScoresSum();

protected:
    void onSessionStopped(const SessionFacts& session) override;
};

class AchievementEatenSomeInsect : public Achievement {
public:
    static AchievementEatenSomeInsect* create(const rapidjson::Value& object,
                                              const std::string& name);
    bool init(const rapidjson::Value& object, const std::string& name);
    const std::string& getInsectName() const { return insectName_; }

private:
    bool counts(const InsectFacts& insect, bool bitten) const;

    std::string insectName_;
};

class AchievementEatenSomeInsectPerSession : public AchievementPerSession {
public:
    static AchievementEatenSomeInsectPerSession* create(const rapidjson::Value& object,
                                                        const std::string& name);
    bool init(const rapidjson::Value& object, const std::string& name);
    const std::string& getInsectName() const { return insectName_; }

private:
    std::string insectName_;
};

class AchievementEatenInsectsPerSession : public AchievementPerSession {
public:
    static AchievementEatenInsectsPerSession* create(const rapidjson::Value& object,
                                                     const std::string& name);
    bool init(const rapidjson::Value& object, const std::string& name);
};

class AchievementEatenFlies : public Achievement {
public:
    static AchievementEatenFlies* create(const rapidjson::Value& object, const std::string& name);
    bool init(const rapidjson::Value& object, const std::string& name);
};

class AchievementPounced : public AchievementCountingEvent {
public:
    static AchievementPounced* create(const rapidjson::Value& object, const std::string& name);
    bool init(const rapidjson::Value& object, const std::string& name);
};

class AchievementPouncedForSession : public AchievementPerSession {
public:
    static AchievementPouncedForSession* create(const rapidjson::Value& object,
                                                const std::string& name);
    bool init(const rapidjson::Value& object, const std::string& name);
};

class AchievementMissed : public AchievementCountingEvent {
public:
    static AchievementMissed* create(const rapidjson::Value& object, const std::string& name);
    bool init(const rapidjson::Value& object, const std::string& name);
};

class AchievementMissedForSession : public AchievementPerSession {
public:
    static AchievementMissedForSession* create(const rapidjson::Value& object,
                                               const std::string& name);
    bool init(const rapidjson::Value& object, const std::string& name);
};

class AchievementMultiAte : public AchievementCountingEvent {
public:
    static AchievementMultiAte* create(const rapidjson::Value& object, const std::string& name);
    bool init(const rapidjson::Value& object, const std::string& name);
};

class AchievementMultiAteForSession : public AchievementPerSession {
public:
    static AchievementMultiAteForSession* create(const rapidjson::Value& object,
                                                 const std::string& name);
    bool init(const rapidjson::Value& object, const std::string& name);
};

class AchievementAirFly : public Achievement {
public:
    static AchievementAirFly* create(const rapidjson::Value& object, const std::string& name);
    bool init(const rapidjson::Value& object, const std::string& name);
};
