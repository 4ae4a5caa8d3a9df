/*
 * Checks, against the null audio backend, that sounds playing when the game goes to the background
 * are paused and later resumed, while a sound the game had paused itself is left alone. The
 * fixture builds a temporary search folder with one generated WAV and starts the engine afresh. A
 * test then calls pauseAfterPauseGame, looks at the remembered ids and the engine's states, and
 * calls resumeAfterResumeGame, which works from those ids.
 */
#include "game/app/BackgroundAudio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"

namespace {

using ve::AudioEngine;
using State = ve::AudioEngine::AudioState;

// One second of 16-bit mono silence at 8000 Hz.
void writeSilentWav(const std::filesystem::path& path) {
    const uint32_t sampleRate = 8000;
    const uint32_t dataSize = sampleRate * 2;
    std::ofstream file(path, std::ios::binary);
    // The value's bytes go out as they lie in memory, so the header is right on a little-endian
    // machine, which is the order RIFF wants.
    auto u32 = [&file](uint32_t value) { file.write(reinterpret_cast<const char*>(&value), 4); };
    auto u16 = [&file](uint16_t value) { file.write(reinterpret_cast<const char*>(&value), 2); };
    file.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, and 16000 bytes of samples bring it to 16036.
    u32(36 + dataSize);
    file.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(sampleRate);
    u32(sampleRate * 2);
    u16(2);
    u16(16);
    file.write("data", 4);
    u32(dataSize);
    file << std::string(dataSize, '\0');
}

class BackgroundAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioEngine::resetInstance();
        BackgroundAudio::resetInstance();
        ve::FileUtils::resetInstance();
        // The process id and the test name keep runs in parallel out of each other's folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("velmora-background-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "Sounds");
        writeSilentWav(folder_ / "Sounds" / "tone.wav");
        ve::FileUtils::getInstance()->setSearchPaths({folder_.string()});
        AudioEngine::init(ve::AudioBackendType::Null);
    }
    void TearDown() override {
        AudioEngine::resetInstance();
        BackgroundAudio::resetInstance();
        ve::FileUtils::resetInstance();
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path folder_;
};

TEST_F(BackgroundAudioTest, PlayingSoundsPlayAgainAfterReturnAndPausedOnesStayPaused) {
    const int music = AudioEngine::play2d("Sounds/tone.wav", true);
    const int click = AudioEngine::play2d("Sounds/tone.wav");
    const int pausedByTheGame = AudioEngine::play2d("Sounds/tone.wav");
    ASSERT_NE(pausedByTheGame, AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::pause(pausedByTheGame);

    BackgroundAudio::pauseAfterPauseGame();
    EXPECT_EQ(AudioEngine::getState(music), State::PAUSED);
    EXPECT_EQ(AudioEngine::getState(click), State::PAUSED);
    // The ids come in play order, and the sound paused beforehand is missing, which is why the
    // resume below leaves it alone.
    EXPECT_EQ(BackgroundAudio::getPausedIds(), (std::vector<int>{music, click}));

    BackgroundAudio::resumeAfterResumeGame();
    EXPECT_EQ(AudioEngine::getState(music), State::PLAYING);
    EXPECT_EQ(AudioEngine::getState(click), State::PLAYING);
    EXPECT_EQ(AudioEngine::getState(pausedByTheGame), State::PAUSED);
    EXPECT_TRUE(BackgroundAudio::getPausedIds().empty());
}

TEST_F(BackgroundAudioTest, LeavingTwiceWithoutSoundsLeavesNothingToResume) {
    BackgroundAudio::pauseAfterPauseGame();
    BackgroundAudio::pauseAfterPauseGame();
    EXPECT_TRUE(BackgroundAudio::getPausedIds().empty());
    BackgroundAudio::resumeAfterResumeGame();
    EXPECT_TRUE(AudioEngine::getAudioIds().empty());
}

TEST_F(BackgroundAudioTest, ASoundStoppedInTheBackgroundIsIgnoredOnReturn) {
    const int stopped = AudioEngine::play2d("Sounds/tone.wav");
    const int kept = AudioEngine::play2d("Sounds/tone.wav");
    BackgroundAudio::pauseAfterPauseGame();
    AudioEngine::stop(stopped);
    BackgroundAudio::resumeAfterResumeGame();
    // The engine reports ERROR for an id that was stopped; the resume must step over it and still
    // reach the second sound.
    EXPECT_EQ(AudioEngine::getState(stopped), State::ERROR);
    EXPECT_EQ(AudioEngine::getState(kept), State::PLAYING);
}

}  // namespace
