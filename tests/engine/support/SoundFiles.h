/*
 * Computes a 440 Hz sine in memory and writes it with libsndfile in one call, returning false if
 * the file can't be opened or takes fewer frames than given.
 */
#pragma once

#include <sndfile.h>

#include <cmath>
#include <string>
#include <vector>

namespace velmora_test {

// Writes a mono tone of the given length: a WAV (16-bit PCM) or an Ogg Vorbis file.
inline bool writeTone(const std::string& path, double seconds, bool vorbis = false,
                      int sampleRate = 16000) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = vorbis ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        return false;
    }
    // Rounded, since a product such as 0.1 * 16000 may fall just below 1600 and truncation would
    // drop a frame.
    const auto frames = static_cast<sf_count_t>(std::llround(seconds * sampleRate));
    std::vector<float> samples(static_cast<size_t>(frames));
    for (sf_count_t index = 0; index < frames; ++index) {
        // A peak of 0.3 stays well within the -1..1 range of float samples, so nothing clips.
        samples[static_cast<size_t>(index)] =
            0.3f * static_cast<float>(std::sin(index * 2 * M_PI * 440 / sampleRate));
    }
    const bool written = sf_writef_float(file, samples.data(), frames) == frames;
    sf_close(file);
    return written;
}

}  // namespace velmora_test
