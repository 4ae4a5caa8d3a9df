#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "game/gameplay/AObject.h"
#include "game/gameplay/buffs/Buff.h"

// "NumberCouples" pairs of usual insects fly across the screen one after another, "CouplesSpeed"
// units a step, a little heart on the first of each pair; eating one eats its partner in the same
// bite. A pink glow covers the gameplay layer meanwhile. Ends 0.5 s after the first insect of the
// last couple is gone. A newer couples buff takes over the running one's couples and sends only
// the rest of its own number.
class BuffInsectsCouples : public Buff {
public:
    struct Couple {
        ve::RefPtr<Insect> first;
        ve::RefPtr<Insect> second;
        ve::RefPtr<AObject> heart;
        bool placed = false;
    };

    BuffInsectsCouples(const BuffSettings& settings, Insect* carrier);
    void execute() override;
    void update(const float& dt) override;
    void stop() override;
    void forceStop() override;

    const std::vector<Couple>& getCouples() const { return couples_; }
    void disableForce() { forceDisabled_ = true; }
    uint16_t getCouplesToSend() const { return number_; }
    uint16_t getCouplesSent() const { return sent_; }
    ve::Sprite* getGlow() const { return glow_.get(); }
    AObject* getBigHeart() const { return bigHeart_.get(); }

    // The glow's place among the gameplay layer's children.
    static constexpr int GLOW_Z = 15;

private:
    void takeOverRunningCouples();
    void addBigHeart();
    void addGlow();
    void respawnCouple();
    void placeNewestCouple(const Insect* created);
    void addLittleHeart(Couple& couple, bool fromLeft);
    void onBeganDying(const Insect* insect);
    void onEndedDying(const Insect* insect);
    void finish();
    void removeHeart(Couple& couple);
    void stopPendingAction();
    void removeDrawn(bool hearts);

    float speed_ = 0;
    float lowestLine_ = 0;
    float highestLine_ = 0;
    float verticalGap_ = 0;
    float horizontalGap_ = 0;
    float delay_ = 0;
    uint16_t number_ = 0;
    uint16_t sent_ = 0;
    bool forceDisabled_ = false;
    bool finishing_ = false;
    std::string sound_;
    ve::RefPtr<ve::Action> pendingAction_;
    std::vector<Couple> couples_;
    // The couple being placed when its insects end their creation.
    ve::RefPtr<Insect> newestFirst_;
    ve::RefPtr<Insect> lastFirst_;
    ve::RefPtr<AObject> bigHeart_;
    ve::RefPtr<ve::Sprite> glow_;
    ve::RefPtr<ve::Node> parent_;
    float startX_ = 0;
    float lineY_ = 0;
    float endX_ = 0;
};
