#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace platform {

struct AudioListener;
struct AudioMix;

/// Plays sounds on its object: one clip of its own (`clip`, with `Play`, `Pause`, `Stop`)
/// and any number of one-shots on top. Timing runs on the unscaled game clock through the
/// AudioSystem, with or without a sound device. Disabling the source stops it.
class AudioSource : public Behaviour {
  public:
    std::shared_ptr<const AudioClip> clip;  ///< the source's own clip; changing it stops it
    float volume = 1.0f;                    ///< 0..1, times the listener's volume
    float pitch = 1.0f;                     ///< playback speed, 0..3 (0 stands still)
    bool loop = false;                      ///< whether `clip` starts again when it ends
    bool playOnAwake = true;                ///< play `clip` whenever the source is enabled
    bool mute = false;                      ///< silences the source; timing goes on
    bool music = false;  ///< follows the player's music volume instead of the effects volume

    /// Starts `clip` from its beginning (and resumes paused one-shots).
    void Play();
    /// Stops `clip` and every one-shot; `time` goes back to 0.
    void Stop();
    /// Holds `clip` and the one-shots where they are; `isPlaying` reads false until UnPause.
    void Pause();
    /// Carries on after Pause.
    void UnPause();
    /// Plays `oneShot` once at `volume` × `volumeScale`, leaving `clip` and other sounds be.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);

    /// True while `clip` or any one-shot is sounding (and not paused by Pause). The listener's
    /// pause holds every source without changing this.
    bool isPlaying() const;
    /// Seconds into `clip` (0 when stopped).
    float time() const;
    /// Moves to `seconds` into `clip` (clamped to the clip).
    void setTime(float seconds);

    /// Advances the sounding clips by `deltaTime` seconds of game clock, ends those that
    /// finish and mirrors volume and pause on the backend. The AudioSystem calls it.
    void advance(float deltaTime, AudioBackend& backend, const AudioListener& listener);

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;  // seconds into the clip
        float volumeScale = 1.0f;
        bool deviceLoops = false;  // whether the backend was told to loop it
        VoiceId id = 0;
    };

    AudioBackend* backend() const;
    const AudioListener* listener() const;
    const AudioMix* audioMix() const;
    bool ready(const char* call);
    void syncClip();
    void startVoice(Voice& voice, bool deviceLoops);
    void stopVoice(Voice& voice);
    float effectiveVolume(const Voice& voice, const AudioListener& listener) const;
    float playbackPitch() const;
    void reportOnce(const char* key, const std::string& message);

    Voice main_;
    bool mainPlaying_ = false;
    bool paused_ = false;
    std::vector<Voice> oneShots_;
    std::unordered_set<std::string> reported_;
};

}  // namespace platform
