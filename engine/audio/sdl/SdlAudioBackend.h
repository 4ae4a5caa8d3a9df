#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace ve {

// The real sound device through SDL2_mixer. A file longer than kStreamedSeconds (the music) plays
// as SDL_mixer's one music stream, read as it plays; other files, and a long one while the stream
// is busy, are decoded whole into chunks, each sound on a mixer channel of its own. A sound's end
// is noticed by polling its channel or the stream in advance() (SDL_mixer's own end callbacks run
// on the audio thread).
class SdlAudioBackend : public AudioBackend {
public:
    static constexpr double kStreamedSeconds = 10;

    // Null (logged) when SDL's audio or the mixer cannot start.
    static std::unique_ptr<SdlAudioBackend> open();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* name() const override { return "sdl"; }

    std::optional<float> load(const std::string& fullPath) override;
    void unload(const std::string& fullPath) override;
    void unloadAll() override;
    void setMaxVoices(int count) override;

    bool play(int audioId, const std::string& fullPath, bool loop, float volume,
              float offset) override;
    void pause(int audioId) override;
    void resume(int audioId) override;
    void stop(int audioId) override;
    void setVolume(int audioId, float volume) override;
    void setLoop(int audioId, bool loop) override;
    float currentTime(int audioId) const override;

    std::vector<int> advance(float dt) override;

private:
    using Clock = std::chrono::steady_clock;

    struct Clip {
        // Decoded when loaded, or for a streamed file only once it must play beside the stream.
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
        float duration = 0;
    };
    struct Voice {
        int channel = -1;
        // Plays on the music stream instead of a channel.
        bool streamed = false;
        Mix_Music* music = nullptr;
        Mix_Chunk* chunk = nullptr;
        // A chunk over the tail of the clip when the sound started past its beginning.
        Mix_Chunk* tail = nullptr;
        float duration = 0;
        float startOffset = 0;
        bool loop = false;
        // The channel itself repeats the chunk (otherwise advance() restarts a looping sound).
        bool channelLoops = false;
        bool paused = false;
        Clock::time_point resumedAt;
        double playedBeforePause = 0;
        // A looping stream told not to loop any more ends its pass at this many seconds played.
        double streamEndsAfter = -1;
    };

    SdlAudioBackend(int frequency, int bytesPerFrame);
    bool startChannel(Voice& voice, Mix_Chunk* chunk, bool loop);
    bool startStream(Voice& voice, Mix_Music* music, bool loop, float offset);
    bool playing(const Voice& voice) const;
    double secondsPlayed(const Voice& voice) const;
    int freeChannel() const;
    void release(Voice& voice);

    int frequency_;
    int bytesPerFrame_;
    std::map<std::string, Clip> clips_;
    std::map<int, Voice> voices_;
    std::vector<int> channelOwners_;  // audio id per mixer channel, -1 when free
    int streamOwner_ = -1;            // audio id on the music stream, -1 when free
};

}  // namespace ve
