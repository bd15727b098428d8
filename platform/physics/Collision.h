#pragma once

#include <vector>

#include "platform/math/Math.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One point where two colliders touch, as seen by the receiving side.
struct ContactPoint {
    Vector3 point{0.0f};               ///< world position of the contact
    Vector3 normal{0.0f};              ///< unit normal pointing from the other collider to this one
    float separation = 0.0f;           ///< distance between the surfaces (negative: overlap)
    Collider* thisCollider = nullptr;  ///< the receiving side's collider
    Collider* otherCollider = nullptr;  ///< the collider touched
};

/// A collision as a contact callback receives it: everything is about the OTHER side.
/// Pointers are valid during the callback (objects are destroyed only at the end of a frame);
/// keep a Ref to hold one longer.
struct Collision {
    /// Velocity of the other body relative to this one, from the start of the physics step
    /// (so an impact reads the approach speed, not the speed after the bounce).
    Vector3 relativeVelocity{0.0f};
    Collider* collider = nullptr;        ///< the other collider
    Rigidbody* rigidbody = nullptr;      ///< the other collider's rigid body, or nullptr
    GameObject* gameObject = nullptr;    ///< the other rigid body's object, else its collider's
    Transform* transform = nullptr;      ///< transform of `gameObject`
    std::vector<ContactPoint> contacts;  ///< the touching points of this pair
    Vector3 impulse{
        0.0f};  ///< total impulse the step applied to this side (N·s), along the normals

    /// Number of contact points.
    int contactCount() const { return static_cast<int>(contacts.size()); }
    /// Contact point `index`; the caller keeps the index in range.
    const ContactPoint& GetContact(int index) const {
        return contacts.at(static_cast<std::size_t>(index));
    }
};

}  // namespace platform
