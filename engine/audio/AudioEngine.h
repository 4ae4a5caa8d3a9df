#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ve {

class AudioBackend;

// Limits on the sounds played with a profile: every play2d uses the default one.
struct AudioProfile {
    std::string name = "audioengine_defaultProfile";
    // 0: only the engine's maximum applies.
    unsigned maxInstances = 0;
    // Seconds of game clock that must pass between two plays; a play that comes sooner is refused.
    double minDelay = 0;
};

enum class AudioBackendType {
    Sdl,   // the speakers, through SDL2_mixer (the desktop game)
    Null,  // no device: the same ids, states and durations on the game clock (tests, headless)
};

// The game's sounds: each play of a file is a sound with its own id, state, volume and loop flag.
// Files are asset names resolved through FileUtils. A missing or unreadable file is logged once
// and plays nothing (INVALID_AUDIO_ID); the game goes on. Sounds end on the game clock through
// advance(), which the scheduler runs every tick. Main thread only.
class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;
    static constexpr float TIME_UNKNOWN = -1.0f;

    enum class AudioState {
        ERROR = -1,
        // Never reported here: a file is read before play2d returns.
        INITIALIZING,
        PLAYING,
        PAUSED,
    };

    using FinishCallback = std::function<void(int audioId, const std::string& file)>;
    using PreloadCallback = std::function<void(bool loaded)>;

    // Chooses the device at start. The SDL device falls back to the null one (logged) when it
    // cannot open. Without a choice, the null device is used.
    static void init(AudioBackendType type);
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    static const char* getBackendName();

    // The id of the new sound, or INVALID_AUDIO_ID when the file cannot be played or the
    // maximum number of sounds is reached.
    static int play2d(const std::string& file, bool loop = false, float volume = 1.0f);

    static void pause(int audioId);
    static void resume(int audioId);
    static void stop(int audioId);
    static void pauseAll();
    static void resumeAll();
    static void stopAll();

    static void setVolume(int audioId, float volume);
    static float getVolume(int audioId);
    static void setLoop(int audioId, bool loop);
    static bool isLoop(int audioId);
    // Seconds into the file; 0 for an unknown id.
    static float getCurrentTime(int audioId);
    static bool setCurrentTime(int audioId, float seconds);
    // The file's length in seconds, or TIME_UNKNOWN.
    static float getDuration(int audioId);
    static float getDuration(const std::string& file);
    // ERROR for an id that is not (or no longer) a sound.
    static AudioState getState(int audioId);
    // Runs once when the sound plays to its end (not when it is stopped); a looping sound never
    // ends by itself.
    static void setFinishCallback(int audioId, FinishCallback callback);

    // Reads the file now; the callback, if any, is told before preload returns.
    static bool preload(const std::string& file, PreloadCallback callback = nullptr);
    // Stops the file's sounds and forgets the file.
    static void uncache(const std::string& file);
    static void uncacheAll();

    static AudioProfile* getDefaultProfile();

    static bool setMaxAudioInstance(int maxInstances);
    static int getMaxAudioInstance();

    // The ids of every playing or paused sound, in ascending order.
    static std::vector<int> getAudioIds();

    // Moves the sounds on by one tick of the game clock; ended sounds are dropped and their
    // finish callbacks run.
    static void advance(float dt);

    // Stops everything and closes the device; the next use starts on the null device.
    static void end();
    // end() and back to the defaults: ids from 0, the default maximum (tests).
    static void resetInstance();
};

}  // namespace ve
