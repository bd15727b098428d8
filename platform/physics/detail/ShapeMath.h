#pragma once

// Exact geometry of the primitive collider shapes for queries: ray and sphere casts,
// sphere overlaps and bounds. Plain math on GLM; Bullet is not involved.

#include <optional>

#include "platform/math/Math.h"
#include "platform/physics/ColliderShape.h"

namespace platform::physics {

/// A rigid placement: rotate, then translate.
struct Pose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};

    /// A point from this frame to the outer one.
    Vector3 apply(const Vector3& p) const { return position + rotation * p; }
    /// A point from the outer frame into this one.
    Vector3 applyInverse(const Vector3& p) const {
        return glm::conjugate(rotation) * (p - position);
    }
    /// This placement followed by a placement inside it.
    Pose operator*(const Pose& inner) const {
        return {apply(inner.position), glm::normalize(rotation * inner.rotation)};
    }
    /// The placement that undoes this one.
    Pose inverse() const {
        const Quaternion back = glm::conjugate(rotation);
        return {back * -position, back};
    }
};

/// A box, sphere or capsule after scale, centred on its own frame; a capsule lies along
/// `axis`.
struct Primitive {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    Vector3 halfExtents{0.0f};  ///< box
    float radius = 0.0f;        ///< sphere, capsule
    float halfSegment = 0.0f;   ///< capsule: half the length between the two end centres
    int axis = 1;               ///< capsule: 0 x, 1 y, 2 z
};

/// The primitive of a box, sphere or capsule shape under `lossyScale`; `center` receives
/// the shape's centre in the object's unscaled frame.
Primitive scaledPrimitive(const ColliderShape& shape, const Vector3& lossyScale, Vector3& center);

/// Where a ray hits a surface: distance along the ray and the outward unit normal.
struct SurfaceHit {
    float distance = 0.0f;
    Vector3 normal{0.0f};
};

/// The ray from `origin` along the unit `direction`, against the primitive grown by
/// `inflate` (a sphere cast's radius; 0 for a ray). Nothing when it misses, when the hit
/// lies beyond `maxDistance`, or when the origin is inside.
std::optional<SurfaceHit> castPrimitive(const Primitive& primitive, const Vector3& origin,
                                        const Vector3& direction, float maxDistance, float inflate);

/// Whether the sphere touches or overlaps the primitive (both in the primitive's frame).
bool sphereTouchesPrimitive(const Primitive& primitive, const Vector3& center, float radius);

/// Half size of the world box around the primitive turned by `rotation`.
Vector3 primitiveExtents(const Primitive& primitive, const Quaternion& rotation);

/// Ray against a sphere of radius `r` around `center`; nothing when the origin is inside.
std::optional<SurfaceHit> raySphere(const Vector3& origin, const Vector3& direction,
                                    const Vector3& center, float r, float maxDistance);
/// Ray against the capsule around segment a–b; nothing when the origin is inside.
std::optional<SurfaceHit> rayCapsule(const Vector3& origin, const Vector3& direction,
                                     const Vector3& a, const Vector3& b, float r,
                                     float maxDistance);
/// Ray against the box of half size `halfExtents` around the origin of its frame.
std::optional<SurfaceHit> rayBox(const Vector3& origin, const Vector3& direction,
                                 const Vector3& halfExtents, float maxDistance);

/// Closest point to `p` on the segment a–b.
Vector3 closestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b);
/// Closest point to `p` on the triangle abc.
Vector3 closestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b,
                               const Vector3& c);

}  // namespace platform::physics
