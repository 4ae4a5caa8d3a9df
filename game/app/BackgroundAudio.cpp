/*
 * One static list of sound ids links the two calls: the pause fills it, and the resume walks and
 * empties it.
 */
#include "game/app/BackgroundAudio.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/ProcessState.h"

void BackgroundAudio::pauseAfterPauseGame() {
    for (const int audioId : ve::AudioEngine::getAudioIds()) {
        if (ve::AudioEngine::getState(audioId) == ve::AudioEngine::AudioState::PLAYING) {
            ve::AudioEngine::pause(audioId);
            pausedIds_.push_back(audioId);
        }
    }
}

void BackgroundAudio::resumeAfterResumeGame() {
    for (const int audioId : pausedIds_) {
        ve::AudioEngine::resume(audioId);
    }
    pausedIds_.clear();
}

namespace {

// The list is static and outlives any one game, so its reset is registered with the process-wide
// stores.
const ve::ProcessStore restoredOnReset{"BackgroundAudio", &BackgroundAudio::resetInstance};

}  // namespace
