/*
 * Runs volume fades from two lists of pending actions, one for fading out and one for fading in. A
 * request either takes effect at once or adds an action whose rate is fixed from the volume at
 * that moment; the scheduler then calls update, which moves the volume by rate times elapsed time
 * and erases the action at its end. The current volume is read back from the audio engine at each
 * step, not stored here. While music is off, update leaves both lists untouched and new fade-ins
 * are ignored.
 */
#include "game/ui_base/AudioActionsManager.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace {

constexpr const char* kUpdateKey = "AudioActionsManager::update";

float volumeOf(unsigned audioId) {
    return ve::AudioEngine::getVolume(static_cast<int>(audioId));
}

// A stopped or finished sound is gone from the audio engine: its fade has nothing left to change.
bool isGone(unsigned audioId) {
    return ve::AudioEngine::getState(static_cast<int>(audioId)) ==
           ve::AudioEngine::AudioState::ERROR;
}

// A fade of no duration (or a negative or undefined one) takes effect at once.
bool isInstant(float duration) {
    return !(duration > 0.0f);
}

// Both places that add an action ask this first, so a list holds at most one fade per id and a
// second request leaves the first one's rate unchanged.
template <typename Action>
bool isPending(const std::vector<Action>& actions, unsigned audioId) {
    return std::any_of(actions.begin(), actions.end(),
                       [audioId](const Action& action) { return action.audioId == audioId; });
}

template <typename Action>
void removePending(std::vector<Action>& actions, unsigned audioId) {
    std::erase_if(actions, [audioId](const Action& action) { return action.audioId == audioId; });
}

}  // namespace

// The duration must be above 0, which fadeOut ensures through isInstant before it builds an
// action. From volume 0.25 over 0.5 s the rate is 0.5 per second, so a 0.05 s step takes off
// 0.025.
FadeOutAction::FadeOutAction(unsigned audioId, float duration, bool stopAtEnd)
    : audioId(audioId), rate(volumeOf(audioId) / duration), stopAtEnd(stopAtEnd) {}

// Only the distance still missing to the music level is spread over the duration: from 0 over 2 s
// the rate is 0.125 per second, from 0.125 it is 0.0625.
FadeInAction::FadeInAction(unsigned audioId, float duration)
    : audioId(audioId), rate((AudioActionsManager::MUSIC_VOLUME - volumeOf(audioId)) / duration) {}

AudioActionsManager* AudioActionsManager::create(bool musicEnabled) {
    auto* manager = new AudioActionsManager();
    Slot::set(manager);
    manager->init(musicEnabled);
    // A second reference on top of the one from new; resetInstance gives back both.
    manager->retain();
    return manager;
}

void AudioActionsManager::resetInstance() {
    if (Slot::get() == nullptr) {
        return;
    }
    AudioActionsManager* manager = Slot::get();
    Slot::reset();
    manager->release();
    manager->release();
}

AudioActionsManager::~AudioActionsManager() {
    // Without a director there is no scheduler to leave. Otherwise the entry, found by the same
    // key and target as in init, has to go, because its lambda holds this pointer.
    if (ve::Director* director = ve::Director::peekInstance()) {
        director->getScheduler()->unschedule(kUpdateKey, this);
    }
}

bool AudioActionsManager::init(bool musicEnabled) {
    ve::Director::getInstance()->getScheduler()->schedule([this](float dt) { update(dt); }, this,
                                                          UPDATE_INTERVAL, false, kUpdateKey);
    musicEnabled_ = musicEnabled;
    return true;
}

int AudioActionsManager::fadeIn(const std::string& file, bool loop, float duration) {
    const int audioId = ve::AudioEngine::play2d(file, loop, 0.0f);
    // Remembered even while music is off: the sound then runs on at volume 0, and
    // enableBackgroundMusic can raise it later.
    backgroundMusicId_ = audioId;
    if (audioId != ve::AudioEngine::INVALID_AUDIO_ID) {
        fadeIn(static_cast<unsigned>(audioId), duration);
    }
    return audioId;
}

void AudioActionsManager::fadeIn(unsigned audioId, float duration) {
    if (!musicEnabled_ || isPending(fadeIns_, audioId)) {
        return;
    }
    if (isInstant(duration)) {
        ve::AudioEngine::setVolume(static_cast<int>(audioId), MUSIC_VOLUME);
    } else {
        fadeIns_.emplace_back(audioId, duration);
    }
}

void AudioActionsManager::fadeOut(unsigned audioId, float duration, bool stopAtEnd) {
    if (!musicEnabled_ || isInstant(duration)) {
        // An action still pending for this id would otherwise end the sound again in a later
        // update, with its own stopAtEnd.
        removePending(fadeOuts_, audioId);
        endFadeOut(audioId, stopAtEnd);
        return;
    }
    if (!isPending(fadeOuts_, audioId)) {
        fadeOuts_.emplace_back(audioId, duration, stopAtEnd);
    }
}

void AudioActionsManager::disableFadeIn(unsigned audioId) {
    removePending(fadeIns_, audioId);
}

void AudioActionsManager::disableFadeOut(unsigned audioId) {
    removePending(fadeOuts_, audioId);
}

void AudioActionsManager::disableBackgroundMusic() {
    ve::AudioEngine::setVolume(backgroundMusicId_, 0.0f);
    musicEnabled_ = false;
}

void AudioActionsManager::enableBackgroundMusic() {
    // Only an exact 0, as disableBackgroundMusic sets it, is raised; music at another volume keeps
    // it.
    if (ve::AudioEngine::getVolume(backgroundMusicId_) == 0.0f) {
        ve::AudioEngine::setVolume(backgroundMusicId_, MUSIC_VOLUME);
    }
    musicEnabled_ = true;
}

void AudioActionsManager::endFadeOut(unsigned audioId, bool stopAtEnd) {
    if (stopAtEnd) {
        ve::AudioEngine::stop(static_cast<int>(audioId));
    } else {
        ve::AudioEngine::pause(static_cast<int>(audioId));
    }
}

void AudioActionsManager::dropFadesOfGoneSounds() {
    const auto gone = [](const auto& action) { return isGone(action.audioId); };
    const size_t dropped = std::erase_if(fadeOuts_, gone) + std::erase_if(fadeIns_, gone);
    if (dropped > 0) {
        ve::Log::debug("Audio", "AUDIO_ENGINE %zu fades of stopped sounds dropped", dropped);
    }
}

void AudioActionsManager::update(float dt) {
    if (!musicEnabled_) {
        return;
    }
    dropFadesOfGoneSounds();
    for (auto action = fadeOuts_.begin(); action != fadeOuts_.end();) {
        const float volume = volumeOf(action->audioId) - action->rate * dt;
        // At 0 or below the sound is ended without writing that volume, so a paused one keeps the
        // level of its previous step.
        if (volume <= 0.0f) {
            endFadeOut(action->audioId, action->stopAtEnd);
            action = fadeOuts_.erase(action);
        } else {
            ve::AudioEngine::setVolume(static_cast<int>(action->audioId), volume);
            ++action;
        }
    }
    for (auto action = fadeIns_.begin(); action != fadeIns_.end();) {
        ve::Log::debug("Audio", "AUDIO_ENGINE FADE_IN_ACTIONS");
        const float volume = volumeOf(action->audioId) + action->rate * dt;
        ve::Log::debug("Audio", "AUDIO_ENGINE VOLUME %f", volume);
        ve::AudioEngine::setVolume(static_cast<int>(action->audioId), volume);
        if (volume >= MUSIC_VOLUME) {
            action = fadeIns_.erase(action);
        } else {
            ++action;
        }
    }
}
