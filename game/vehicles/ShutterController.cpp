/*
 * Swings a shutter by its local z angle. Trigger contact with a vehicle adds to the angle at the
 * physics rate, and after a collider leaves, Update shrinks it every frame.
 */
#include "game/vehicles/ShutterController.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

namespace game {

void ShutterController::Start() {
    isClose = false;
    if (!shutter) {
        platform::Log::Error("ShutterController " + name() + " has no shutter to move");
    }
}

void ShutterController::setAngle(float z) {
    const platform::Vector3 angles = shutter->localEulerAngles();
    shutter->setLocalEulerAngles({angles.x, angles.y, z});
}

void ShutterController::OnTriggerStay(platform::Collider& other) {
    if (!shutter || !other.gameObject().CompareTag("Vehicle")) {
        return;
    }
    const float k = std::min(speed * time().fixedDeltaTime, 1.0f);
    const float z = shutter->localEulerAngles().z;
    // The step is constant: at speed 1 and a 0.02 s physics step it adds 1.8 degrees, until the
    // angle has passed 90.
    if (z <= 90.0f) {
        setAngle(z + 90.0f * k);
    }
}

void ShutterController::OnTriggerExit(platform::Collider& /*other*/) {
    isClose = true;
}

void ShutterController::Update() {
    if (!isClose || !shutter) {
        return;
    }
    const float k = std::min(speed * time().deltaTime, 1.0f);
    const float z = shutter->localEulerAngles().z;
    // Removes a share of what remains, so closing slows near 0; k is capped at 1 to prevent
    // overshoot.
    setAngle(z - z * k);
}

}  // namespace game
