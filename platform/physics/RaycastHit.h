#pragma once

#include "platform/math/Math.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal,  ///< as the physics world's `queriesHitTriggers` says (true by default)
    Ignore,     ///< never
    Collide,    ///< always
};

/// What a ray or sphere cast hit. Pointers stay valid until the end of the frame (objects are
/// destroyed only then); keep a Ref to hold one longer.
struct RaycastHit {
    Collider* collider = nullptr;    ///< the collider hit
    Rigidbody* rigidbody = nullptr;  ///< its rigid body, or nullptr for a static collider
    Transform* transform = nullptr;  ///< the rigid body's transform, else the collider's
    Vector3 point{0.0f};             ///< world point of impact on the collider's surface
    Vector3 normal{0.0f};            ///< unit surface normal at the point
    float distance = 0.0f;           ///< distance from the origin along the direction
};

}  // namespace platform
