#pragma once

#include "platform/core/Transform.h"
#include "platform/kits/vehicle/VehicleController.h"

namespace platform {

class RaycastVehicle;

/// A motorbike's driving controller: the shared drive, and balance. While its controller runs
/// the bike's body is held upright (it would topple on two wheels in a line) and its
/// `leanPivot` (the frame and rider) leans into turns; standing with nobody on it, it rests
/// tilted on its stand. With the controller disabled nothing holds it and it falls over.
class BikeController : public VehicleController {
  public:
    /// The part that leans into turns (frame, seat, rider), turning about its origin, which
    /// sits on the ground under the bike; the wheel models lean with it.
    Ref<Transform> leanPivot;
    float maxLean = 32.0f;            ///< lean at full lock and speed, degrees
    float leanSpeed = 9.0f;           ///< speed from which the full lean is reached, m/s
    float leanRate = 90.0f;           ///< how fast the lean follows, degrees/s
    float standLean = 10.0f;          ///< tilt on the stand, parked, degrees (to the left)
    float balanceStiffness = 320.0f;  ///< how hard the body is turned upright, 1/s²
    float balanceDamping = 36.0f;     ///< how hard rolling is damped, 1/s
    float wheelieDrive = 0.3f;        ///< share of the drive kept while the front wheel is lifted
    float antiSquat = 0.8f;           ///< share of the drive's nose-up pull the frame takes away

    /// The body's roll in degrees: 0 upright, positive leaning left, negative right.
    float roll() const;
    /// The current lean of `leanPivot`, degrees (positive left).
    float lean() const { return lean_; }

    void LateUpdate() override;

  protected:
    void afterStep(float dt, bool driven) override;
    void tookOver() override;

  private:
    static bool frontLifted(const RaycastVehicle& wheels);

    float lean_ = 0.0f;
};

}  // namespace platform
