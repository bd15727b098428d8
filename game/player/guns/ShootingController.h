#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/core/Transform.h"

namespace game {

/// A plain keyboard shooter: key F sends a copy of `bullet` from `bulletSpawn` (the main
/// camera) along its forward direction at `speed`, gone after 2 seconds.
class ShootingController : public platform::Behaviour {
  public:
    platform::Prefab bullet;                         ///< bullet template (scene)
    platform::Ref<platform::Transform> bulletSpawn;  ///< the main camera's transform, at start
    float speed = 10.0f;                             ///< m/s

    /// Seconds a bullet lives.
    static constexpr float kBulletLifeTime = 2.0f;

    void Start() override;
    void Update() override;
};

}  // namespace game
