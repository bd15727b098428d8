#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace platform {
class Animator;
class Collider;
struct Material;
}  // namespace platform

namespace game {

/// Deep water on foot: entering a water volume (tag "pool") switches to the underwater look
/// and the swimming animation at once, lets the body float, and ends the game two seconds
/// later.
class SwimmingController : public platform::Behaviour {
  public:
    platform::Ref<platform::Animator> animator;    ///< the character's animator (scene)
    std::shared_ptr<platform::Material> noSkybox;  ///< the sky shown under water (scene)
    /// Surface height and rise rate of a swim movement; the scene author sets them, but the
    /// game ends two seconds after entry, so no swim movement is run.
    float upRange = 18.0f;
    float force = 10.0f;

    /// Water entry.
    void OnTriggerEnter(platform::Collider& other) override;
    /// Ends the game; called by name two seconds after entry.
    void GameOver();

    const platform::OperationTable* operations() const override;
};

}  // namespace game
