#pragma once

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/math/Math.h"
#include "platform/render/Mesh.h"
#include "scenes/vehicles/VehicleParts.h"

namespace scenes {

/// The explosion of a vehicle: a fireball with its sound, gone once it has played out.
platform::Prefab explosionPrefab(float scale = 1.0f);

/// Adds the smoke and fire effects (inactive) at `engine`, local to `root`, and the
/// explosion template of `scale` to `damage`.
void addDamageEffects(platform::GameObject& root, const platform::Vector3& engine, float scale,
                      DamageParts& damage);

/// Adds the burnt-out wreck of `mesh` under `root`, inactive, with a box collider of `size`
/// around `centre` so that it still stands in the way once it is left in the street.
void addWreck(platform::GameObject& root, std::shared_ptr<platform::Mesh> mesh,
              const platform::Vector3& size, const platform::Vector3& centre, DamageParts& damage);

/// The wreck's colour for a part of `shade` (0 black to 1 the palest ash).
platform::Color burnt(float shade);

}  // namespace scenes
