#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace scenes {

/// Loads the scene `target` after `delay` seconds of game time (the start-up scene's timed
/// switch until the front end brings its own).
class SceneSwitch : public platform::Behaviour {
  public:
    std::string target;  ///< scene name to load
    float delay = 2.0f;  ///< seconds before loading

    void Start() override { Invoke("Switch", delay); }
    /// Loads the target scene.
    void Switch();
    const platform::OperationTable* operations() const override;
};

}  // namespace scenes
