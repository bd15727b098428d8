#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

namespace game {

/// The weapon icon's label: names the weapon in hand ("FISTS" in fist mode).
class WeaponLabel : public platform::Behaviour {
  public:
    platform::Ref<platform::ui::Text> weaponName;  ///< the label (scene)

    /// What the label says for gun index `gun`, -1 for the fists.
    static std::string labelFor(int gun);

    void Update() override;

  private:
    int shownGun_ = -2;
};

}  // namespace game
