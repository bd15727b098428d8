/*
 * Moves the camera part of the way toward a spot behind the vehicle on each late update, then aims
 * it at the vehicle. The camera's own transform holds the damping state: yaw and height are read
 * back from it, blended and written again. Game over or an absent target leaves the pose
 * untouched.
 */
#include "game/cameras/VehicleCamera.h"

#include "game/cameras/LineOfSight.h"
#include "game/state/GlobalConstant.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace game {

void VehicleCamera::LateUpdate() {
    if (GlobalConstant::isGameOver) {
        return;
    }
    if (!target) {
        // Enabled without a vehicle: hold the pose, and say so once until a target comes.
        if (!warnedNoTarget_) {
            platform::Log::Warning("VehicleCamera: enabled without a target; holding its pose");
            warnedNoTarget_ = true;
        }
        return;
    }
    warnedNoTarget_ = false;

    platform::Transform& self = transform();
    const platform::Vector3 vehicle = target->position();
    const float wantedYaw = target->eulerAngles().y;
    const float wantedHeight = vehicle.y + height;
    const float dt = time().deltaTime;

    // The blend covers rotationDamping * dt of the remaining angle: a damping of 3 and a 0.02 s
    // frame close 6% of it, and a damping of 0 leaves the yaw as it is.
    const float yaw = platform::LerpAngle(self.eulerAngles().y, wantedYaw, rotationDamping * dt);
    const float newHeight = platform::Lerp(self.position().y, wantedHeight, heightDamping * dt);

    const platform::Vector3 back = platform::Euler(0.0f, yaw, 0.0f) * platform::vec3::back;
    const platform::Vector3 pivot = vehicle + platform::Vector3(0.0f, height, 0.0f);
    platform::Vector3 position = pivot + back * AdjustLineOfSight(pivot, back);
    // back is level, so scenery shortens only the horizontal distance; the damped height then
    // replaces the pivot's.
    position.y = newHeight;
    self.setPosition(position);
    self.LookAt(vehicle);
}

float VehicleCamera::AdjustLineOfSight(const platform::Vector3& origin,
                                       const platform::Vector3& direction) {
    return freeDistance(world(), origin, direction, distance, lineOfSightMask, warnedNoPhysics_);
}

void VehicleCamera::NextSwitchView() {
    Switch = Switch + 1;
    // With two views the values run 0, 1, 2, 0, so Switch can equal the size and is not a direct
    // index into the list.
    if (Switch > static_cast<int>(cameraSwitchView.size())) {
        Switch = 0;
    }
}

const platform::OperationTable* VehicleCamera::operations() const {
    static const platform::OperationTable table{
        {"NextSwitchView", &VehicleCamera::NextSwitchView},
    };
    return &table;
}

}  // namespace game
