#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"

namespace game {

/// An impact sound for a physical object: a one-shot of `impact` on the object's own audio
/// source when a collision starts fast enough, and on every physics step of a hard sustained
/// contact.
class physics_sound : public platform::Behaviour {
  public:
    /// Relative speed, in metres per second, at which a new contact sounds.
    static constexpr float kContactSpeed = 1.0f;
    /// Relative speed at which a lasting contact sounds on every physics step.
    static constexpr float kSustainedSpeed = 3.5f;

    std::shared_ptr<const platform::AudioClip> impact;  ///< the impact sound

    void OnCollisionEnter(const platform::Collision& collision) override;
    void OnCollisionStay(const platform::Collision& collision) override;

  private:
    void sound();

    bool warnedNoSource_ = false;  // the missing audio source was logged
};

}  // namespace game
