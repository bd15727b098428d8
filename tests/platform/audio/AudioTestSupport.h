#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "tests/support/WorldFixture.h"

namespace audio_test {

/// A mono clip of `seconds` (a quiet square wave) at a rate that makes test lengths exact.
inline std::shared_ptr<const platform::AudioClip> tone(const std::string& name, double seconds) {
    constexpr int kRate = 16384;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate + 0.5));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = (i / 50) % 2 ? 3000 : -3000;
    }
    return platform::AudioClip::fromSamples(name, std::move(samples), kRate, 1);
}

/// A world with a silent audio system and one source that does not play on awake.
class AudioFixture : public testing_support::WorldFixture {
  protected:
    /// Frame time used throughout: a power of two, so sums of frames are exact.
    static constexpr double kFrame = 1.0 / 64.0;

    explicit AudioFixture(std::unique_ptr<platform::AudioBackend> backend = nullptr)
        : audio(platform::installAudioSystem(
              world, backend ? std::move(backend) : platform::makeSilentBackend())) {
        speaker = &world.CreateGameObject("Speaker");
        source = &speaker->AddComponent<platform::AudioSource>();
        source->playOnAwake = false;
    }

    /// Frames of kFrame for `seconds`.
    void run(double seconds) { step(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

    platform::AudioSystem& audio;
    platform::GameObject* speaker = nullptr;
    platform::AudioSource* source = nullptr;
};

}  // namespace audio_test
