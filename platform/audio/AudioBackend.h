#pragma once

#include <cstdint>
#include <memory>

namespace platform {

class AudioClip;

/// Identifies one sounding voice on a backend; 0 is none.
using VoiceId = std::uint64_t;

/// Where sounds go. The audio system keeps every source's state and timing itself on the
/// game clock; a backend only mirrors it on an output device (or nowhere), so a run with and
/// without a sound device behaves the same.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    /// A short name for logs and the developer overlay ("silent", "SDL_mixer").
    virtual const char* name() const = 0;
    /// Starts `clip` at `offset` seconds with the given pitch, looping or not.
    virtual VoiceId start(const AudioClip& clip, float offset, float pitch, bool loop, float volume,
                          bool paused) = 0;
    /// Stops a voice (an unknown or finished voice is ignored).
    virtual void stop(VoiceId voice) = 0;
    /// Applies the volume (0..1) and pause state of a voice, once a frame.
    virtual void update(VoiceId voice, float volume, bool paused) = 0;
};

/// A backend that sounds nothing: headless runs and tests.
std::unique_ptr<AudioBackend> makeSilentBackend();
/// The SDL_mixer backend on the default sound device, or null (with a log line saying why)
/// when no device can be opened.
std::unique_ptr<AudioBackend> makeMixerBackend();

}  // namespace platform
