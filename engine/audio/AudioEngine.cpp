/*
 * Keeps a record of each playing or paused sound and drives an exchangeable back end that makes
 * the noise. A play request passes the limits, has its file loaded, starts in the back end and
 * only then gets its record, under the id both sides use. The director's scheduler then calls
 * advance() each tick, which drops the sounds the back end reports as ended and runs their finish
 * callbacks. All functions share one state object; a silent back end is made on demand when none
 * has been set, and changing the back end drops all sounds and cached durations.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace ve {
namespace {

const ProcessStore restoredOnReset{"AudioEngine", &AudioEngine::resetInstance};

constexpr const char* kTag = "audio";
constexpr int kDefaultMaxInstances = 32;
// The sounds move on after every other per-tick update of the tick.
constexpr int kGameClockPriority = std::numeric_limits<int>::max();

// A record lives from a successful play2d() until the sound ends, is stopped or fails to restart.
// Its state is PLAYING or PAUSED; ERROR is what getState() answers for an id with no record.
struct Sound {
    std::string file;
    // Kept so that a seek can restart the file and uncache() can match it without resolving the
    // name again.
    std::string fullPath;
    AudioEngine::AudioState state = AudioEngine::AudioState::PLAYING;
    float volume = 1;
    bool loop = false;
    float duration = 0;
    // Runs only when advance() finds the sound ended; stop() and end() drop it uncalled.
    AudioEngine::FinishCallback finishCallback;
};

struct AudioEngineState {
    // Null until something needs it; see backend().
    std::unique_ptr<AudioBackend> backend;
    // Ordered by id, and a pointer to one record stays valid while others are added or removed.
    std::map<int, Sound> sounds;
    // Durations of the files read, by full path.
    std::map<std::string, float> durations;
    // Files that were missing or unreadable: logged once, not read again.
    std::set<std::string> failedFiles;
    int nextAudioId = 0;
    int maxInstances = kDefaultMaxInstances;
    AudioProfile defaultProfile;
    // The sum of the ticks' time, for the profile's minimum delay.
    double gameClock = 0;
    // Empty before the first sound, so the minimum delay cannot hold that one back.
    std::optional<double> lastPlayTime;
};

AudioEngineState& state() {
    static AudioEngineState instance;
    return instance;
}

// Never hands out a missing back end: the first caller gets a silent one with the current voice
// limit. Code that must not create one tests engine.backend directly.
AudioBackend& backend() {
    AudioEngineState& engine = state();
    if (!engine.backend) {
        engine.backend = std::make_unique<NullAudioBackend>();
        engine.backend->setMaxVoices(engine.maxInstances);
    }
    return *engine.backend;
}

// One advance per tick of the running director's scheduler; scheduled again on a new director.
void followGameClock() {
    // Without a director the sound still starts, but nothing moves it on; the next successful
    // play2d() tries again.
    Director* director = Director::peekInstance();
    if (!director) {
        return;
    }
    Scheduler* scheduler = director->getScheduler();
    // The state's address never changes, so it identifies the update already scheduled and keeps
    // one director from advancing the sounds twice per tick.
    void* clockTarget = &state();
    if (!scheduler->isUpdateScheduled(clockTarget)) {
        scheduler->scheduleUpdate([](float dt) { AudioEngine::advance(dt); }, clockTarget,
                                  kGameClockPriority, false);
    }
}

Sound* findSound(int audioId) {
    auto& sounds = state().sounds;
    const auto found = sounds.find(audioId);
    return found == sounds.end() ? nullptr : &found->second;
}

// The file's full path and duration, reading it the first time.
std::optional<std::pair<std::string, float>> loadFile(const std::string& file) {
    AudioEngineState& engine = state();
    // Failures are kept by the name asked for, durations by full path. Two names for one file thus
    // share a single load, while a failed name stays failed until uncache(), uncacheAll() or
    // end().
    if (engine.failedFiles.count(file) != 0) {
        return std::nullopt;
    }
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(file);
    if (fullPath.empty()) {
        Log::error(kTag, "Sound not found: %s", file.c_str());
        engine.failedFiles.insert(file);
        return std::nullopt;
    }
    if (auto known = engine.durations.find(fullPath); known != engine.durations.end()) {
        return std::make_pair(fullPath, known->second);
    }
    const std::optional<float> duration = backend().load(fullPath);
    if (!duration) {
        Log::error(kTag, "Cannot read sound %s (%s)", file.c_str(), fullPath.c_str());
        engine.failedFiles.insert(file);
        return std::nullopt;
    }
    engine.durations[fullPath] = *duration;
    return std::make_pair(fullPath, *duration);
}

}  // namespace

void AudioEngine::init(AudioBackendType type) {
    if (type == AudioBackendType::Sdl) {
        if (std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::open()) {
            setBackend(std::move(device));
            return;
        }
        Log::warning(kTag, "No sound device: the game runs silent");
    }
    setBackend(std::make_unique<NullAudioBackend>());
}

// end() must come first: a duration left from the old back end would make loadFile() skip loading
// the file into the new one. The instance limit survives and is passed on. A null argument is
// allowed, as backend() then fills the gap.
void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    end();
    AudioEngineState& engine = state();
    engine.backend = std::move(backend);
    if (engine.backend) {
        engine.backend->setMaxVoices(engine.maxInstances);
    }
}

const char* AudioEngine::getBackendName() {
    return backend().name();
}

// The refusals that need no file come first, so a refused request reads nothing. The id counter
// and the last play time change only once the back end has accepted the sound.
int AudioEngine::play2d(const std::string& file, bool loop, float volume) {
    AudioEngineState& engine = state();
    if (file.empty()) {
        Log::error(kTag, "play2d: no sound file named");
        return INVALID_AUDIO_ID;
    }
    // Paused sounds count too, since they keep their records. With the default of 32, the 33rd is
    // refused.
    if (static_cast<int>(engine.sounds.size()) >= engine.maxInstances) {
        Log::warning(kTag, "Cannot play %s: %d sounds already at once", file.c_str(),
                     engine.maxInstances);
        return INVALID_AUDIO_ID;
    }
    // Zero in either profile limit switches it off. The instance count covers all sounds, whatever
    // their file.
    const AudioProfile& profile = engine.defaultProfile;
    if (profile.maxInstances > 0 && engine.sounds.size() >= profile.maxInstances) {
        Log::warning(kTag, "Cannot play %s: %u sounds of %s already at once", file.c_str(),
                     profile.maxInstances, profile.name.c_str());
        return INVALID_AUDIO_ID;
    }
    // With a minDelay of 0.5 and the last sound at clock 10.0, a request at 10.25 is refused and
    // one at 10.5 passes. Refused requests do not restart the wait.
    if (profile.minDelay > 0 && engine.lastPlayTime &&
        engine.gameClock - *engine.lastPlayTime < profile.minDelay) {
        Log::debug(kTag, "Not playing %s: %s allows one sound every %.3f s", file.c_str(),
                   profile.name.c_str(), profile.minDelay);
        return INVALID_AUDIO_ID;
    }
    const auto loaded = loadFile(file);
    if (!loaded) {
        return INVALID_AUDIO_ID;
    }
    volume = std::clamp(volume, 0.0f, 1.0f);
    const int audioId = engine.nextAudioId;
    if (!backend().play(audioId, loaded->first, loop, volume, 0)) {
        Log::warning(kTag, "The %s device cannot play %s", backend().name(), file.c_str());
        return INVALID_AUDIO_ID;
    }
    ++engine.nextAudioId;
    engine.lastPlayTime = engine.gameClock;
    followGameClock();
    // Creates the record with its defaults: PLAYING and no finish callback.
    Sound& sound = engine.sounds[audioId];
    sound.file = file;
    sound.fullPath = loaded->first;
    sound.volume = volume;
    sound.loop = loop;
    sound.duration = loaded->second;
    return audioId;
}

void AudioEngine::pause(int audioId) {
    Sound* sound = findSound(audioId);
    // Only a playing sound is passed on, so a repeated pause reaches the back end once.
    if (sound && sound->state == AudioState::PLAYING) {
        backend().pause(audioId);
        sound->state = AudioState::PAUSED;
    }
}

void AudioEngine::resume(int audioId) {
    Sound* sound = findSound(audioId);
    if (sound && sound->state == AudioState::PAUSED) {
        backend().resume(audioId);
        sound->state = AudioState::PLAYING;
    }
}

void AudioEngine::stop(int audioId) {
    if (state().sounds.erase(audioId) != 0) {
        backend().stop(audioId);
    }
}

void AudioEngine::pauseAll() {
    for (int audioId : getAudioIds()) {
        pause(audioId);
    }
}

void AudioEngine::resumeAll() {
    for (int audioId : getAudioIds()) {
        resume(audioId);
    }
}

void AudioEngine::stopAll() {
    // Walks a copy of the ids, because stop() erases from the map.
    for (int audioId : getAudioIds()) {
        stop(audioId);
    }
}

void AudioEngine::setVolume(int audioId, float volume) {
    if (Sound* sound = findSound(audioId)) {
        sound->volume = std::clamp(volume, 0.0f, 1.0f);
        backend().setVolume(audioId, sound->volume);
    }
}

float AudioEngine::getVolume(int audioId) {
    const Sound* sound = findSound(audioId);
    return sound ? sound->volume : 0.0f;
}

void AudioEngine::setLoop(int audioId, bool loop) {
    if (Sound* sound = findSound(audioId)) {
        sound->loop = loop;
        backend().setLoop(audioId, loop);
    }
}

bool AudioEngine::isLoop(int audioId) {
    const Sound* sound = findSound(audioId);
    return sound && sound->loop;
}

float AudioEngine::getCurrentTime(int audioId) {
    return findSound(audioId) ? backend().currentTime(audioId) : 0.0f;
}

bool AudioEngine::setCurrentTime(int audioId, float seconds) {
    Sound* sound = findSound(audioId);
    // Both ends are accepted: 0 and exactly the duration.
    if (!sound || seconds < 0 || seconds > sound->duration) {
        return false;
    }
    // Restarted at the new place under the same id; a paused sound stays paused.
    backend().stop(audioId);
    // The old playback is already stopped, so a failed restart leaves nothing to keep: the id
    // becomes unknown and its finish callback does not run.
    if (!backend().play(audioId, sound->fullPath, sound->loop, sound->volume, seconds)) {
        state().sounds.erase(audioId);
        return false;
    }
    // play() starts the sound running, so the pause has to be applied again.
    if (sound->state == AudioState::PAUSED) {
        backend().pause(audioId);
    }
    return true;
}

float AudioEngine::getDuration(int audioId) {
    const Sound* sound = findSound(audioId);
    return sound ? sound->duration : TIME_UNKNOWN;
}

float AudioEngine::getDuration(const std::string& file) {
    // May read the file, and so leaves it loaded for a later play2d().
    const auto loaded = loadFile(file);
    return loaded ? loaded->second : TIME_UNKNOWN;
}

AudioEngine::AudioState AudioEngine::getState(int audioId) {
    const Sound* sound = findSound(audioId);
    return sound ? sound->state : AudioState::ERROR;
}

void AudioEngine::setFinishCallback(int audioId, FinishCallback callback) {
    if (Sound* sound = findSound(audioId)) {
        sound->finishCallback = std::move(callback);
    }
}

bool AudioEngine::preload(const std::string& file, PreloadCallback callback) {
    // Loading finishes before the callback runs, and the callback runs before this returns.
    const bool loaded = loadFile(file).has_value();
    if (callback) {
        callback(loaded);
    }
    return loaded;
}

void AudioEngine::uncache(const std::string& file) {
    AudioEngineState& engine = state();
    // Done before the path check, so that a name which was missing can be tried again even if it
    // still does not resolve.
    engine.failedFiles.erase(file);
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(file);
    if (fullPath.empty()) {
        return;
    }
    // Sounds using the file are stopped before its data is unloaded.
    for (int audioId : getAudioIds()) {
        if (engine.sounds[audioId].fullPath == fullPath) {
            stop(audioId);
        }
    }
    engine.durations.erase(fullPath);
    backend().unload(fullPath);
}

void AudioEngine::uncacheAll() {
    stopAll();
    AudioEngineState& engine = state();
    engine.durations.clear();
    engine.failedFiles.clear();
    if (engine.backend) {
        engine.backend->unloadAll();
    }
}

bool AudioEngine::setMaxAudioInstance(int maxInstances) {
    // A refused value leaves the old limit in place. Lowering the limit removes no records here;
    // play2d() refuses until enough sounds are gone.
    if (maxInstances <= 0) {
        Log::warning(kTag, "Ignored a maximum of %d sounds", maxInstances);
        return false;
    }
    state().maxInstances = maxInstances;
    backend().setMaxVoices(maxInstances);
    return true;
}

int AudioEngine::getMaxAudioInstance() {
    return state().maxInstances;
}

AudioProfile* AudioEngine::getDefaultProfile() {
    // Points at the live settings, so a change counts from the next play2d().
    return &state().defaultProfile;
}

std::vector<int> AudioEngine::getAudioIds() {
    std::vector<int> audioIds;
    for (const auto& [audioId, sound] : state().sounds) {
        audioIds.push_back(audioId);
    }
    return audioIds;
}

void AudioEngine::advance(float dt) {
    AudioEngineState& engine = state();
    // The clock runs even without a back end.
    engine.gameClock += dt;
    if (!engine.backend) {
        return;
    }
    std::vector<std::pair<int, Sound>> ended;
    for (int audioId : engine.backend->advance(dt)) {
        const auto found = engine.sounds.find(audioId);
        if (found != engine.sounds.end()) {
            // Moved out before the erase, so the callback and file name outlive the record. During
            // the callback the id is already unknown.
            ended.emplace_back(audioId, std::move(found->second));
            engine.sounds.erase(found);
        }
    }
    // After every ended sound is gone, so a callback may play a new one.
    for (auto& [audioId, sound] : ended) {
        if (sound.finishCallback) {
            sound.finishCallback(audioId, sound.file);
        }
    }
}

// Keeps the id counter, limits, profile and clock, so ids handed out before a change of back end
// are not given out again.
void AudioEngine::end() {
    AudioEngineState& engine = state();
    engine.sounds.clear();
    engine.durations.clear();
    engine.failedFiles.clear();
    engine.backend.reset();
}

void AudioEngine::resetInstance() {
    end();
    AudioEngineState& engine = state();
    engine.nextAudioId = 0;
    engine.maxInstances = kDefaultMaxInstances;
    engine.defaultProfile = AudioProfile{};
    engine.gameClock = 0;
    // Must be cleared along with the clock: a last play at 50 against a clock of 0 gives -50,
    // which is below any minimum delay and would block new sounds.
    engine.lastPlayTime.reset();
}

}  // namespace ve
