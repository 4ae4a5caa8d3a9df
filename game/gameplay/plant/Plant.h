/*
 * Holds the player's side of a session in one object: the animated parts with their rest points,
 * the satiety, score and time figures, and the state that update advances. The plant is made
 * through create, then given the insects, widgets, mode and revive offer through setters, and
 * beginPlay resets the figures for a new session. The setters for level figures and the per-tick
 * steps work on the same fields, and the getters report them as they stand.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"
#include "engine/nodes/DrawNode.h"
#include "game/data/records/PlantSett.h"
#include "game/gameplay/AObject.h"
#include "game/gameplay/Circle.h"
#include "game/gameplay/GameMode.h"
#include "game/gameplay/insects/InsectsMap.h"
#include "game/gameplay/plant/PlantState.h"

class FormulaManager;
class Insect;
class SatietyScale;
class ScorerWidget;
class TimerWidget;
namespace ve {
class EventListenerCustom;
}

// The player: a carnivorous plant whose head shoots up its column at a tap and eats what it
// reaches. It owns the figures that decide a level (satiety, score, time) and runs them per tick:
// satiety drains by the level's speed / 60 each tick (never scaled by the step), the time limit
// kills, a full scale levels up.
class Plant : public AObject {
public:
    // Shows the paid revival offer after a wasp's bite, given the revivals bought so far.
    using ReviveOffer = std::function<void(unsigned revivals)>;

    static Plant* create(const PlantSett& settings);
    ~Plant() override;

    void updateGeneralSettingsFromCache();
    void updateGeneralSettings(const PlantSett& settings);
    void beginPlay();
    void beginPosing();
    void beginIdle();
    // Makes the next update run creationStep again, which places the plant afresh, records new
    // rest positions and sends PLANT_CREATED once more.
    void beginCreating() { state_ = PlantState::Creating; }

    // Only while idling: "on_plant_began_attack" and the head starts to rise.
    void attack();

    void setMinSatiety(int satiety);
    void setMaxSatiety(int satiety);
    void setStartSatiety(int satiety);
    // False (nothing changes) while dead or levelled up; else clamps, publishes, and answers
    // whether the value killed the plant or levelled it up.
    bool setSatiety(float satiety);
    void addCalories(float calories, bool flash);
    void addScore(float points, bool flash);
    void setScores(unsigned short scores);

    void beginDying();
    void dieByWasp();
    void beginLevelUp();
    void slow(float factor);
    void slowDisable();
    void setAttackSpeed(float speed);
    float getAttackSpeed() const { return jerkSpeed_; }
    void freezeSatiety(float seconds);
    void unfreezeSatiety();
    void setArmored(bool armored);
    bool isArmored() const { return armored_; }

    void setBushPosition(const ve::Vec2& worldPoint);
    ve::Vec2 getBushPosition() const;
    // The recorded rest place of the bush's anchor, not defaultBushPosition_, which is the target
    // for downAnchor_. It means something only after creation has finished.
    ve::Vec2 getDefaultBushPosition() const { return restBushAnchor_; }
    void nextLevel(float fadeOut, float fadeIn);
    void setVisibleBody(bool visible);

    void setGlobalZOrder(float z) override;
    void pause() override;
    void resume() override;
    void update(float dt) override;
    virtual void setVisibleCollisionCircle(bool visible);

    // The map isn't owned, and throwZoneStep walks it on every tick of active play. It has to
    // outlive the plant or be replaced with null first, which turns that step off.
    void setInsects(InsectsMap* insects) { insects_ = insects; }
    void setSatietyScale(SatietyScale* scale) { satietyScale_ = scale; }
    void setTimerWidget(TimerWidget* widget) { timerWidget_ = widget; }
    void setScoreWidget(ScorerWidget* widget) { scoreWidget_ = widget; }
    void setReviveOffer(ReviveOffer offer) { reviveOffer_ = std::move(offer); }
    void setMode(GameMode mode) { mode_ = mode; }

    float getSatiety() const { return satiety_; }
    int getMaxSatiety() const { return maxSatiety_; }
    int getMinSatiety() const { return minSatiety_; }
    int getStartingSatiety() const { return startSatiety_; }
    float getSatietySpeed() const { return satietySpeed_; }
    unsigned short getScores() const { return scores_; }
    // Narrowed to float only on reading; the sum itself stays in double.
    float getTime() const { return static_cast<float>(time_); }
    float getMaxSessionSatiety() const { return maxSessionSatiety_; }
    // Seconds with at least one edible insect in the head's reach; two at once don't count double.
    float getFilledThrowZoneTime() const { return throwZoneTime_; }
    unsigned getThrowsNumber() const { return throws_; }
    unsigned getMissesNumber() const { return misses_; }
    unsigned getMultiAteNumber() const { return multiAte_; }
    unsigned getRevivalsNumber() const { return revivals_; }
    float getDefaultScale() const { return defaultSize_; }
    // Where the centre of the collision circle rests in the world, which is not the node's own
    // position.
    ve::Vec2 getDefaultPosition() const { return restCollisionCentre_; }
    SatietyScale* getSatietyScale() const { return satietyScale_; }
    TimerWidget* getTimerWidget() const { return timerWidget_; }
    ScorerWidget* getScoreWidget() const { return scoreWidget_; }
    PlantState getState() const { return state_; }
    bool isPosing() const { return state_ == PlantState::Posing; }
    bool isCreating() const { return state_ == PlantState::Creating; }
    bool isIdling() const { return state_ == PlantState::Idling; }
    bool isAttacking() const;
    bool isAttackJerkingUp() const { return state_ == PlantState::AttackJerkingUp; }
    bool isAttackClosingHead() const { return state_ == PlantState::AttackClosingHead; }
    bool isAttackJerkingDown() const { return state_ == PlantState::AttackJerkingDown; }
    bool isAttackEnding() const { return state_ == PlantState::AttackEnding; }
    bool isDie() const { return dead_; }
    bool isLevelUpped() const { return levelUpped_; }
    bool isDeadByWasp() const { return diedByWasp_; }
    // Killed by the level's time limit (not by hunger or a wasp).
    bool isDeadByTime() const { return diedByTime_; }
    bool isSatietyFrozen() const { return satietyFrozen_; }
    bool isDeathPending() const { return deathPending_; }
    float getJerkBorderInWorldCoordinates() const;
    float getFactorPassedAttackJump() const;
    float getEatingCircleGlobalRadius() const;
    ve::Vec2 getEatingCircleCentre() const;
    ve::GafObject* getHead() const { return head_; }

private:
    // Private because a constructed plant isn't usable yet: its parts, listeners and scheduled
    // update come from initPlant, which create calls.
    explicit Plant(const PlantSett& settings);
    bool initPlant(const PlantSett& settings);
    void findParts();
    void findSequences();
    std::string sequence(const std::string& key) const;
    // Marks are stored for the plain sequences and shifted here for the armoured ones, so a head
    // mark of 20 becomes 129 with armour. Compare the current frame with the result of this call,
    // not with the stored field.
    uint32_t headMark(uint32_t plainFrame) const { return plainFrame + (armored_ ? 109 : 0); }
    // The leaves have an offset of their own: a mark of 10 becomes 102 with armour.
    uint32_t leavesMark(uint32_t plainFrame) const { return plainFrame + (armored_ ? 92 : 0); }
    void dispatch(const char* eventName, void* data = nullptr);
    void publish(const char* variable, double value);

    // Per-tick bookkeeping.
    void timeStep(float dt);
    void satietyStep();
    void throwZoneStep(float dt);
    void creationStep();
    void idleStep();
    void dyingStep();
    void chooseHeadIdleAnimation();
    void chooseLeavesIdleAnimation();
    void objectsToDefaultFrameAndPosition();
    void recordRestPositions();
    void placeOnDefaultBushPosition();
    void sendRisingHeadDown();
    void startDieAnimation();
    void onBoughtRevival();
    void onSplashLayerDisappeared();
    void finishDeath();

    // The attack.
    void beginAttackJerkUp();
    void beginAttackOpenHead();
    void beginAttackCloseHead();
    void beginAttackJerkDown();
    void beginAttackEnding();
    void endAttack();
    void risingStep(float dt);
    void bite(Insect* target);
    void fallingStep(float dt);
    void placeShadow();
    void moveHeadAndLeaves(float dy);
    bool isSkippedInBite(const Insect* insect) const;

    FormulaManager* formulas_ = nullptr;
    PlantSett settings_;
    GameMode mode_ = GameMode::Level;
    PlantState state_ = PlantState::Creating;

    // Pointers into the plant's animation, not retained here. Any of them can be null when the
    // animation lacks the part.
    ve::GafObject* head_ = nullptr;
    ve::GafObject* topAnchor_ = nullptr;
    ve::GafObject* downAnchor_ = nullptr;
    ve::GafObject* leavesBack_ = nullptr;
    ve::GafObject* leavesFront_ = nullptr;
    ve::GafObject* bush_ = nullptr;
    ve::GafObject* bushAnchor_ = nullptr;
    ve::GafObject* shadow_ = nullptr;
    // Both are created when the head's collision anchor is found, and both stay null otherwise.
    ve::RefPtr<Circle> eatingCircle_;
    ve::RefPtr<ve::DrawNode> debugLine_;

    uint32_t headOpenEnd_ = 0;
    uint32_t headCloseEnd_ = 0;
    uint32_t headLandEnd_ = 0;
    uint32_t headIdle1End_ = 0;
    uint32_t headIdle2End_ = 0;
    uint32_t headDieEnd_ = 0;
    uint32_t headIdleFirst_ = 0;
    uint32_t leavesIdleFirst_ = 0;
    uint32_t leavesIdleEnd_ = 0;

    // The height limit of the attack before the head's own height is added; see
    // getJerkBorderInWorldCoordinates.
    float jerkBorder_ = 0;
    float jerkSpeed_ = 0;
    float defaultSize_ = 1;
    // The world point at which placeOnDefaultBushPosition puts downAnchor_.
    ve::Vec2 defaultBushPosition_;
    ve::Vec2 eatingOffset_;
    float eatingRadius_ = 0;

    int minSatiety_ = 0;
    int maxSatiety_ = 0;
    int startSatiety_ = 0;
    // The speed satietyStep drains by; levelSatietySpeed_ is set to the level's figure along with
    // it.
    float satietySpeed_ = 0;
    float levelSatietySpeed_ = 0;
    float timeLimit_ = 0;

    // A float, although its bounds are whole numbers, so that the small amounts drained per tick
    // add up.
    float satiety_ = 0;
    // The highest satiety of the session, starting from the value at beginPlay.
    float maxSessionSatiety_ = 0;
    unsigned short scores_ = 0;
    // Summed in double: 3660 float ticks of 1/60 s add up to 60.9992, a tick short of 61.
    double time_ = 0;
    unsigned revivals_ = 0;
    // Either this or levelUpped_ stops the clock and the drain and makes setSatiety refuse;
    // beginPlay clears both.
    bool dead_ = false;
    bool levelUpped_ = false;
    bool diedByWasp_ = false;
    bool diedByTime_ = false;
    bool dieAnimationStarted_ = false;
    bool deathPending_ = false;
    bool satietyFrozen_ = false;
    bool armored_ = false;
    bool slowed_ = false;
    float slowFactor_ = 1;
    unsigned throws_ = 0;
    unsigned misses_ = 0;
    unsigned multiAte_ = 0;
    float throwZoneTime_ = 0;
    float airTime_ = 0;
    float jerkTime_ = 0;
    float satietyToRestore_ = 0;
    unsigned short scoresToRestore_ = 0;
    // Has a meaning only while globalZOrderHeld_ is true. The separate flag is needed because
    // every value, 0 included, can be a real order.
    float heldGlobalZOrder_ = 0;
    bool globalZOrderHeld_ = false;

    // 1 or 2, telling idleStep which end mark applies. At 0, before the first choice, idleStep
    // picks an idle at once.
    int headIdleVariant_ = 0;
    int headRepeatCounter_ = 0;
    int headRepeatTarget_ = 0;
    // While false, the leaves are paused and idleStep draws again on each run.
    bool leavesIdlePlaying_ = false;
    int leavesCounter_ = 0;
    int leavesTarget_ = 0;

    // World coordinates from the last recordRestPositions. They don't follow the bush when it
    // moves, so code that returns parts to them must add the bush's shift, as
    // objectsToDefaultFrameAndPosition does.
    ve::Vec2 restHead_;
    ve::Vec2 restLeavesBack_;
    ve::Vec2 restLeavesFront_;
    ve::Vec2 restCollisionCentre_;
    ve::Vec2 restBushAnchor_;
    ve::Vec2 restDownAnchor_;

    InsectsMap* insects_ = nullptr;
    // Set from outside and possibly null; the figures are then still kept here, just not shown.
    SatietyScale* satietyScale_ = nullptr;
    TimerWidget* timerWidget_ = nullptr;
    ScorerWidget* scoreWidget_ = nullptr;
    // Empty until set, and calling an empty std::function throws, so test it before use.
    ReviveOffer reviveOffer_;
    // Kept so that the destructor can remove exactly these listeners from the dispatcher.
    ve::RefPtr<ve::EventListenerCustom> revivalListener_;
    ve::RefPtr<ve::EventListenerCustom> splashListener_;
};
