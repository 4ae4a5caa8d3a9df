/*
 * Keeps a record for each preload, whose looping play is paused and rewound instead of being
 * ended, so the same audio id can serve again. preload starts the play; a later update sees it
 * running, pauses it and reads its duration, and only then is the sound ready for play. From there
 * play, pause, resume and update change the record's state together with the audio engine. init
 * schedules nothing, so the owner has to call update regularly.
 */
#include "game/ui_base/VelmoraAudioEngine.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"

VelmoraAudioEngine* VelmoraAudioEngine::create() {
    auto* engine = new VelmoraAudioEngine();
    engine->init();
    engine->retain();
    return engine;
}

void VelmoraAudioEngine::resetInstance() {
    if (Slot::get() == nullptr) {
        return;
    }
    VelmoraAudioEngine* engine = Slot::get();
    Slot::reset();
    engine->release();
    engine->release();
}

bool VelmoraAudioEngine::init() {
    Slot::set(this);
    ve::AudioEngine::getDefaultProfile()->minDelay = 0;
    return true;
}

int VelmoraAudioEngine::preload(const std::string& file) {
    const int audioId = ve::AudioEngine::play2d(file, true, 1.0f);
    sounds_.push_back({SoundData::Preloading, file, 0.0f, audioId});
    ve::Log::info("Audio", "%s:%s", "int VelmoraAudioEngine::preload(const std::string &)",
                  file.c_str());
    return audioId;
}

int VelmoraAudioEngine::play(const std::string& file, float volume) {
    static const char* kOperation = "int VelmoraAudioEngine::play(const std::string &, float)";
    SoundData* sound = nullptr;
    for (SoundData& candidate : sounds_) {
        if (candidate.fileName == file) {
            sound = &candidate;
            break;
        }
    }
    if (sound == nullptr) {
        ve::Log::warning("Audio", "%s doesn't support uncached sounds: %s", kOperation,
                         file.c_str());
        return -1;
    }
    // The rewind happens in every state, so a sound that is already playing starts over, but it
    // keeps its earlier volume and the new one is ignored.
    ve::AudioEngine::setCurrentTime(sound->audioId, 0.0f);
    if (sound->state != SoundData::Playing) {
        ve::AudioEngine::resume(sound->audioId);
        ve::AudioEngine::setVolume(sound->audioId, volume);
        sound->state = SoundData::Playing;
        ve::Log::info("Audio", "%s:%s", kOperation, file.c_str());
    }
    return sound->audioId;
}

void VelmoraAudioEngine::pause(const SoundData& sound) {
    pause(sound.audioId);
}

void VelmoraAudioEngine::pause(int audioId) {
    // Sounds that are preloading or stopped near their end are left alone, so a later resume does
    // not start them.
    SoundData* sound = find(audioId);
    if (sound != nullptr && sound->state == SoundData::Playing) {
        sound->state = SoundData::Paused;
        ve::AudioEngine::pause(audioId);
    }
}

void VelmoraAudioEngine::resume(const SoundData& sound) {
    resume(sound.audioId);
}

void VelmoraAudioEngine::resume(int audioId) {
    SoundData* sound = find(audioId);
    if (sound != nullptr && sound->state == SoundData::Paused) {
        sound->state = SoundData::Playing;
        ve::AudioEngine::resume(audioId);
    }
}

void VelmoraAudioEngine::pauseAll() {
    for (const SoundData& sound : sounds_) {
        pause(sound.audioId);
    }
}

// Also resumes sounds that were paused one by one before pauseAll, as their state is the same.
void VelmoraAudioEngine::resumeAll() {
    for (const SoundData& sound : sounds_) {
        resume(sound.audioId);
    }
}

// The reference points into sounds_, so a later preload may invalidate it when the vector grows.
const SoundData& VelmoraAudioEngine::getSound(int audioId) const {
    for (const SoundData& sound : sounds_) {
        if (sound.audioId == audioId) {
            return sound;
        }
    }
    return null_;
}

const SoundData& VelmoraAudioEngine::getSound(const std::string& fileName) const {
    for (const SoundData& sound : sounds_) {
        if (sound.fileName == fileName) {
            return sound;
        }
    }
    return null_;
}

SoundData* VelmoraAudioEngine::find(int audioId) {
    for (SoundData& sound : sounds_) {
        if (sound.audioId == audioId) {
            return &sound;
        }
    }
    return nullptr;
}

void VelmoraAudioEngine::update(float) {
    for (SoundData& sound : sounds_) {
        const float played = ve::AudioEngine::getCurrentTime(sound.audioId);
        if (sound.state == SoundData::Playing) {
            // With a duration of 2 s the sound is paused from 1.85 s on. A duration still at 0
            // passes this test at once, which is why play has to wait for the measurement below.
            if (sound.duration - played <= END_MARGIN) {
                ve::AudioEngine::pause(sound.audioId);
                sound.state = SoundData::StoppedNearEnd;
            }
        } else if (sound.state == SoundData::Preloading && played != 0.0f) {
            // A time other than 0 shows that the play has started. The state stays Preloading
            // until play is called.
            ve::AudioEngine::setLoop(sound.audioId, false);
            ve::AudioEngine::pause(sound.audioId);
            sound.duration = ve::AudioEngine::getDuration(sound.audioId);
            ve::AudioEngine::setLoop(sound.audioId, true);
        }
    }
}
