/*
 * Satisfies the audio interface without a sound device.
 */
#include "platform/audio/AudioBackend.h"

namespace platform {
namespace {

/// Hands out voice numbers and plays nothing.
class SilentBackend final : public AudioBackend {
  public:
    const char* name() const override { return "silent"; }
    VoiceId start(const AudioClip&, float, float, bool, float, bool) override { return next_++; }
    void stop(VoiceId) override {}
    void update(VoiceId, float, bool) override {}

  private:
    // Counting starts at 1, so the first voices get 1, 2, 3; 0 is what an AudioSource voice holds
    // by default.
    VoiceId next_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> makeSilentBackend() {
    return std::make_unique<SilentBackend>();
}

}  // namespace platform
