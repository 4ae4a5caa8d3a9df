/*
 * Plays sounds through SDL2_mixer and keeps its own record of what is playing. load() puts a file
 * in clips_, play() turns a clip into a voice on the music stream or on a mixer channel, and
 * advance() polls the voices, restarts those that must loop and returns the ids of those that
 * ended. Positions are worked out from a steady clock, not from the tick length. Channel and
 * stream ownership lives in channelOwners_ and streamOwner_, which release() gives back, so a
 * sound that has ended keeps its place until advance() sees it.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace ve {
namespace {

constexpr const char* kTag = "audio";
constexpr int kDefaultChannels = 32;

// Values outside 0 to 1 are clamped, then scaled to the mixer's whole steps up to MIX_MAX_VOLUME
// (128): 0.5 gives 64 and 1.7 gives 128.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::info(kTag, "SDL audio cannot start: %s", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
    // A failure from here on has to undo the subsystem and mixer start above, since no backend
    // exists whose destructor would do it.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::info(kTag, "The sound device cannot open: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may open with other values than those requested, and every byte and second
    // calculation depends on the real ones. With 16-bit stereo a frame is 16 / 8 * 2 = 4 bytes.
    Mix_QuerySpec(&frequency, &format, &channels);
    const int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(frequency, bytesPerFrame));
    backend->setMaxVoices(kDefaultChannels);
    Log::info(kTag, "Sound device open: %d Hz, %d channels (%s)", frequency, channels,
              SDL_GetCurrentAudioDriver());
    return backend;
}

SdlAudioBackend::SdlAudioBackend(int frequency, int bytesPerFrame)
    : frequency_(frequency), bytesPerFrame_(bytesPerFrame) {}

// The order matters: voices go first because their tails point into clip buffers, then the clips,
// and the mixer closes only when nothing of it is in use.
SdlAudioBackend::~SdlAudioBackend() {
    for (auto& [audioId, voice] : voices_) {
        release(voice);
    }
    voices_.clear();
    unloadAll();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<float> SdlAudioBackend::load(const std::string& fullPath) {
    if (auto found = clips_.find(fullPath); found != clips_.end()) {
        return found->second.duration;
    }
    if (Mix_Music* music = Mix_LoadMUS(fullPath.c_str())) {
        const double seconds = Mix_MusicDuration(music);
        // Exactly 10 seconds is still decoded whole. An unknown length comes back as -1, so it
        // fails this test too and the file is measured from its decoded size instead.
        if (seconds > kStreamedSeconds) {
            clips_[fullPath] = Clip{nullptr, music, static_cast<float>(seconds)};
            return static_cast<float>(seconds);
        }
        Mix_FreeMusic(music);
    }
    Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
    if (!chunk) {
        Log::warning(kTag, "Cannot read the sound %s: %s", fullPath.c_str(), Mix_GetError());
        return std::nullopt;
    }
    // The chunk is already converted to the device's format, so its size gives its length: 176400
    // bytes at 4 bytes per frame and 44100 Hz last 1 second.
    const float duration =
        static_cast<float>(static_cast<double>(chunk->alen) / bytesPerFrame_ / frequency_);
    clips_[fullPath] = Clip{chunk, nullptr, duration};
    return duration;
}

void SdlAudioBackend::unload(const std::string& fullPath) {
    const auto found = clips_.find(fullPath);
    if (found == clips_.end()) {
        return;
    }
    for (auto& [audioId, voice] : voices_) {
        if ((voice.chunk != nullptr && voice.chunk == found->second.chunk) ||
            (voice.streamed && audioId == streamOwner_ && found->second.music != nullptr)) {
            release(voice);
        }
    }
    if (found->second.chunk != nullptr) {
        Mix_FreeChunk(found->second.chunk);
    }
    // A clip can hold both forms, when a long file was also decoded to play beside the stream.
    if (found->second.music != nullptr) {
        Mix_FreeMusic(found->second.music);
    }
    clips_.erase(found);
}

void SdlAudioBackend::unloadAll() {
    while (!clips_.empty()) {
        unload(clips_.begin()->first);
    }
}

void SdlAudioBackend::setMaxVoices(int count) {
    Mix_AllocateChannels(count);
    channelOwners_.resize(static_cast<size_t>(std::max(count, 0)), -1);
}

// Finds the lowest channel without an owner, or -1 when all are taken, in which case play()
// refuses the sound.
int SdlAudioBackend::freeChannel() const {
    const auto found = std::find(channelOwners_.begin(), channelOwners_.end(), -1);
    return found == channelOwners_.end() ? -1 : static_cast<int>(found - channelOwners_.begin());
}

bool SdlAudioBackend::play(int audioId, const std::string& fullPath, bool loop, float volume,
                           float offset) {
    const auto found = clips_.find(fullPath);
    if (found == clips_.end()) {
        return false;
    }
    // Taken by reference so that a chunk decoded below stays in clips_ and the next play of the
    // file reuses it.
    Clip& clip = found->second;
    Voice voice;
    voice.duration = clip.duration;
    voice.loop = loop;
    if (clip.music != nullptr && streamOwner_ < 0) {
        voice.streamed = true;
        voice.music = clip.music;
        Mix_VolumeMusic(mixerVolume(volume));
        if (!startStream(voice, clip.music, loop, offset)) {
            return false;
        }
        streamOwner_ = audioId;
        voices_[audioId] = voice;
        return true;
    }
    if (clip.chunk == nullptr) {
        // A second long file while the stream plays the first: decoded as a short one is.
        clip.chunk = Mix_LoadWAV(fullPath.c_str());
        if (clip.chunk == nullptr) {
            Log::warning(kTag, "Cannot read the sound %s: %s", fullPath.c_str(), Mix_GetError());
            return false;
        }
    }
    const int channel = freeChannel();
    if (channel < 0) {
        return false;
    }
    voice.channel = channel;
    voice.chunk = clip.chunk;
    Mix_Chunk* start = voice.chunk;
    // An offset at or past the end is ignored and the sound starts from its beginning. The offset
    // is cut to whole frames before it becomes bytes, so samples and channels stay aligned: 1.5 s
    // at 44100 Hz and 4 bytes is 66150 frames, or 264600 bytes. The tail chunk borrows the clip's
    // buffer without copying it, so it must be freed before the clip.
    if (offset > 0 && offset < voice.duration) {
        const Uint32 skipped =
            static_cast<Uint32>(offset * frequency_) * static_cast<Uint32>(bytesPerFrame_);
        voice.tail = Mix_QuickLoad_RAW(voice.chunk->abuf + skipped, voice.chunk->alen - skipped);
        voice.startOffset = offset;
        start = voice.tail;
    }
    Mix_Volume(channel, mixerVolume(volume));
    // A tail is played once even for a looping sound, because repeating it would skip the file's
    // beginning on every pass. advance() then starts the whole chunk looping.
    if (!startChannel(voice, start, loop && !voice.tail)) {
        release(voice);
        return false;
    }
    channelOwners_[static_cast<size_t>(channel)] = audioId;
    voices_[audioId] = voice;
    return true;
}

bool SdlAudioBackend::startStream(Voice& voice, Mix_Music* music, bool loop, float offset) {
    const double start = offset > 0 && offset < voice.duration ? offset : 0.0;
    // The music call counts plays, so 1 is a single pass, while Mix_PlayChannel counts extra
    // repeats and takes 0 for the same thing.
    if (Mix_FadeInMusicPos(music, loop ? -1 : 1, 0, start) != 0) {
        Log::warning(kTag, "SDL_mixer cannot stream: %s", Mix_GetError());
        return false;
    }
    voice.startOffset = static_cast<float>(start);
    voice.channelLoops = loop;
    voice.resumedAt = Clock::now();
    voice.playedBeforePause = 0;
    return true;
}

// The mixer counts paused sounds as playing, so a pause is not mistaken for an end.
bool SdlAudioBackend::playing(const Voice& voice) const {
    if (!voice.streamed) {
        return Mix_Playing(voice.channel) != 0;
    }
    if (voice.streamEndsAfter >= 0 && secondsPlayed(voice) >= voice.streamEndsAfter) {
        return false;
    }
    return Mix_PlayingMusic() != 0;
}

bool SdlAudioBackend::startChannel(Voice& voice, Mix_Chunk* chunk, bool loop) {
    if (Mix_PlayChannel(voice.channel, chunk, loop ? -1 : 0) < 0) {
        Log::warning(kTag, "SDL_mixer cannot play: %s", Mix_GetError());
        return false;
    }
    voice.channelLoops = loop;
    voice.resumedAt = Clock::now();
    voice.playedBeforePause = 0;
    return true;
}

// Frees the channel or stream and the tail but leaves the entry in voices_ to the caller. Fields
// are reset as they are released, so a second call does nothing.
void SdlAudioBackend::release(Voice& voice) {
    if (voice.streamed) {
        Mix_HaltMusic();
        streamOwner_ = -1;
        voice.streamed = false;
    }
    if (voice.channel >= 0) {
        Mix_HaltChannel(voice.channel);
        // The table may have shrunk through setMaxVoices() since this channel was given out.
        if (static_cast<size_t>(voice.channel) < channelOwners_.size()) {
            channelOwners_[static_cast<size_t>(voice.channel)] = -1;
        }
        voice.channel = -1;
    }
    if (voice.tail) {
        Mix_FreeChunk(voice.tail);
        voice.tail = nullptr;
    }
}

void SdlAudioBackend::pause(int audioId) {
    const auto found = voices_.find(audioId);
    if (found == voices_.end() || found->second.paused) {
        return;
    }
    Voice& voice = found->second;
    if (voice.streamed) {
        Mix_PauseMusic();
    } else {
        Mix_Pause(voice.channel);
    }
    // Must come before the paused flag is set, since secondsPlayed() returns the stored value once
    // it is.
    voice.playedBeforePause = secondsPlayed(voice);
    voice.paused = true;
}

void SdlAudioBackend::resume(int audioId) {
    const auto found = voices_.find(audioId);
    if (found == voices_.end() || !found->second.paused) {
        return;
    }
    Voice& voice = found->second;
    if (voice.streamed) {
        Mix_ResumeMusic();
    } else {
        Mix_Resume(voice.channel);
    }
    voice.resumedAt = Clock::now();
    voice.paused = false;
}

void SdlAudioBackend::stop(int audioId) {
    const auto found = voices_.find(audioId);
    if (found == voices_.end()) {
        return;
    }
    release(found->second);
    voices_.erase(found);
}

void SdlAudioBackend::setVolume(int audioId, float volume) {
    if (auto found = voices_.find(audioId); found != voices_.end()) {
        if (found->second.streamed) {
            Mix_VolumeMusic(mixerVolume(volume));
        } else {
            Mix_Volume(found->second.channel, mixerVolume(volume));
        }
    }
}

void SdlAudioBackend::setLoop(int audioId, bool loop) {
    const auto found = voices_.find(audioId);
    if (found == voices_.end()) {
        return;
    }
    Voice& voice = found->second;
    voice.loop = loop;
    if (!voice.channelLoops) {
        return;  // advance() restarts it at its end when it should loop
    }
    if (voice.streamed) {
        // The stream cannot be told to stop looping: the pass playing ends it.
        voice.streamEndsAfter =
            loop ? -1 : secondsPlayed(voice) + (voice.duration - currentTime(audioId));
        return;
    }
    if (loop) {
        // Cancels the time limit left by an earlier switch to not looping; the channel still
        // repeats on its own.
        Mix_ExpireChannel(voice.channel, -1);
    } else {
        // Let the pass that is playing finish, then stop.
        const double remaining = voice.duration - currentTime(audioId);
        // At least 1 ms, because 0 would remove the limit and leave the channel looping.
        Mix_ExpireChannel(voice.channel, std::max(1, static_cast<int>(remaining * 1000)));
    }
}

double SdlAudioBackend::secondsPlayed(const Voice& voice) const {
    if (voice.paused) {
        return voice.playedBeforePause;
    }
    return voice.playedBeforePause +
           std::chrono::duration<double>(Clock::now() - voice.resumedAt).count();
}

float SdlAudioBackend::currentTime(int audioId) const {
    const auto found = voices_.find(audioId);
    if (found == voices_.end()) {
        return 0;
    }
    const Voice& voice = found->second;
    const double played = voice.startOffset + secondsPlayed(voice);
    // A repeating sound wraps round: a 4 s chunk played for 9 s is at 1 s. Others stop at their
    // duration, even if the clock runs on until the next advance().
    if (voice.channelLoops && voice.duration > 0) {
        return static_cast<float>(std::fmod(played, voice.duration));
    }
    return static_cast<float>(std::min<double>(played, voice.duration));
}

std::vector<int> SdlAudioBackend::advance(float) {
    std::vector<int> finished;
    for (auto entry = voices_.begin(); entry != voices_.end();) {
        Voice& voice = entry->second;
        if (playing(voice)) {
            ++entry;
            continue;
        }
        // Reached when looping was switched on after a single-pass start. If the restart fails,
        // the sound is reported as finished below.
        if (voice.loop && voice.streamed) {
            voice.startOffset = 0;
            if (startStream(voice, voice.music, true, 0)) {
                ++entry;
                continue;
            }
        }
        if (voice.loop && !voice.streamed) {
            // The first pass of a looping sound started at an offset ends here; from now on the
            // full chunk repeats on the same channel.
            if (voice.tail) {
                Mix_FreeChunk(voice.tail);
                voice.tail = nullptr;
            }
            voice.startOffset = 0;
            if (startChannel(voice, voice.chunk, true)) {
                ++entry;
                continue;
            }
        }
        finished.push_back(entry->first);
        release(voice);
        entry = voices_.erase(entry);
    }
    return finished;
}

}  // namespace ve
