#pragma once

#include <string>
#include <vector>

#include "engine/base/InstanceSlot.h"
#include "engine/base/Ref.h"

// A preloaded sound of VelmoraAudioEngine.
struct SoundData {
    enum State { StoppedNearEnd = 0, Preloading = 1, Playing = 2, Paused = 3 };

    int state = StoppedNearEnd;
    std::string fileName;
    float duration = 0.0f;  // seconds, known once the preloading play has started
    int audioId = -1;

    bool operator==(const SoundData& other) const { return audioId == other.audioId; }
};

// A wrapper over the engine's audio that keeps each sound loaded as one paused play and replays it
// from the start, so a sound never reaches its end and its id stays valid. Nothing in the game
// creates it.
class VelmoraAudioEngine : public ve::Ref {
public:
    // Seconds before its end at which a playing sound is stopped.
    static constexpr float END_MARGIN = 0.15f;

    static VelmoraAudioEngine* create();
    static VelmoraAudioEngine* getInstance() { return Slot::get(); }
    static void resetInstance();

    virtual bool init();

    int preload(const std::string& file);
    // -1 for a file that was not preloaded.
    int play(const std::string& file, float volume);
    void pause(const SoundData& sound);
    void pause(int audioId);
    void resume(const SoundData& sound);
    void resume(int audioId);
    void pauseAll();
    void resumeAll();

    // The null record (id -1) when there is none.
    const SoundData& getSound(int audioId) const;
    const SoundData& getSound(const std::string& fileName) const;

    void update(float dt);

private:
    VelmoraAudioEngine() = default;
    SoundData* find(int audioId);

    // The slot points at the instance, which keeps its own reference until reset.
    using Slot = ve::InstanceSlot<VelmoraAudioEngine, VelmoraAudioEngine*>;

    std::vector<SoundData> sounds_;
    SoundData null_;
};
