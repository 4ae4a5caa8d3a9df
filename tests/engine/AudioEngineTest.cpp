/*
 * These tests run the audio engine on a null backend, where time moves just as far as a test
 * advances it, so the ends of sounds fall on exact tick counts. The fixture writes real sound
 * files into a folder, makes that folder the search path and then starts the engine. Each test
 * plays files by relative name, keeps the returned ids and asks for state, position or volume
 * through them. Engine and file utilities are process-wide singletons, so they are reset before
 * and after each test. An id whose sound has ended or been stopped reports ERROR, which is how the
 * tests recognise the end.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "support/SoundFiles.h"
#include "tests/support/TestFolder.h"

namespace {

using ve::AudioEngine;
using State = ve::AudioEngine::AudioState;

// One frame at 60 per second: the 0.25 s file lasts 15 ticks and the 0.5 s file 30.
constexpr float kTick = 1.0f / 60.0f;

// The headless device with a content folder holding "Sounds/half.wav" (0.5 s), "Sounds/quarter.ogg"
// (0.25 s) and "Sounds/broken.wav" (not a sound).
class AudioEngineTest : public test_support::FolderTest {
protected:
    // The search path has to be in place before a test plays anything, because sounds are asked
    // for as "Sounds/..." relative to the folder. ASSERT_TRUE ends the set-up if a tone can't be
    // written, so a test doesn't go on to fail for want of its file.
    void SetUp() override {
        AudioEngine::resetInstance();
        ve::FileUtils::resetInstance();
        std::filesystem::create_directories(folder_ / "Sounds");
        ASSERT_TRUE(velmora_test::writeTone((folder_ / "Sounds" / "half.wav").string(), 0.5));
        ASSERT_TRUE(
            velmora_test::writeTone((folder_ / "Sounds" / "quarter.ogg").string(), 0.25, true));
        std::ofstream(folder_ / "Sounds" / "broken.wav") << "RIFF....WAVEjunk";
        ve::FileUtils::getInstance()->setSearchPaths({folder_.string()});
        AudioEngine::init(ve::AudioBackendType::Null);
    }
    void TearDown() override {
        AudioEngine::resetInstance();
        ve::FileUtils::resetInstance();
    }

    // Advances in single frames, not in one long step, so that a sound ends, and its callback
    // runs, on the tick where a game would see it.
    static void tick(int count) {
        for (int index = 0; index < count; ++index) {
            AudioEngine::advance(kTick);
        }
    }
};

TEST_F(AudioEngineTest, PlayPauseResumeStopKeepEachSoundsStateUnderItsOwnId) {
    const int music = AudioEngine::play2d("Sounds/half.wav", true, 0.25f);
    const int click = AudioEngine::play2d("Sounds/quarter.ogg");
    ASSERT_NE(music, AudioEngine::INVALID_AUDIO_ID);
    ASSERT_NE(click, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_NE(music, click);
    // The ids come back in the order the sounds were started.
    EXPECT_EQ(AudioEngine::getAudioIds(), (std::vector<int>{music, click}));
    EXPECT_EQ(AudioEngine::getState(music), State::PLAYING);
    EXPECT_TRUE(AudioEngine::isLoop(music));
    EXPECT_FALSE(AudioEngine::isLoop(click));
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(music), 0.25f);

    AudioEngine::pause(music);
    EXPECT_EQ(AudioEngine::getState(music), State::PAUSED);
    EXPECT_EQ(AudioEngine::getState(click), State::PLAYING);
    AudioEngine::resume(music);
    EXPECT_EQ(AudioEngine::getState(music), State::PLAYING);

    AudioEngine::stop(click);
    // A stopped sound gives up its id at once, without waiting for a tick: the state is ERROR and
    // the id leaves the list.
    EXPECT_EQ(AudioEngine::getState(click), State::ERROR);
    EXPECT_EQ(AudioEngine::getAudioIds(), (std::vector<int>{music}));
    // Acting on an id that is gone changes nothing.
    AudioEngine::resume(click);
    AudioEngine::pause(click);
    EXPECT_EQ(AudioEngine::getState(click), State::ERROR);

    AudioEngine::pauseAll();
    EXPECT_EQ(AudioEngine::getState(music), State::PAUSED);
    AudioEngine::resumeAll();
    EXPECT_EQ(AudioEngine::getState(music), State::PLAYING);
    AudioEngine::stopAll();
    EXPECT_TRUE(AudioEngine::getAudioIds().empty());
    // Ids are not handed out twice.
    EXPECT_GT(AudioEngine::play2d("Sounds/half.wav"), click);
}

TEST_F(AudioEngineTest, ASoundEndsAfterItsFilesDurationOnTheGameClock) {
    EXPECT_FLOAT_EQ(AudioEngine::getDuration("Sounds/half.wav"), 0.5f);
    EXPECT_FLOAT_EQ(AudioEngine::getDuration("Sounds/quarter.ogg"), 0.25f);

    const int audioId = AudioEngine::play2d("Sounds/half.wav");
    EXPECT_FLOAT_EQ(AudioEngine::getDuration(audioId), 0.5f);
    std::vector<std::pair<int, std::string>> finished;
    // The lambda holds a reference to the local vector, so the vector has to outlive the sound's
    // last possible callback.
    AudioEngine::setFinishCallback(
        audioId, [&](int id, const std::string& file) { finished.emplace_back(id, file); });

    // 12 ticks of 1/60 s are 0.2 s.
    tick(12);
    EXPECT_NEAR(AudioEngine::getCurrentTime(audioId), 0.2f, 1e-4);
    // A paused sound does not move on.
    AudioEngine::pause(audioId);
    // Ten seconds, twenty times the sound's length: if paused time counted, the sound would be
    // long over.
    tick(600);
    AudioEngine::resume(audioId);
    // 12 + 17 = 29 ticks played, about 0.483 s of 0.5 s, so the sound is one tick short of its
    // end.
    tick(17);
    EXPECT_EQ(AudioEngine::getState(audioId), State::PLAYING);
    EXPECT_TRUE(finished.empty());
    tick(1);  // 30 ticks of 1/60 s played
    EXPECT_EQ(AudioEngine::getState(audioId), State::ERROR);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0], std::make_pair(audioId, std::string("Sounds/half.wav")));
    // Another second passes to show that the callback runs once and is not repeated for a finished
    // id.
    tick(60);
    EXPECT_EQ(finished.size(), 1u);
}

// Here nothing calls advance directly: the director's main loop has to pass its frame time on to
// the audio engine. The half-second sound is still playing after 29 frames and gone after the
// 30th. The director is reset on both sides so that its state isn't shared with other tests.
TEST_F(AudioEngineTest, TheDirectorsTicksMoveTheSoundsOn) {
    ve::Director::resetInstance();
    ve::Director* director = ve::Director::getInstance();
    const int audioId = AudioEngine::play2d("Sounds/half.wav");
    for (int frame = 0; frame < 29; ++frame) {
        director->mainLoop(kTick);
    }
    EXPECT_EQ(AudioEngine::getState(audioId), State::PLAYING);
    director->mainLoop(kTick);
    EXPECT_EQ(AudioEngine::getState(audioId), State::ERROR);
    ve::Director::resetInstance();
}

TEST_F(AudioEngineTest, ALoopingSoundWrapsUntilItsLoopIsSwitchedOff) {
    const int audioId = AudioEngine::play2d("Sounds/quarter.ogg", true);
    bool finished = false;
    AudioEngine::setFinishCallback(audioId, [&](int, const std::string&) { finished = true; });
    // 60 ticks are four whole passes of 15, so the position is back at the start and the sound
    // still plays.
    tick(60);
    EXPECT_EQ(AudioEngine::getState(audioId), State::PLAYING);
    EXPECT_NEAR(AudioEngine::getCurrentTime(audioId), 0.0f, 1e-3);
    // Looping is switched off 6 ticks into the fifth pass. The pass isn't cut short: 6 + 8 = 14
    // ticks still play, and the next tick ends it.
    tick(6);
    AudioEngine::setLoop(audioId, false);
    tick(8);
    EXPECT_EQ(AudioEngine::getState(audioId), State::PLAYING);
    tick(1);  // the pass that was playing ends at 15 ticks
    EXPECT_EQ(AudioEngine::getState(audioId), State::ERROR);
    EXPECT_TRUE(finished);
}

TEST_F(AudioEngineTest, SetCurrentTimeMovesTheEndAndKeepsAPausedSoundPaused) {
    const int audioId = AudioEngine::play2d("Sounds/half.wav");
    tick(20);
    // The jump goes from about 0.333 s to 0.4 s and is readable at once, without a tick in
    // between.
    ASSERT_TRUE(AudioEngine::setCurrentTime(audioId, 0.4f));
    EXPECT_FLOAT_EQ(AudioEngine::getCurrentTime(audioId), 0.4f);
    // 0.6 s lies beyond the 0.5 s file, so the call is refused.
    EXPECT_FALSE(AudioEngine::setCurrentTime(audioId, 0.6f));
    AudioEngine::pause(audioId);
    // Seeking must not restart a paused sound: after 100 more ticks it is still paused at exactly
    // 0.
    ASSERT_TRUE(AudioEngine::setCurrentTime(audioId, 0.0f));
    tick(100);
    EXPECT_EQ(AudioEngine::getState(audioId), State::PAUSED);
    EXPECT_FLOAT_EQ(AudioEngine::getCurrentTime(audioId), 0.0f);
}

TEST_F(AudioEngineTest, TheMaximumNumberOfSoundsIsEnforced) {
    ASSERT_TRUE(AudioEngine::setMaxAudioInstance(2));
    // A limit of zero is refused and the earlier limit of 2 stays in force.
    EXPECT_FALSE(AudioEngine::setMaxAudioInstance(0));
    EXPECT_EQ(AudioEngine::getMaxAudioInstance(), 2);
    const int first = AudioEngine::play2d("Sounds/half.wav");
    AudioEngine::pause(first);  // paused sounds count too
    const int second = AudioEngine::play2d("Sounds/quarter.ogg");
    ASSERT_NE(second, AudioEngine::INVALID_AUDIO_ID);

    // The capture has to exist before the refused play, whose message names the file.
    ve::ScopedLogCapture log;
    EXPECT_EQ(AudioEngine::play2d("Sounds/half.wav"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_TRUE(log.contains("Sounds/half.wav"));

    tick(15);  // the 0.25 s sound ends and frees its place
    // The paused sound still holds one of the two places, so this play succeeds only through the
    // place just freed.
    EXPECT_NE(AudioEngine::play2d("Sounds/half.wav"), AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(AudioEngineTest, TheDefaultProfileCanSpacePlaysOnTheGameClock) {
    // With a delay of 0, two plays of one file on the same tick both succeed.
    EXPECT_EQ(AudioEngine::getDefaultProfile()->minDelay, 0);
    EXPECT_NE(AudioEngine::play2d("Sounds/half.wav"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_NE(AudioEngine::play2d("Sounds/half.wav"), AudioEngine::INVALID_AUDIO_ID);

    // The delay is in seconds, so 0.1 is 6 ticks. It is measured from the last play even though
    // that came before the delay was set: the next play is refused until those ticks have passed.
    AudioEngine::getDefaultProfile()->minDelay = 0.1;
    EXPECT_EQ(AudioEngine::play2d("Sounds/half.wav"), AudioEngine::INVALID_AUDIO_ID);
    tick(6);
    EXPECT_NE(AudioEngine::play2d("Sounds/half.wav"), AudioEngine::INVALID_AUDIO_ID);
    // The default profile covers plays of different files together, so the sound just started
    // holds this one back too.
    EXPECT_EQ(AudioEngine::play2d("Sounds/quarter.ogg"), AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(AudioEngineTest, MissingOrCorruptSoundIsLoggedOnceAndPlaysNothing) {
    for (const char* file : {"Sounds/missing.wav", "Sounds/broken.wav"}) {
        SCOPED_TRACE(file);
        // A fresh capture for each file, so the count below covers four requests for that one
        // file: two plays, a duration and a preload. Together they may log a single message.
        ve::ScopedLogCapture log;
        EXPECT_EQ(AudioEngine::play2d(file), AudioEngine::INVALID_AUDIO_ID);
        EXPECT_EQ(AudioEngine::play2d(file, true), AudioEngine::INVALID_AUDIO_ID);
        EXPECT_EQ(AudioEngine::getDuration(file), AudioEngine::TIME_UNKNOWN);
        // Starts as true so that finding false proves the callback ran and reported the failure.
        bool preloaded = true;
        EXPECT_FALSE(AudioEngine::preload(file, [&](bool loaded) { preloaded = loaded; }));
        EXPECT_FALSE(preloaded);
        EXPECT_EQ(log.count(file), 1u);
    }
    EXPECT_NE(AudioEngine::play2d("Sounds/half.wav"), AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(AudioEngineTest, PreloadReadsTheFileAndUncacheStopsItsSounds) {
    bool preloaded = false;
    EXPECT_TRUE(AudioEngine::preload("Sounds/half.wav", [&](bool loaded) { preloaded = loaded; }));
    // The flag is already set when preload returns, so the callback ran during the call and no
    // tick was needed.
    EXPECT_TRUE(preloaded);
    const int half = AudioEngine::play2d("Sounds/half.wav");
    const int quarter = AudioEngine::play2d("Sounds/quarter.ogg");
    // Uncaching stops the sounds of the named file and leaves the others playing. The file can
    // still be played afterwards without another preload.
    AudioEngine::uncache("Sounds/half.wav");
    EXPECT_EQ(AudioEngine::getState(half), State::ERROR);
    EXPECT_EQ(AudioEngine::getState(quarter), State::PLAYING);
    EXPECT_NE(AudioEngine::play2d("Sounds/half.wav"), AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::uncacheAll();
    EXPECT_TRUE(AudioEngine::getAudioIds().empty());
}

// The callback starts a sound while the engine is in the middle of advancing. The new sound must
// survive that same tick, and the finished one must be gone from the list.
TEST_F(AudioEngineTest, AFinishCallbackMayPlayTheNextSound) {
    int next = AudioEngine::INVALID_AUDIO_ID;
    const int first = AudioEngine::play2d("Sounds/quarter.ogg");
    AudioEngine::setFinishCallback(
        first, [&](int, const std::string&) { next = AudioEngine::play2d("Sounds/quarter.ogg"); });
    tick(15);
    ASSERT_NE(next, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::getState(next), State::PLAYING);
    EXPECT_EQ(AudioEngine::getAudioIds(), (std::vector<int>{next}));
}

TEST_F(AudioEngineTest, VolumeStaysBetweenSilenceAndFull) {
    const int audioId = AudioEngine::play2d("Sounds/half.wav", false, 3.0f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(audioId), 1.0f);
    AudioEngine::setVolume(audioId, -1.0f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(audioId), 0.0f);
    AudioEngine::setVolume(audioId, 0.4f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(audioId), 0.4f);
}

}  // namespace
