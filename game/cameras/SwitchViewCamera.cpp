#include "game/cameras/SwitchViewCamera.h"

#include "game/cameras/LineOfSight.h"
#include "game/cameras/VehicleCamera.h"
#include "game/state/GlobalConstant.h"
#include "platform/core/World.h"

namespace game {

using platform::Vector3;

namespace {

// How far in front of a body a switch view is kept when the view lies beyond it.
constexpr float kClearance = 0.15f;

}  // namespace

void SwitchViewCamera::LateUpdate() {
    const VehicleCamera* camera = chase.get();
    if (!camera || !camera->isActiveAndEnabled() || GlobalConstant::isGameOver) {
        return;
    }
    const int chosen = camera->Switch;
    if (chosen < 1 || chosen > static_cast<int>(camera->cameraSwitchView.size())) {
        return;
    }
    const platform::Transform* view =
        camera->cameraSwitchView[static_cast<std::size_t>(chosen - 1)].get();
    if (!view) {
        return;
    }
    // A far or high view behind a building or under a bridge is brought in front of it, as
    // the chase framing is: seen from the chase camera's pivot over the vehicle.
    Vector3 at = view->position();
    if (const platform::Transform* vehicle = camera->target.get()) {
        const Vector3 pivot = vehicle->position() + Vector3(0.0f, camera->height, 0.0f);
        at = clearPoint(world(), pivot, at, camera->lineOfSightMask, kClearance);
    }
    transform().SetPositionAndRotation(at, view->rotation());
}

}  // namespace game
