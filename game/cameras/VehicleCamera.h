#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"
#include "platform/physics/Layers.h"

namespace game {

/// The chase camera while the player drives: trails the vehicle at `distance` and `height`,
/// turns toward its heading and follows its height with damping, pulls in in front of
/// scenery and always looks at the vehicle. Enabled in place of the follow camera.
class VehicleCamera : public platform::Behaviour {
  public:
    platform::Ref<platform::Transform> target;  ///< followed vehicle's root
    float smooth = 0.3f;                        ///< carried setting
    float distance = 5.0f;                      ///< trailing distance and line-of-sight length
    float height = 1.0f;                        ///< pivot and wanted height above the vehicle
    float Angle = 20.0f;                        ///< carried setting from the vehicle
    platform::LayerMask lineOfSightMask;        ///< layers whose colliders block the view
    std::vector<platform::Ref<platform::Transform>> cameraSwitchView;  ///< the vehicle's views
    int Switch = 0;                ///< chosen switch view, 0 to cameraSwitchView.size() inclusive
    float rotationDamping = 0.0f;  ///< per second: how fast the yaw follows the vehicle's
    float heightDamping = 0.0f;    ///< per second: how fast the height follows the wanted one

    /// Damped yaw and height, placement behind the pivot, look at the vehicle.
    void LateUpdate() override;

    /// Free distance from `origin` along `direction`, at most `distance`.
    float AdjustLineOfSight(const platform::Vector3& origin, const platform::Vector3& direction);
    /// Advances `Switch`, wrapping to 0 after the last view (the camera-switch button).
    void NextSwitchView();

    const platform::OperationTable* operations() const override;

  private:
    bool warnedNoTarget_ = false;   // the missing target was logged
    bool warnedNoPhysics_ = false;  // the missing physics service was logged
};

}  // namespace game
