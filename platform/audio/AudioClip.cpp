/*
 * Makes immutable sound clips from WAV files or from samples already in memory. Loading decodes
 * the file through SDL to 16-bit samples, logs a failure or an empty file, and passes the result
 * to fromSamples in each case, so callers get a clip and not null. The constructor fills in usable
 * values for a missing rate or channel count and derives the length from them.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Numbers start at 1 and go up by one per clip, so 0 is never handed out.
std::uint64_t nextClipId() {
    static std::uint64_t next = 1;
    return next++;
}

/// Decodes a WAV file into 16-bit native-endian samples of its own rate and channel count;
/// an empty result and `error` set on failure.
std::vector<std::int16_t> decodeWav(const std::filesystem::path& path, int& frequency,
                                    int& channels, std::string& error) {
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.string().c_str(), &spec, &buffer, &bytes)) {
        error = SDL_GetError();
        return {};
    }
    std::vector<std::int16_t> samples;
    SDL_AudioCVT cvt;
    // A file without sample data is not an error: the result is empty, `error` stays empty, and
    // load logs a warning instead.
    if (bytes == 0) {
        frequency = spec.freq;
        channels = spec.channels;
    } else if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                 spec.channels, spec.freq) < 0) {
        error = SDL_GetError();
    } else {
        // SDL converts in place, so the buffer must have room for the growth: 1000 bytes of 8-bit
        // samples become 2000 bytes of 16-bit ones.
        std::vector<Uint8> work(static_cast<std::size_t>(bytes) * std::max(cvt.len_mult, 1));
        std::memcpy(work.data(), buffer, bytes);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(bytes);
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
            error = SDL_GetError();
        } else {
            const int converted = cvt.needed ? cvt.len_cvt : static_cast<int>(bytes);
            // Only whole frames are kept. In stereo a frame is 4 bytes, so 1002 bytes give 250
            // frames, or 500 samples, and the last 2 bytes are dropped.
            const std::size_t frameBytes = sizeof(std::int16_t) * spec.channels;
            const std::size_t frames = static_cast<std::size_t>(converted) / frameBytes;
            samples.resize(frames * spec.channels);
            std::memcpy(samples.data(), work.data(), samples.size() * sizeof(std::int16_t));
            frequency = spec.freq;
            channels = spec.channels;
        }
    }
    // Every branch above must reach this line, as SDL owns the buffer; an early return there would
    // leak it.
    SDL_FreeWAV(buffer);
    return samples;
}

}  // namespace

// A failed load arrives with rate and channels 0, and the fallbacks keep the length division
// valid. The length uses the members, not the arguments, and so relies on their being declared
// before it. 44100 samples in 2 channels at 22050 are 22050 frames, 1 second.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int frequency,
                     int channels)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      frequency_(frequency > 0 ? frequency : 22050),
      channels_(channels > 0 ? channels : 1),
      length_(static_cast<float>(static_cast<double>(samples_.size() / channels_) / frequency_)),
      id_(nextClipId()) {}

std::shared_ptr<const AudioClip> AudioClip::fromSamples(std::string name,
                                                        std::vector<std::int16_t> samples,
                                                        int frequency, int channels) {
    // The constructor is private, which std::make_shared could not reach.
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), std::move(samples), frequency, channels));
}

std::shared_ptr<const AudioClip> AudioClip::load(const std::filesystem::path& path) {
    int frequency = 0;
    int channels = 0;
    std::string error;
    std::vector<std::int16_t> samples = decodeWav(path, frequency, channels, error);
    if (!error.empty()) {
        Log::Error("Audio clip '" + path.string() + "': cannot be loaded (" + error +
                   "); it plays silently");
    } else if (samples.empty()) {
        Log::Warning("Audio clip '" + path.string() + "' holds no sound; it plays silently");
    }
    return fromSamples(path.stem().string(), std::move(samples), frequency, channels);
}

}  // namespace platform
