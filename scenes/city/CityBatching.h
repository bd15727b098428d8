#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace platform {
class MeshRenderer;
}

namespace scenes {

/// Merges the city's static geometry when the city was placed after its scene had loaded
/// (the gameplay set-up places it at start), when the renderer's own merge after the load
/// came too early to see it. A city built with its scene is merged already and left alone.
class CityBatching : public platform::Behaviour {
  public:
    platform::Ref<platform::MeshRenderer> probe;  ///< one of the city's static renderers

    void Start() override;
};

}  // namespace scenes
