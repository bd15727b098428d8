#include "platform/render/Frustum.h"

namespace platform {

Frustum::Frustum(const Matrix4& m) {
    // Each plane is the sum or difference of the w row and one other row of the matrix:
    // a point is inside when −w ≤ x, y, z ≤ w in clip space.
    const glm::mat4 t = glm::transpose(m);
    planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (Vector4& p : planes_) {
        const float length = glm::length(Vector3(p));
        if (length > 0.0f) {
            p /= length;
        }
    }
}

bool Frustum::intersects(const Bounds& box) const {
    if (box.empty()) {
        return false;
    }
    for (const Vector4& p : planes_) {
        // The corner farthest along the plane's inward normal.
        const Vector3 corner{p.x >= 0.0f ? box.max.x : box.min.x,
                             p.y >= 0.0f ? box.max.y : box.min.y,
                             p.z >= 0.0f ? box.max.z : box.min.z};
        if (glm::dot(Vector3(p), corner) + p.w < 0.0f) {
            return false;
        }
    }
    return true;
}

bool Frustum::intersects(const Vector3& center, float radius) const {
    for (const Vector4& p : planes_) {
        if (glm::dot(Vector3(p), center) + p.w < -radius) {
            return false;
        }
    }
    return true;
}

}  // namespace platform
