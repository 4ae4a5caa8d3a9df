/*
 * Checks the timed fades of AudioActionsManager and the preloaded sounds of VelmoraAudioEngine
 * against the real AudioEngine calls. The integer id returned when a sound starts ties them
 * together: the manager or wrapper acts on it, and the cases read volume and state back through
 * AudioEngine. Fades move when the director's scheduler ticks, while the wrapper moves when a case
 * advances the sound device and then calls update. The objects are singletons, so they are reset
 * around each case to keep sounds and fades from leaking into the next.
 */
#include "game/ui_base/AudioActionsManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "game/ui_base/VelmoraAudioEngine.h"
#include "tests/engine/support/SoundFiles.h"
#include "tests/support/TestFolder.h"

namespace {

using ve::AudioEngine;

// The headless sound device over a folder holding "Sounds/music.wav" (4 s) and
// "Sounds/click.wav" (1 s), with the director's scheduler as the clock.
class AudioTest : public test_support::FolderTest {
protected:
    // The resets come first because the singletons outlive a fixture. The search path is set after
    // them, since a new FileUtils would not have it, and the sound files are written before a case
    // can ask for them.
    void SetUp() override {
        ve::Director::resetInstance();
        ve::FileUtils::resetInstance();
        AudioEngine::resetInstance();
        std::filesystem::create_directories(folder_ / "Sounds");
        ASSERT_TRUE(velmora_test::writeTone((folder_ / "Sounds" / "music.wav").string(), 4.0));
        ASSERT_TRUE(velmora_test::writeTone((folder_ / "Sounds" / "click.wav").string(), 1.0));
        ve::FileUtils::getInstance()->setSearchPaths({folder_.string()});
    }
    // The two game-side objects go first, while the sound engine and the scheduler they work with
    // still exist.
    void TearDown() override {
        AudioActionsManager::resetInstance();
        VelmoraAudioEngine::resetInstance();
        AudioEngine::resetInstance();
        ve::Director::resetInstance();
        ve::FileUtils::resetInstance();
    }

    // Runs the fader's 0.05 s timer `count` times (three scheduler ticks of 1/60 s each).
    static void fadeSteps(int count) {
        // fadeSteps(8) makes 24 ticks, or 0.4 s. Summing 1/60 in floats may put a timer step one
        // tick early or late, so cases that wait for the end of a fade run a step or two more than
        // the arithmetic gives.
        for (int tick = 0; tick < 3 * count; ++tick) {
            ve::Director::getInstance()->getScheduler()->tick(1.0f / 60.0f);
        }
    }
};

// A fade of 0.5 s has 0.5 / 0.05 = 10 steps, and a target of 0.25 makes each of them 0.025. One
// step gives 0.025 and nine give 0.225.
TEST_F(AudioTest, MusicFadesInToAQuarterInTenSteps) {
    AudioActionsManager* manager = AudioActionsManager::create(true);
    ve::ScopedLogCapture log;
    const int music = manager->fadeIn("Sounds/music.wav", true, 0.5f);
    ASSERT_NE(music, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(manager->getBackgroundMusicId(), music);
    EXPECT_EQ(AudioEngine::getVolume(music), 0.0f);
    EXPECT_TRUE(AudioEngine::isLoop(music));
    fadeSteps(1);
    EXPECT_NEAR(AudioEngine::getVolume(music), 0.025f, 1e-4f);
    fadeSteps(8);
    EXPECT_NEAR(AudioEngine::getVolume(music), 0.225f, 1e-3f);
    EXPECT_EQ(manager->getPendingFadeIns(), 1u);
    fadeSteps(2);  // the tenth step reaches 0.25, give or take rounding, and ends the fade
    EXPECT_NEAR(AudioEngine::getVolume(music), 0.25f, 0.026f);
    // Together with the check above, this bounds the final volume to 0.25 up to 0.276: the fade
    // may overshoot by one step of 0.025 but may not end short of the music level.
    EXPECT_GE(AudioEngine::getVolume(music), 0.25f);
    EXPECT_EQ(manager->getPendingFadeIns(), 0u);
    EXPECT_TRUE(log.contains("AUDIO_ENGINE FADE_IN_ACTIONS"));
    EXPECT_TRUE(log.contains("AUDIO_ENGINE VOLUME 0.025"));
}

// One second is 20 steps of 0.25 / 20 = 0.0125. After 19 steps about 0.0125 is left and the sound
// still plays. The end pauses it without first writing a volume of zero, which the two volume
// checks confirm.
TEST_F(AudioTest, AFadeOutPausesTheSoundAtItsLastVolume) {
    AudioActionsManager* manager = AudioActionsManager::create(true);
    const int music = AudioEngine::play2d("Sounds/music.wav", true, 0.25f);
    manager->fadeOut(music, 1.0f, false);
    // Had this call replaced the first fade, the sound would have been stopped after two steps and
    // the PLAYING check after 19 steps would fail.
    manager->fadeOut(music, 0.1f, true);  // already fading out: nothing changes
    EXPECT_EQ(manager->getPendingFadeOuts(), 1u);
    fadeSteps(19);
    EXPECT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::PLAYING);
    fadeSteps(2);
    EXPECT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::PAUSED);
    EXPECT_GT(AudioEngine::getVolume(music), 0.0f);
    EXPECT_LT(AudioEngine::getVolume(music), 0.02f);
    EXPECT_EQ(manager->getPendingFadeOuts(), 0u);
}

