#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ve {

// The sound device under AudioEngine. AudioEngine keeps the ids, states and settings of every
// sound; a back end only makes (or pretends to make) the noise and says when a sound has ended.
// Sounds are named by their audio id and files by their full path. Main thread only.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;

    // Reads a sound file once and keeps it; its duration in seconds, or nothing when the file is
    // not a sound this back end can play.
    virtual std::optional<float> load(const std::string& fullPath) = 0;
    virtual void unload(const std::string& fullPath) = 0;
    virtual void unloadAll() = 0;

    // How many sounds may sound at once.
    virtual void setMaxVoices(int count) = 0;

    // Starts a loaded file as sound `audioId`, `offset` seconds in. False when it cannot.
    virtual bool play(int audioId, const std::string& fullPath, bool loop, float volume,
                      float offset) = 0;
    virtual void pause(int audioId) = 0;
    virtual void resume(int audioId) = 0;
    virtual void stop(int audioId) = 0;
    virtual void setVolume(int audioId, float volume) = 0;
    virtual void setLoop(int audioId, bool loop) = 0;
    // Seconds into the file (within the current pass of a looping sound).
    virtual float currentTime(int audioId) const = 0;

    // Called once per scheduler tick with its time. Returns the sounds that reached their end
    // since the last call, in the order of their ids; they are forgotten.
    virtual std::vector<int> advance(float dt) = 0;
};

}  // namespace ve
