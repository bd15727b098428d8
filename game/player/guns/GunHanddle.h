#pragma once

#include "platform/core/Behaviour.h"

namespace platform {
class Input;
}

namespace game {

class WeaponController;

/// The player's gun input: fire and next gun, read through the scene's input mode. Simple
/// input fires while key V is held and steps to the next gun on every frame key Q is held;
/// touch input, in gun mode only, fires while "Fire1" is held and steps on a "switchGun"
/// press. A frame without the fire input puts the shared first-shot delay back to its start,
/// as does a frame at the wheel, under a store or help, or while the game is paused, when
/// neither input acts.
class GunHanddle : public platform::Behaviour {
  public:
    platform::Ref<WeaponController> weapon;  ///< found among the player character's children

    /// The first-shot delay's start value, in seconds.
    static constexpr float kFirstShotDelay = 0.8f;

    void Start() override;
    void Update() override;

  private:
    void simpleInput(const platform::Input& input, WeaponController& controller) const;
    void touchInput(const platform::Input& input, WeaponController& controller) const;

    platform::Input* input_ = nullptr;
};

}  // namespace game
