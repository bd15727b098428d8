#pragma once

#include "platform/math/Math.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

/// Where and what a projectile struck, as its damage parts receive it. Pointers are valid for
/// the call only.
struct ProjectileHit {
    Collider* collider = nullptr;      ///< the collider struck
    Rigidbody* rigidbody = nullptr;    ///< its rigid body, or nullptr for scenery
    GameObject* gameObject = nullptr;  ///< the rigid body's object, else the collider's
    Vector3 point{0.0f};               ///< world point of impact
    Vector3 normal{0.0f};              ///< surface normal there
    Vector3 direction{0.0f};           ///< unit direction the projectile travelled
};

}  // namespace platform
