/*
 * Releases a prop from its fixed pose on the first vehicle hit; later hits set the same values
 * again.
 */
#include "game/vehicles/PropsFallControl.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void PropsFallControl::OnCollisionEnter(const platform::Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Vehicle")) {
        return;
    }
    auto* body = GetComponent<platform::Rigidbody>();
    if (!body) {
        platform::Log::Error("PropsFallControl " + name() + " has no rigid body to let fall");
        return;
    }
    // A kinematic body ignores forces and gravity, so turning gravity on alone would not make it
    // fall.
    body->setIsKinematic(false);
    body->setUseGravity(true);
}

}  // namespace game