TEST_F(AudioTest, AFadeOutWithTheStopFlagStopsTheSound) {
    AudioActionsManager* manager = AudioActionsManager::create(true);
    const int music = AudioEngine::play2d("Sounds/music.wav", true, 0.25f);
    manager->fadeOut(music, 0.1f, true);
    // The fade takes 0.1 / 0.05 = 2 steps and the third is a margin. A stopped sound no longer has
    // a playing or paused state, so its id reports ERROR.
    fadeSteps(3);
    EXPECT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::ERROR);
}

TEST_F(AudioTest, DisabledMusicQueuesNoFadeInAndPausesAtOnceOnAFadeOut) {
    AudioActionsManager* manager = AudioActionsManager::create(false);
    // With the music off the sound is still started and its id returned, since the rest of the
    // case pauses and resumes it. Just the fade is left out.
    const int music = manager->fadeIn("Sounds/music.wav", true, 0.5f);
    EXPECT_EQ(manager->getPendingFadeIns(), 0u);
    manager->fadeIn(music, 0.5f);
    EXPECT_EQ(manager->getPendingFadeIns(), 0u);
    // The game pauses while the music is off: nothing is left waiting for the music.
    manager->fadeOut(music, 1.0f, false);
    EXPECT_EQ(manager->getPendingFadeOuts(), 0u);
    EXPECT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::PAUSED);
    // Music on again: the music level, and the next pause fades out as usual.
    manager->enableBackgroundMusic();
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(music), AudioActionsManager::MUSIC_VOLUME);
    // The sound was paused above, so it is resumed here to give the next fade-out a playing sound.
    AudioEngine::resume(music);
    manager->fadeOut(music, 0.5f, false);
    EXPECT_EQ(manager->getPendingFadeOuts(), 1u);
    fadeSteps(11);
    EXPECT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::PAUSED);
}

TEST_F(AudioTest, SwitchingTheMusicOffSilencesItAndFreezesItsFades) {
    AudioActionsManager* manager = AudioActionsManager::create(true);
    const int music = manager->fadeIn("Sounds/music.wav", true, 0.5f);
    // Four steps bring the volume to 4 * 0.025 = 0.1, well short of the target, so the switch
    // below meets a fade that is still under way.
    fadeSteps(4);
    manager->disableBackgroundMusic();
    EXPECT_FALSE(manager->isMusicEnabled());
    EXPECT_EQ(AudioEngine::getVolume(music), 0.0f);
    fadeSteps(4);
    EXPECT_EQ(AudioEngine::getVolume(music), 0.0f);
    // The fade stays in the queue while the music is off. It is held and not dropped, and its
    // steps do not raise the volume.
    EXPECT_EQ(manager->getPendingFadeIns(), 1u);
    manager->enableBackgroundMusic();
    // Switching on goes straight to 0.25 and does not return to the 0.1 reached before. The held
    // fade then finds its target already met, so the next step removes it.
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(music), 0.25f);
    fadeSteps(1);
    EXPECT_EQ(manager->getPendingFadeIns(), 0u);
    // No fade is pending for this sound any more, so both calls must cope with an id they do not
    // find.
    manager->disableFadeIn(music);
    manager->disableFadeOut(music);
}

TEST_F(AudioTest, AFadeOfASoundThatStoppedEndsQuietly) {
    AudioActionsManager* manager = AudioActionsManager::create(true);
    const int music = manager->fadeIn("Sounds/music.wav", false, 0.5f);
    const int click = AudioEngine::play2d("Sounds/click.wav", false, 0.25f);
    manager->fadeOut(click, 1.0f, false);
    fadeSteps(2);
    AudioEngine::stop(music);
    AudioEngine::stop(click);
    // The capture starts after both stops, so it holds what the fader logs about the dead sounds
    // and not the lines of the normal start.
    ve::ScopedLogCapture log;
    // 40 steps are 2 s, longer than the 10 steps of the fade-in and the 20 of the fade-out, so
    // neither entry can still be waiting for its time to pass.
    fadeSteps(40);
    EXPECT_EQ(manager->getPendingFadeIns(), 0u);
    EXPECT_EQ(manager->getPendingFadeOuts(), 0u);
    EXPECT_LE(log.lines().size(), 1u);
}

