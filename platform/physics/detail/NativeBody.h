#pragma once

// Bullet's side of a rigid body, for kits that add Bullet actions of their own (the vehicle
// kit's raycast vehicle). Only .cpp files include this header, as they include Bullet.

#include <btBulletDynamicsCommon.h>

#include "platform/math/Math.h"

namespace platform {
class Rigidbody;
}  // namespace platform

namespace platform::physics {

/// The Bullet body of `rigidbody` while it is registered with a physics world (enabled and
/// built at least once), else nullptr. It changes when the body leaves and joins again
/// (disabled and enabled); a rebuild of its shape or settings keeps it.
btRigidBody* nativeBody(const Rigidbody& rigidbody);
/// Where the Bullet body's origin (the centre of mass) sits in the object's unscaled frame.
Vector3 nativeCentreOfMass(const Rigidbody& rigidbody);
/// The Bullet world that simulates `rigidbody`, or nullptr while it is not registered.
btDiscreteDynamicsWorld* nativeWorld(const Rigidbody& rigidbody);

}  // namespace platform::physics
