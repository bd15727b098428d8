/*
 * Enters a flat collider into the physics world's 2D queries on enable and takes it out on disable
 * or destruction, whichever finds registeredIn_ still set.
 */
#include "platform/physics/Collider2D.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/Service.h"

namespace platform {

Collider2D::~Collider2D() {
    if (registeredIn_) {
        registeredIn_->remove2D(*this);
    }
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* physics = physics::serviceFor(*this, "Collider2D")) {
        physics->add2D(*this);
    }
}

void Collider2D::OnDisable() {
    if (registeredIn_) {
        registeredIn_->remove2D(*this);
    }
}

}  // namespace platform
