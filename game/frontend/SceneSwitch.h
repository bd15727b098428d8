#pragma once

#include "platform/core/Behaviour.h"

namespace game {

/// The start-up scene's timed switch: loads the scene at build index 1 `time` seconds of
/// game time after it starts.
class SceneSwitch : public platform::Behaviour {
  public:
    int time = 2;   ///< seconds before the switch (scene)
    int scene = 1;  ///< set by the scene author; the switch always loads build index 1

    void Start() override;
    /// Loads build index 1.
    void Switch();

    const platform::OperationTable* operations() const override;
};

}  // namespace game
