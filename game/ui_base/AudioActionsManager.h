#pragma once

#include <string>
#include <vector>

#include "engine/base/InstanceSlot.h"
#include "engine/base/Ref.h"

// A pending fade of a sound's volume down to silence, ending in a stop or a pause.
struct FadeOutAction {
    FadeOutAction(unsigned audioId, float duration, bool stopAtEnd);

    unsigned audioId;
    float rate;  // volume per second
    bool stopAtEnd;
};

// A pending fade of a sound's volume up to the music level.
struct FadeInAction {
    FadeInAction(unsigned audioId, float duration);

    unsigned audioId;
    float rate;  // volume per second
};

// Fades sounds in and out in small volume steps every 0.05 s: the background music fades in to
// 0.25 and out around pauses, and the settings switch it off and on.
class AudioActionsManager : public ve::Ref {
public:
    static constexpr float MUSIC_VOLUME = 0.25f;
    static constexpr float UPDATE_INTERVAL = 0.05f;

    // Builds the instance and schedules its fades; `musicEnabled` is the player's option
    // "PlayBackgroundMusic".
    static AudioActionsManager* create(bool musicEnabled);
    // Null before create.
    static AudioActionsManager* getInstance() { return Slot::get(); }
    // Unschedules and drops the instance (tests).
    static void resetInstance();

    // Plays the file at volume 0, remembers it as the background music and, when music is
    // enabled, fades it in over the duration. Returns the audio id.
    int fadeIn(const std::string& file, bool loop, float duration);
    // When music is enabled and no fade-in of the id is pending. A duration of 0 or less sets
    // the music level at once.
    void fadeIn(unsigned audioId, float duration);
    // Unless a fade-out of the id is pending. A duration of 0 or less stops or pauses the sound
    // at once; so does a fade-out while music is disabled, as the sound is silent already and
    // nothing should wait for the music to come back.
    void fadeOut(unsigned audioId, float duration, bool stopAtEnd);
    void disableFadeIn(unsigned audioId);
    void disableFadeOut(unsigned audioId);

    // Silences the music at once and freezes every pending fade.
    void disableBackgroundMusic();
    // A silenced music comes back at the music level, as a finished fade-in leaves it.
    void enableBackgroundMusic();

    bool isMusicEnabled() const { return musicEnabled_; }
    int getBackgroundMusicId() const { return backgroundMusicId_; }
    size_t getPendingFadeOuts() const { return fadeOuts_.size(); }
    size_t getPendingFadeIns() const { return fadeIns_.size(); }

    // `dt`: the time since the last run (about 0.05 s).
    void update(float dt);

private:
    AudioActionsManager() = default;
    ~AudioActionsManager() override;
    bool init(bool musicEnabled);
    static void endFadeOut(unsigned audioId, bool stopAtEnd);
    // A sound stopped (or finished) while its fade was pending: the fade ends with one log line.
    void dropFadesOfGoneSounds();

    // The slot points at the instance, which keeps its own reference until reset.
    using Slot = ve::InstanceSlot<AudioActionsManager, AudioActionsManager*>;

    std::vector<FadeOutAction> fadeOuts_;
    std::vector<FadeInAction> fadeIns_;
    int backgroundMusicId_ = -1;
    bool musicEnabled_ = true;
};
