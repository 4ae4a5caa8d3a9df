#pragma once

#include <map>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace ve {

// The headless sound device: no device is opened and nothing is heard, but every sound lasts as
// long as its file, measured on the game clock (the ticks' time), so it ends exactly where the
// real one would. Durations come from the files' headers.
class NullAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "null"; }

    std::optional<float> load(const std::string& fullPath) override;
    void unload(const std::string& fullPath) override;
    void unloadAll() override;
    void setMaxVoices(int) override {}

    bool play(int audioId, const std::string& fullPath, bool loop, float volume,
              float offset) override;
    void pause(int audioId) override;
    void resume(int audioId) override;
    void stop(int audioId) override;
    void setVolume(int, float) override {}
    void setLoop(int audioId, bool loop) override;
    float currentTime(int audioId) const override;

    std::vector<int> advance(float dt) override;

private:
    struct Voice {
        double duration = 0;
        double position = 0;  // double: thousands of 1/60 s ticks add up without drift
        bool loop = false;
        bool paused = false;
    };

    std::map<std::string, float> durations_;
    std::map<int, Voice> voices_;
};

}  // namespace ve
