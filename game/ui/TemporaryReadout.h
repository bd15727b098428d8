#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

/// A temporary stand-in for the gameplay HUD: one line of health, stamina, ammunition and
/// coins, and a game-over caption. It also does what the HUD does for the play itself, so the
/// player's parts behave as they will under the real HUD: it moves the carried ammunition
/// into the live count at start and back at game over, starts each play in fist mode, runs
/// the stamina bar that limits sprinting, and plays the gameplay and game-over music.
class SoundManger;

class TemporaryReadout : public platform::Behaviour {
  public:
    platform::Ref<platform::ui::Text> readout;         ///< the line of values
    platform::Ref<platform::GameObject> gameOverText;  ///< shown once the play is over
    platform::Ref<platform::ui::Text> weaponName;      ///< the weapon icon's label

    /// Stamina bar value; 100 is full. Sprinting drains 0.2 per frame.
    float stamina = 100.0f;

    void Start() override;
    void Update() override;
    /// Every 5 s: a rested runner gets 10 stamina back.
    void StaminaRecover();

    const platform::OperationTable* operations() const override;

  private:
    void refreshText();

    platform::Ref<SoundManger> soundManager_;
    bool gameOverHandled_ = false;
    // Last values written, so the text is rebuilt only when one changes.
    int shownHealth_ = -1;
    int shownStamina_ = -1;
    int shownAmmo_ = -1;
    int shownCoins_ = -1;
    int shownGun_ = -2;
};

}  // namespace game
