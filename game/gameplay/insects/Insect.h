#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/data/records/BuffSettings.h"
#include "game/data/records/FlyPattern.h"
#include "game/data/records/InsectSettings.h"
#include "game/gameplay/AObject.h"
#include "game/gameplay/insects/InsectState.h"

// One flying prey of a session: it appears off screen, waits out its respawn delay, flies in
// along its fly pattern, wanders between the pattern's zones and ends eaten, flown away or sent
// away when the session stops. Every per-tick amount is per tick, never scaled by the step.
class Insect : public AObject {
public:
    static Insect* create(const InsectSettings& settings, uint16_t order, bool immediate);

    virtual void nonDieCollision();
    virtual void forceLeave();
    virtual void beginFly();
    virtual void beginDying();
    void update(float dt) override;
    void removeFromParentAndCleanup(bool cleanup) override;

    void setGrade(unsigned grade);
    unsigned getGrade() const { return grade_; }
    void setOrder(uint16_t order) { order_ = order; }
    uint16_t getOrder() const { return order_; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    InsectType getType() const { return type_; }
    unsigned getSubtype() const { return subtype_; }
    InsectState getState() const { return state_; }
    void disableRespawnDelay() { immediate_ = true; }
    // Hovering in place, no per-tick work (the cannibal between victims).
    void beginCalm() { state_ = InsectState::Calm; }
    float getRespawnDelay() const { return respawnDelay_; }

    bool isUsualInsect() const { return type_ == InsectType::Usual; }
    bool isAgressiveInsect() const { return type_ == InsectType::Agressive; }
    bool isFreeBonus() const { return type_ == InsectType::FreeBonus; }
    bool isPaidBonus() const { return type_ == InsectType::PaidBonus; }
    bool isBonus() const { return isFreeBonus() || isPaidBonus(); }
    bool isCreating() const { return state_ == InsectState::Creating; }
    bool isRespawnWaiting() const { return state_ == InsectState::RespawnWaiting; }
    bool isFlying() const;
    bool isFirstFlying() const { return state_ == InsectState::FirstFlying; }
    bool isWaiting() const { return state_ == InsectState::Waiting; }
    bool isDying() const;
    bool isLeaving() const { return leaving_; }

    float getCalories() const { return calories_; }
    void setCalories(float calories) { calories_ = calories; }
    int getScores() const { return scores_; }
    void setScores(int scores) { scores_ = scores; }
    float getDefaultCalories() const { return defaultCalories_; }
    int getDefaultScores() const { return defaultScores_; }
    void upCalories(float factor);
    void upScores(float factor);
    const std::string& getMultiplierText() const;

    std::vector<BuffSettings> getBuffsSettings() const { return buffs_; }
    bool withBuff() const { return !buffs_.empty(); }
    BuffType getBuffType() const { return buffs_.empty() ? BuffType::None : buffs_.front().type; }
    void removeBuffs() { buffs_.clear(); }
    void executeBuffs();
    bool canEated() const { return canEaten_; }
    void setCanEated(bool canEaten) { canEaten_ = canEaten; }
    bool isMustBeEaten() const { return mustBeEaten_; }
    void setMustBeEaten(bool mustBeEaten) { mustBeEaten_ = mustBeEaten; }
    bool isEated() const { return eaten_; }
    bool isEatedByPlant() const { return eaten_ && eatenByPlant_; }
    // A paid bonus already taken from the player's stock (the spawner then neither spends it
    // again nor gives it back).
    bool isPaidBonusSpent() const { return paidBonusSpent_; }
    void markPaidBonusSpent() { paidBonusSpent_ = true; }

    // Nothing when already dying; not eaten ends at once, eaten runs the buffs and starts dying.
    void die(bool eaten, bool byPlant);
    void endDying();
    void leave();
    void left();
    void slow(float factor);
    void slowDisable();
    void enableForceSlow() { forceSlowing_ = true; }
    bool isSlowed() const { return slowed_; }
    float getSlowFactor() const { return slowFactor_; }

    bool existSound(const std::string& key) const { return sounds_.count(key) != 0; }
    std::string getSoundFileName(const std::string& key) const;
    void setArrivalSoundFileName(const std::string& name) { arrivalSound_ = name; }
    void setDieSoundFileName(const std::string& name) { dieSound_ = name; }
    const std::string& getArrivalSoundFileName() const { return arrivalSound_; }
    const std::string& getDieSoundFileName() const { return dieSound_; }

    // Statistics hooks of the spawner; nothing fills the counters.
    void enableStatisticsUpdater();
    void disableStatisticsUpdater();
    void setStatisticsEatenZone(const ve::Rect& zone);
    float getStatisticsAllGameTime() const { return allGameTime_ ? *allGameTime_ : 0; }
    float getStatisticsEatenTime() const { return eatenTime_ ? *eatenTime_ : 0; }

    // Flight.
    void beginFirstFly(bool fromOffScreen);
    void beginWait();
    void flyToPoint(const ve::Vec2& point, const FlyTransitMethodSettings& method, float arcFactor,
                    bool leaving);
    void flyToPoint(const ve::Vec2& point, float stepLength, float arcFactor, bool leaving);
    void setFlyPattern(const std::string& name, bool now);
    // A pattern not read from the store (built by a buff or a test).
    void setFlyPattern(const FlyPattern& pattern, bool now);
    bool checkSettingNewFlyPattern();
    const FlyPattern& getFlyPattern() const { return pattern_; }
    void setMaxFlyTime(float seconds) { maxFlyTime_ = seconds; }
    float getMaxFlyTime() const { return maxFlyTime_; }
    void resetFlyTime() { flyTime_ = 0; }
    float getFlyTime() const { return flyTime_; }
    float getRealSpeed() const { return realSpeed_; }
    float getMaxWaitTimeInZone() const { return waitTime_; }
    ve::Vec2 getDestination() const { return destination_; }
    ve::Sprite* getSilhouette() const { return silhouette_.get(); }

    // A point of the zone, drawn between its corners in either order, never the segment origin.
    ve::Vec2 computeDestPoint(const FlyZone& zone) const;
    // Through the nearest edge, within 60 degrees of straight across.
    ve::Vec2 computeLeftDestPoint() const;
    // Off screen beside the edge nearest to the destination.
    ve::Vec2 computeDefaultPosition(const ve::Vec2& destination) const;
    static float computeRotateAngle(const ve::Vec2& from, const ve::Vec2& to);
    static ve::Vec2 toOldCoordinates(const ve::Vec2& point, float angle, const ve::Vec2& origin);
    static ve::Vec2 toNewCoordinates(const ve::Vec2& point, float angle, const ve::Vec2& origin);
    // A wait time rounded to a quarter second by its fraction.
    static float roundWaitTime(float seconds);

protected:
    explicit Insect(const InsectSettings& settings, bool immediate);
    virtual bool init(const InsectSettings& settings, uint16_t order);
    // The base step; false once the insect's death has ended (it may be gone from the map).
    bool updateInsect(float dt);

    virtual void creatingUpdater(float dt);
    virtual void flyingUpdater(float dt);
    virtual void waitingUpdater(float dt);

    void dispatch(const char* eventName, void* data);
    void playSound(const std::string& file) const;

    InsectSettings settings_;
    std::string name_;
    InsectType type_ = InsectType::Usual;
    unsigned subtype_ = 0;
    uint16_t order_ = 0;
    InsectState state_ = InsectState::Creating;
    float speed_ = 0;
    float defaultSize_ = 1;
    float height_ = 0;
    std::string flySequence_;

    float flyTime_ = 0;
    float maxFlyTime_ = 0;
    float respawnDelay_ = 0;
    float arrivalSoundDelay_ = 0;
    float calories_ = 0;
    int scores_ = 0;
    float defaultCalories_ = 0;
    int defaultScores_ = 0;
    unsigned grade_ = 0;
    std::map<std::string, std::string> sounds_;
    std::string arrivalSound_;
    std::string dieSound_;
    std::vector<BuffSettings> buffs_;

    bool eaten_ = false;
    bool eatenByPlant_ = false;
    bool canEaten_ = true;
    bool mustBeEaten_ = false;
    bool paidBonusSpent_ = false;
    bool leaving_ = false;
    bool forcedToLeave_ = false;
    bool immediate_ = false;
    bool slowed_ = false;
    float slowFactor_ = 0;
    bool forceSlowing_ = false;
    float dieSprayTime_ = 0;
    float sprayClock_ = 0;
    bool deathEnded_ = false;

private:
    void beginRespawnWaiting();
    void showMultiplier();
    void createSilhouette();
    void followSilhouette();
    void startSegment(const ve::Vec2& destination);
    void arrive();
    ve::Vec2 silhouetteOffset() const;
    const FlyTransitMethodSettings& calmMethod() const;
    void stayInZone();

    // Flight state.
    FlyPattern pattern_;
    FlyZone zone_;
    FlyTransitMethodSettings method_;
    ve::Vec2 origin_;
    ve::Vec2 destination_;
    float angle_ = 0;
    float segmentEnd_ = 0;
    ve::Vec2 segmentPosition_;
    bool movingRight_ = false;
    bool arc_ = false;
    float arcFactor_ = 0;
    bool flippedEarly_ = false;
    float realSpeed_ = 0;
    float segmentClock_ = 0;
    float waitTime_ = 0;
    float waitClock_ = 0;
    bool newPatternPending_ = false;
    bool stayingInZone_ = false;

    ve::RefPtr<ve::Label> multiplierLabel_;
    ve::RefPtr<ve::Sprite> silhouette_;
    std::shared_ptr<float> allGameTime_;
    std::shared_ptr<float> eatenTime_;
    ve::Rect eatenZone_;
};
