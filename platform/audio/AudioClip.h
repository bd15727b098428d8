#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

/// A sound: 16-bit samples with their rate and channel count. Immutable and shared by every
/// source that plays it. A clip that could not be loaded has length 0 and plays silently.
class AudioClip {
  public:
    /// Loads a WAV file. A missing or unreadable file is logged (naming the file and the
    /// reason) and gives an empty clip of length 0 named after the file.
    static std::shared_ptr<const AudioClip> load(const std::filesystem::path& path);
    /// A clip from interleaved samples (`channels` per frame) at `frequency` frames a second.
    static std::shared_ptr<const AudioClip> fromSamples(std::string name,
                                                        std::vector<std::int16_t> samples,
                                                        int frequency, int channels);

    /// The clip's name (the file name without its extension).
    const std::string& name() const { return name_; }
    /// Seconds of one play at pitch 1 (0 for an empty clip).
    float length() const { return length_; }
    /// Sample frames a second.
    int frequency() const { return frequency_; }
    /// Channels per frame (1 mono, 2 stereo).
    int channels() const { return channels_; }
    /// Interleaved 16-bit samples.
    const std::vector<std::int16_t>& samples() const { return samples_; }
    /// A process-unique number, so a sound device can keep its converted copy per clip.
    std::uint64_t id() const { return id_; }

  private:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int frequency, int channels);

    std::string name_;
    std::vector<std::int16_t> samples_;
    int frequency_;
    int channels_;
    float length_;
    std::uint64_t id_;
};

}  // namespace platform
