#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Math.h"

namespace platform {

class World;

/// A kick of the camera when a gun fires. Sits on the camera object, after whatever places
/// the camera (so its late update runs later): each frame it takes back the offset it added
/// the frame before, then adds the new one from a damped spring that `Shake` sets moving.
/// The camera's own controller therefore never sees the shake in the pose it works from.
class CameraShake : public Behaviour {
  public:
    float Strength = 0.002f;   ///< metres of offset speed per unit of shake force
    float Stiffness = 300.0f;  ///< spring pull back to rest, 1/s²
    float Damping = 25.0f;     ///< spring damping, 1/s
    float MaxOffset = 0.25f;   ///< metres: the offset never goes further

    /// Nudges the camera by `force` (world space; a launcher's `ShakeForce`).
    void Shake(const Vector3& force);
    /// The offset applied now.
    const Vector3& offset() const { return offset_; }
    /// The world's camera shake that was enabled last and still is, or nullptr; a look-up
    /// that costs no search, so launchers may ask on every shot.
    static CameraShake* current(World& world);

    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    void removeOffset();

    Vector3 offset_{0.0f};
    Vector3 speed_{0.0f};
    bool applied_ = false;
};

}  // namespace platform