// A duration of zero or less gives no step to wait for, so the end state is applied inside the
// call: the music level for a fade-in, a pause for a fade-out. No scheduler tick is run in this
// case.
TEST_F(AudioTest, AFadeOfNoDurationEndsAtOnce) {
    AudioActionsManager* manager = AudioActionsManager::create(true);
    const int music = manager->fadeIn("Sounds/music.wav", true, 0.0f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(music), AudioActionsManager::MUSIC_VOLUME);
    EXPECT_EQ(manager->getPendingFadeIns(), 0u);
    manager->fadeOut(music, -1.0f, false);
    EXPECT_EQ(AudioEngine::getState(music), AudioEngine::AudioState::PAUSED);
    EXPECT_EQ(manager->getPendingFadeOuts(), 0u);
    AudioEngine::resume(music);
    // The volume is put to zero by hand, so the check below can pass only if the fade-in with a
    // negative duration really sets it.
    AudioEngine::setVolume(music, 0.0f);
    manager->fadeIn(music, -0.5f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(music), AudioActionsManager::MUSIC_VOLUME);
    EXPECT_EQ(manager->getPendingFadeIns(), 0u);
}

TEST_F(AudioTest, TheWrapperReplaysPreloadedSoundsAndStopsThemBeforeTheirEnd) {
    VelmoraAudioEngine* engine = VelmoraAudioEngine::create();
    EXPECT_EQ(VelmoraAudioEngine::getInstance(), engine);
    // With a minimum delay of 0 the same sound may be started again without a wait between two
    // plays.
    EXPECT_EQ(AudioEngine::getDefaultProfile()->minDelay, 0.0);
    const int click = engine->preload("Sounds/click.wav");
    EXPECT_EQ(engine->getSound(click).state, SoundData::Preloading);
    // The device is advanced first and the wrapper updated second, because update picks up what
    // the device has done. Until then the sound is Preloading; afterwards its duration is known
    // and it waits, paused.
    AudioEngine::advance(0.1f);
    engine->update(0.1f);
    EXPECT_FLOAT_EQ(engine->getSound("Sounds/click.wav").duration, 1.0f);
    EXPECT_EQ(AudioEngine::getState(click), AudioEngine::AudioState::PAUSED);

    // Playing returns the id that preload gave: the waiting sound is used again and no second one
    // is started.
    EXPECT_EQ(engine->play("Sounds/click.wav", 0.5f), click);
    EXPECT_EQ(engine->getSound(click).state, SoundData::Playing);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(click), 0.5f);
    // 0.9 s into a sound of 1 s, update pauses it shortly before its end. A sound that ran out
    // would lose its id, while a paused one can be played again, as the next play does.
    AudioEngine::advance(0.9f);
    engine->update(0.9f);
    EXPECT_EQ(engine->getSound(click).state, SoundData::StoppedNearEnd);
    EXPECT_EQ(AudioEngine::getState(click), AudioEngine::AudioState::PAUSED);

    engine->play("Sounds/click.wav", 1.0f);
    engine->pause(click);
    EXPECT_EQ(engine->getSound(click).state, SoundData::Paused);
    engine->resume(click);
    EXPECT_EQ(engine->getSound(click).state, SoundData::Playing);
    engine->resume(click);  // playing already: nothing changes
    EXPECT_EQ(AudioEngine::getState(click), AudioEngine::AudioState::PLAYING);

    engine->pauseAll();
    EXPECT_EQ(engine->getSound(click).state, SoundData::Paused);
    EXPECT_EQ(AudioEngine::getState(click), AudioEngine::AudioState::PAUSED);
    engine->resumeAll();
    EXPECT_EQ(engine->getSound(click).state, SoundData::Playing);
    EXPECT_EQ(AudioEngine::getState(click), AudioEngine::AudioState::PLAYING);

    ve::ScopedLogCapture log;
    // A sound that was not preloaded is refused with -1 and a log line. Looking up an unknown id
    // likewise yields a record whose audioId is -1, so callers can test for it.
    EXPECT_EQ(engine->play("Sounds/other.wav", 1.0f), -1);
    EXPECT_TRUE(log.contains("doesn't support uncached sounds: Sounds/other.wav"));
    EXPECT_EQ(engine->getSound(99).audioId, -1);
}

}  // namespace
