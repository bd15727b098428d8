#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Object.h"
#include "platform/core/Services.h"

namespace platform {

class AudioSource;
class World;

/// Which output an AudioSystem uses.
enum class AudioOutput {
    Silent,  ///< no device: headless runs and tests
    Device,  ///< the default sound device through SDL_mixer, silent if it cannot be opened
};

/// The world's audio service: the listener settings, the clips read from files, and the
/// sources' clock. Once a frame, at its start, every enabled source advances by the unscaled
/// frame time (sounds go on at time scale 0; only the listener's pause holds them).
class AudioSystem : public Service {
  public:
    /// A system on `backend`, reading relative clip paths from `clipDirectory`.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend,
                         std::filesystem::path clipDirectory = {});

    AudioListener listener;  ///< global volume and pause
    AudioMix mix;            ///< the player's volumes from the settings, and the focus mute
    /// Every source holds where it is, as under the listener's pause, while the application
    /// is paused (another activity, such as a full-screen advert, covers the game); the frame
    /// hook follows the world's state.
    bool heldByApplication = false;

    /// The clip in WAV file `path` (relative to the clip directory), loaded once. A missing
    /// or corrupt file is logged once and gives a silent clip of length 0.
    std::shared_ptr<const AudioClip> clip(const std::string& path);

    /// The output in use.
    AudioBackend& backend() { return *backend_; }

    /// Advances every registered source by `deltaTime` seconds (0 while paused or held).
    void advanceAll(float deltaTime);

    /// Registers a source (AudioSource::OnEnable calls it).
    void add(AudioSource& source);
    /// Unregisters it (AudioSource::OnDisable calls it).
    void remove(AudioSource& source);
    /// Number of sources registered.
    std::size_t size() const { return sources_.size(); }

  private:
    std::unique_ptr<AudioBackend> backend_;
    std::filesystem::path directory_;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
    std::vector<Ref<AudioSource>> sources_;
};

/// Creates the world's AudioSystem (once; a second call returns the first) on the chosen
/// output and hooks it into the start of every frame. A device that cannot be opened is
/// logged and the system runs silent.
AudioSystem& installAudioSystem(World& world, AudioOutput output,
                                std::filesystem::path clipDirectory = {});
/// Same, on a backend of the caller's (tests that watch what reaches the device).
AudioSystem& installAudioSystem(World& world, std::unique_ptr<AudioBackend> backend,
                                std::filesystem::path clipDirectory = {});

}  // namespace platform
