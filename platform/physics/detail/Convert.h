/*
 * Copies values component by component, with the pose conversions built from the vector and
 * quaternion ones.
 */
#pragma once

// Conversions between our math types and Bullet's. Private to platform/physics.

#include <btBulletDynamicsCommon.h>

#include "platform/math/Math.h"
#include "platform/physics/detail/ShapeMath.h"

namespace platform::physics {

inline btVector3 toBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}

inline Vector3 toGlm(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}

inline btQuaternion toBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}

inline Quaternion toGlm(const btQuaternion& q) {
    // This constructor takes w first, whereas Bullet's takes it last.
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

inline btTransform toBt(const Pose& pose) {
    return btTransform(toBt(pose.rotation), toBt(pose.position));
}

inline Pose toPose(const btTransform& t) {
    // Bullet stores rotation as a matrix, so the extracted quaternion is normalised to remove
    // rounding error.
    return Pose{toGlm(t.getOrigin()), glm::normalize(toGlm(t.getRotation()))};
}

}  // namespace platform::physics
