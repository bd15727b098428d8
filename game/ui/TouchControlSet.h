#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/kits/TouchController.h"

namespace game {

/// A control set of the on-screen controller, as one object to switch: while its object is
/// off, its zones are hidden; switched on again, each zone gets back the hide flag it had
/// (the player's own code shows and hides some of them as the modes change).
class TouchControlSet : public platform::Behaviour {
  public:
    platform::Ref<platform::TouchController> controller;  ///< the on-screen controller (scene)
    std::vector<int> zones;                               ///< the zones of this set (scene)
    /// The zones are built hidden and shown on the set's first switching on.
    bool startsHidden = false;

    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<bool> hiddenBefore_;
};

}  // namespace game
