/*
 * Keeps track of sounds without playing them: how long a loaded file lasts and how far each
 * started sound has come. load() must have stored a file's duration before play() accepts it.
 * play() copies that duration into a voice, so a later unload() does not disturb sounds already
 * started. Time passes only in advance(), which also reports and removes the voices that reached
 * their end.
 */
#include "engine/audio/null/NullAudioBackend.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

namespace ve {
namespace {

// Frames and rate from the file's header: nothing is decoded.
std::optional<float> readDuration(const std::string& fullPath) {
    SF_INFO info{};
    SNDFILE* file = sf_open(fullPath.c_str(), SFM_READ, &info);
    if (!file) {
        return std::nullopt;
    }
    sf_close(file);
    if (info.samplerate <= 0 || info.frames < 0 || info.channels <= 0) {
        return std::nullopt;
    }
    // A frame holds one sample for each channel, so the channel count does not enter: 66150 frames
    // at 44100 Hz give 1.5 s.
    return static_cast<float>(static_cast<double>(info.frames) / info.samplerate);
}

}  // namespace

std::optional<float> NullAudioBackend::load(const std::string& fullPath) {
    if (auto found = durations_.find(fullPath); found != durations_.end()) {
        return found->second;
    }
    const std::optional<float> duration = readDuration(fullPath);
    // A failure is not remembered, so the next load() opens the file again.
    if (duration) {
        durations_[fullPath] = *duration;
    }
    return duration;
}

void NullAudioBackend::unload(const std::string& fullPath) {
    durations_.erase(fullPath);
}

void NullAudioBackend::unloadAll() {
    durations_.clear();
}

bool NullAudioBackend::play(int audioId, const std::string& fullPath, bool loop, float,
                            float offset) {
    const auto found = durations_.find(fullPath);
    if (found == durations_.end()) {
        return false;
    }
    // An offset past the end is accepted; the next advance() that finds the voice unpaused ends or
    // wraps it.
    voices_[audioId] = Voice{found->second, std::max(0.0f, offset), loop, false};
    return true;
}

void NullAudioBackend::pause(int audioId) {
    if (auto found = voices_.find(audioId); found != voices_.end()) {
        found->second.paused = true;
    }
}

void NullAudioBackend::resume(int audioId) {
    if (auto found = voices_.find(audioId); found != voices_.end()) {
        found->second.paused = false;
    }
}

void NullAudioBackend::stop(int audioId) {
    voices_.erase(audioId);
}

void NullAudioBackend::setLoop(int audioId, bool loop) {
    if (auto found = voices_.find(audioId); found != voices_.end()) {
        found->second.loop = loop;
    }
}

float NullAudioBackend::currentTime(int audioId) const {
    const auto found = voices_.find(audioId);
    return found == voices_.end() ? 0.0f : static_cast<float>(found->second.position);
}

std::vector<int> NullAudioBackend::advance(float dt) {
    std::vector<int> finished;
    for (auto voice = voices_.begin(); voice != voices_.end();) {
        Voice& state = voice->second;
        if (state.paused) {
            ++voice;
            continue;
        }
        state.position += dt;
        if (state.position < state.duration) {
            ++voice;
        } else if (state.loop && state.duration > 0) {
            // Carries the overshoot into the next pass: with a duration of 2 s, 2.5 becomes 0.5. A
            // zero duration takes the branch below, since fmod() by zero gives NaN.
            state.position = std::fmod(state.position, state.duration);
            ++voice;
        } else if (state.loop) {
            state.position = 0;
            ++voice;
        } else {
            finished.push_back(voice->first);
            voice = voices_.erase(voice);
        }
    }
    return finished;
}

}  // namespace ve
