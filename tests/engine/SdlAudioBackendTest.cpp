/*
 * Drives the AudioEngine singleton through its SDL backend on a device that runs in real time, so
 * ending, pausing and seeking are checked against elapsed time. Before each test SetUp writes
 * fresh tones into the fixture's folder and points the file search there, and the engine and file
 * singletons are reset on both sides of it. A test that waits for a sound must alternate sleeping
 * with advance.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/audio/AudioEngine.h"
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
        AudioEngine::resetInstance();
        ve::FileUtils::resetInstance();
        ASSERT_TRUE(velmora_test::writeTone((folder_ / "short.wav").string(), 0.1));
        ASSERT_TRUE(velmora_test::writeTone((folder_ / "long.ogg").string(), 1.5, true));
        ve::FileUtils::getInstance()->setSearchPaths({folder_.string()});
        // SDL consults this hint when its audio subsystem starts, so it has to be set before init.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        AudioEngine::init(ve::AudioBackendType::Sdl);
        // The name shows which backend init ended up with; on a machine without the driver the
        // tests are skipped, not failed.
        if (std::string(AudioEngine::getBackendName()) != "sdl") {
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
    AudioEngine::pause(music);
    EXPECT_EQ(AudioEngine::getState(music), State::PAUSED);

    // The click lasts 0.1 s, about ten rounds of 10 ms; the deadline only keeps a lost callback
    // from hanging the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!finished && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        AudioEngine::advance(0.01f);
    }
    EXPECT_TRUE(finished);
    EXPECT_EQ(AudioEngine::getState(click), State::ERROR);
    EXPECT_EQ(AudioEngine::getState(music), State::PAUSED);
    // The music may play for a moment before the pause takes hold, but the click alone took 0.1 s,
    // so a position below 0.05 s shows that it stood still.
    EXPECT_LT(AudioEngine::getCurrentTime(music), 0.05f);

    AudioEngine::resume(music);
    ASSERT_TRUE(AudioEngine::setCurrentTime(music, 1.0f));
    // At least, not equal, because the resumed music keeps playing between the seek and the query.
    EXPECT_GE(AudioEngine::getCurrentTime(music), 1.0f);
    EXPECT_EQ(AudioEngine::getState(music), State::PLAYING);
}

TEST_F(SdlAudioBackendTest, AMissingFilePlaysNothing) {
    EXPECT_EQ(AudioEngine::play2d("missing.wav"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_NE(AudioEngine::play2d("short.wav"), AudioEngine::INVALID_AUDIO_ID);
}

}  // namespace
