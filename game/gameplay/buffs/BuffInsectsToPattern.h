#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "game/data/records/FlyPattern.h"
#include "game/gameplay/AObject.h"
#include "game/gameplay/buffs/Buff.h"

// A lamp comes out of its carrier, flashes, flies to the top of the screen and holds the usual
// insects on "PatternName" for "PatternWorkTime" seconds, then dips and leaves upward; the buff
// ends when the light mask has faded. The lamp, its overlay, flash and mask hang on the gameplay
// layer. A forced end leaves the insects on the lamp's pattern.
class BuffInsectsToPattern : public Buff {
public:
    enum class Phase {
        Done = 0,
        Appearing = 1,
        Bolt = 2,
        FlyingToTop = 3,
        Working = 4,
        Dipping = 5,
        Leaving = 6
    };

    BuffInsectsToPattern(const BuffSettings& settings, Insect* carrier);
    void execute() override;
    void update(const float& dt) override;
    void stop() override;
    void forceStop() override;

    Phase getPhase() const { return phase_; }
    AObject* getLamp() const { return lamp_.get(); }
    ve::Sprite* getMask() const { return mask_.get(); }
    ve::LayerColor* getOverlay() const { return overlay_.get(); }
    ve::LayerColor* getFlash() const { return flash_.get(); }
    ve::Vec2 getLampPosition() const;
    size_t getJoinedCount() const { return oldPatterns_.size(); }
    // Where the lamp works: the middle of the screen's top.
    static ve::Vec2 target();

private:
    void onLampCreated();
    bool sequenceEnded(const std::string& sequence) const;
    void play(const std::string& sequence, bool looped);
    void setLampPosition(const ve::Vec2& position);
    void beginBolt();
    void beginFlyingToTop();
    void flyToTop();
    void beginWorking();
    void addToPattern(Insect* insect);
    void forget(const Insect* insect);
    void returnInsects();
    void dip();
    void leaveUpward();
    void fadeMask();
    void removeDrawn();

    std::string patternName_;
    float workTime_ = 0;
    FlyPattern pattern_;
    // An unknown pattern name changes no insect's pattern.
    bool patternKnown_ = true;
    Phase phase_ = Phase::Done;
    float worked_ = 0;
    float travelled_ = 0;
    bool movePaused_ = false;
    ve::Vec2 anchor_;
    // Where the lamp is, kept also when its animation is missing.
    ve::Vec2 lampPosition_;
    ve::RefPtr<ve::Node> parent_;
    ve::RefPtr<AObject> lamp_;
    ve::RefPtr<ve::Sprite> mask_;
    ve::RefPtr<ve::LayerColor> overlay_;
    ve::RefPtr<ve::LayerColor> flash_;
    // In joining order: the walk back draws random numbers, so never by address.
    std::vector<std::pair<ve::RefPtr<Insect>, FlyPattern>> oldPatterns_;
};
