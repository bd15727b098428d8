#include "platform/render/Bounds.h"

namespace platform {

Bounds Bounds::transformed(const Matrix4& m) const {
    if (empty()) {
        return {};
    }
    // The centre moves with the matrix; each half-extent spreads over the axes by the
    // absolute values of the matrix's linear part.
    const Vector3 c = Vector3(m * Vector4(center(), 1.0f));
    const Vector3 e = extents();
    Vector3 half{0.0f};
    for (int axis = 0; axis < 3; ++axis) {
        half += glm::abs(Vector3(m[axis])) * e[axis];
    }
    return {c - half, c + half};
}

}  // namespace platform
