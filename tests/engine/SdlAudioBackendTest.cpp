/*
 * Runs AudioEngine on its SDL_mixer backend and checks playing, pausing, seeking, volume and
 * finish callbacks. Each test writes its tones into a temporary folder that is put on the search
 * paths, so sounds are named without a folder. Short files play decoded on mixer channels, while
 * one long file at a time can use SDL_mixer's music stream; the tests tell the two apart through
 * the Mix_ calls. The device plays in real time, so the tests sleep and call AudioEngine::advance
 * until a deadline, and their time checks leave some slack.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/SoundFiles.h"
#include "tests/support/TestFolder.h"

namespace {

using ve::AudioEngine;
using State = ve::AudioEngine::AudioState;

// The real SDL_mixer device on SDL's "dummy" driver: it plays in real time and outputs nothing.
class SdlAudioBackendTest : public test_support::FolderTest {
protected:
    void SetUp() override {
        // Starts from a fresh engine, so that the init below chooses the backend whatever an
        // earlier test left behind.
        AudioEngine::resetInstance();
        ve::FileUtils::resetInstance();
        ASSERT_TRUE(velmora_test::writeTone((folder_ / "short.wav").string(), 0.1));
        ASSERT_TRUE(velmora_test::writeTone((folder_ / "long.ogg").string(), 1.5, true));
        ve::FileUtils::getInstance()->setSearchPaths({folder_.string()});
        // Has to be set before init, as SDL picks its driver when the audio is opened.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        AudioEngine::init(ve::AudioBackendType::Sdl);
        if (std::string(AudioEngine::getBackendName()) != "sdl") {
            // Skips the test body; TearDown still runs and undoes the set-up.
            GTEST_SKIP() << "SDL's dummy audio driver is not available";
        }
    }
    void TearDown() override {
        AudioEngine::resetInstance();
        ve::FileUtils::resetInstance();
    }
};

TEST_F(SdlAudioBackendTest, PlaysDecodedFilesAndNoticesTheirEnd) {
    EXPECT_NEAR(AudioEngine::getDuration("short.wav"), 0.1f, 0.002f);
    EXPECT_NEAR(AudioEngine::getDuration("long.ogg"), 1.5f, 0.002f);

    const int music = AudioEngine::play2d("long.ogg", true);
    const int click = AudioEngine::play2d("short.wav");
    ASSERT_NE(click, AudioEngine::INVALID_AUDIO_ID);
    ASSERT_NE(music, AudioEngine::INVALID_AUDIO_ID);
    bool finished = false;
    AudioEngine::setFinishCallback(click, [&](int, const std::string&) { finished = true; });
    // Paused at once, so the looping sound must stay near 0 s while the other one plays to its
    // end.
    AudioEngine::pause(music);
    EXPECT_EQ(AudioEngine::getState(music), State::PAUSED);

    // The sound lasts 0.1 s; the 5 s only keep a lost callback from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!finished && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        AudioEngine::advance(0.01f);
    }
    EXPECT_TRUE(finished);
    // The id of a sound that has ended is no longer known to the engine, and ERROR is the state it
    // gives for it.
    EXPECT_EQ(AudioEngine::getState(click), State::ERROR);
    EXPECT_EQ(AudioEngine::getState(music), State::PAUSED);
    EXPECT_LT(AudioEngine::getCurrentTime(music), 0.05f);

    AudioEngine::resume(music);
    // 1.0 s of 1.5 s leaves half a second before the loop would wrap, so the time read next is
    // still at least 1.0.
    ASSERT_TRUE(AudioEngine::setCurrentTime(music, 1.0f));
    EXPECT_GE(AudioEngine::getCurrentTime(music), 1.0f);
    EXPECT_EQ(AudioEngine::getState(music), State::PLAYING);
}

// The process's resident memory as Linux reports it, in kB. Without such a line it gives 0.
long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            // Skips the six characters of "VmRSS:"; stol passes over the blanks and stops at the
            // unit.
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

// Advances the engine for `seconds` of real time.
void playFor(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        AudioEngine::advance(0.01f);
    }
}

// The music: a file longer than 10 s is SDL_mixer's stream, read as it plays.
TEST_F(SdlAudioBackendTest, ALongFileStreamsWithTheCallsOfAnyOtherSound) {
    ASSERT_TRUE(velmora_test::writeTone((folder_ / "music.ogg").string(), 20, true, 44100));
    ASSERT_TRUE(velmora_test::writeTone((folder_ / "other.ogg").string(), 12, true, 44100));
    // Decoded, 20 s would take 3.5 MB at the device's 44.1 kHz in stereo.
    const long before = residentKilobytes();
    EXPECT_NEAR(AudioEngine::getDuration("music.ogg"), 20, 0.01);
    // Asking for the duration must not decode the file: growth stays under 1 MB, well below the
    // decoded size.
    EXPECT_LT(residentKilobytes() - before, 1024);

    const int music = AudioEngine::play2d("music.ogg", true, 0.5f);
    ASSERT_NE(music, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // A volume of -1 only asks for the current one. The engine's 0.5 is half of the mixer's
    // maximum, 64 of 128.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    AudioEngine::setVolume(music, 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    AudioEngine::pause(music);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    const float pausedAt = AudioEngine::getCurrentTime(music);
    playFor(0.2);
    // Exactly equal, as a paused stream must not move at all during the 0.2 s.
    EXPECT_EQ(AudioEngine::getCurrentTime(music), pausedAt);
    AudioEngine::resume(music);
    EXPECT_EQ(Mix_PausedMusic(), 0);

    // The second long file and a short one meanwhile play decoded, on channels of their own.
    const int other = AudioEngine::play2d("other.ogg");
    const int click = AudioEngine::play2d("short.wav");
    ASSERT_NE(other, AudioEngine::INVALID_AUDIO_ID);
    ASSERT_NE(click, AudioEngine::INVALID_AUDIO_ID);
    // -1 counts the playing channels, and the music is not one of them. Read right after the
    // start, while the 0.1 s sound is still running.
    EXPECT_EQ(Mix_Playing(-1), 2);
    AudioEngine::stop(other);

    // Looping: past its end the stream starts again from the beginning.
    ASSERT_TRUE(AudioEngine::setCurrentTime(music, 19.8f));
    EXPECT_GE(AudioEngine::getCurrentTime(music), 19.8f);
    // From 19.8 s the end at 20 s comes after 0.2 s, so after 0.5 s the stream is about 0.3 s into
    // its second round.
    playFor(0.5);
    EXPECT_EQ(AudioEngine::getState(music), State::PLAYING);
    EXPECT_LT(AudioEngine::getCurrentTime(music), 1);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(SdlAudioBackendTest, ANonLoopingStreamEndsOnTimeWithOneCallback) {
    // Just over the 10 s that make a file a stream, and half a second remains after the seek to
    // 10.0.
    ASSERT_TRUE(velmora_test::writeTone((folder_ / "jingle.ogg").string(), 10.5, true, 44100));
    const int jingle = AudioEngine::play2d("jingle.ogg");
    ASSERT_NE(jingle, AudioEngine::INVALID_AUDIO_ID);
    int callbacks = 0;
    AudioEngine::setFinishCallback(jingle, [&](int, const std::string&) { ++callbacks; });
    ASSERT_TRUE(AudioEngine::setCurrentTime(jingle, 10.0f));
    const auto start = std::chrono::steady_clock::now();
    while (callbacks == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        playFor(0.01);
    }
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Goes on after the end to give a second, unwanted callback the time to show up.
    playFor(0.3);
    EXPECT_EQ(callbacks, 1);
    // Half a second was left: less than 0.3 s would mean the end was reported early, more than 1.5
    // s that it was noticed late.
    EXPECT_GT(took, 0.3);
    EXPECT_LT(took, 1.5);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SdlAudioBackendTest, AnUnreadableFileIsALineAndNoSound) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the engine opens the file.
    std::ofstream(folder_ / "broken.ogg") << "not a sound at all";
    ve::ScopedLogCapture log;
    EXPECT_EQ(AudioEngine::play2d("broken.ogg"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_TRUE(log.contains("Cannot read the sound " + (folder_ / "broken.ogg").string()));
}

TEST_F(SdlAudioBackendTest, AMissingFilePlaysNothing) {
    EXPECT_EQ(AudioEngine::play2d("missing.wav"), AudioEngine::INVALID_AUDIO_ID);
    // A sound that does exist still plays after the failure.
    EXPECT_NE(AudioEngine::play2d("short.wav"), AudioEngine::INVALID_AUDIO_ID);
}

}  // namespace
