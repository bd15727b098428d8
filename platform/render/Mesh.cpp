/*
 * Keeps a mesh's derived state in step with its public arrays and checks that those arrays agree.
 * The arrays are edited directly, so bounds and version stay as they were until markChanged runs.
 * isValid only reads the arrays, so it may be called before or after that, and it stops at the
 * first problem found.
 */
#include "platform/render/Mesh.h"

#include <cmath>

namespace platform {

// Bounds restart from the default value so that removed vertices no longer widen them.
void Mesh::markChanged() {
    bounds_ = Bounds{};
    for (const Vector3& v : vertices) {
        bounds_.Encapsulate(v);
    }
    ++version_;
}

bool Mesh::isValid(std::string* why) const {
    auto fail = [&](const std::string& reason) {
        if (why) {
            *why = "mesh \"" + name + "\": " + reason;
        }
        return false;
    };
    const std::size_t n = vertices.size();
    if (!normals.empty() && normals.size() != n) {
        return fail("has " + std::to_string(normals.size()) + " normals for " + std::to_string(n) +
                    " vertices");
    }
    if (!uv.empty() && uv.size() != n) {
        return fail("has " + std::to_string(uv.size()) + " texture coordinates for " +
                    std::to_string(n) + " vertices");
    }
    if (!colors.empty() && colors.size() != n) {
        return fail("has " + std::to_string(colors.size()) + " colours for " + std::to_string(n) +
                    " vertices");
    }
    if (!skin.empty() && skin.size() != n) {
        return fail("has " + std::to_string(skin.size()) + " bone weights for " +
                    std::to_string(n) + " vertices");
    }
    for (std::size_t i = 0; i < skin.size(); ++i) {
        float sum = 0.0f;
        for (float w : skin[i].weights) {
            // Written as a negated range test so that NaN, for which both comparisons are false,
            // is rejected too.
            if (!(w >= 0.0f && w <= 1.0f)) {
                return fail("vertex " + std::to_string(i) + " has a bone weight outside 0 to 1");
            }
            sum += w;
        }
        // Allows for rounding: three weights of 0.333 sum to 0.999 and pass, while 0.5 and 0.4 sum
        // to 0.9 and fail.
        if (std::abs(sum - 1.0f) > 0.01f) {
            return fail("vertex " + std::to_string(i) + " has bone weights summing to " +
                        std::to_string(sum) + ", not 1");
        }
    }
    if (triangles.size() % 3 != 0) {
        return fail("has " + std::to_string(triangles.size()) +
                    " triangle indices, not a multiple of 3");
    }
    for (std::uint32_t index : triangles) {
        if (index >= n) {
            return fail("refers to vertex " + std::to_string(index) + " of " + std::to_string(n));
        }
    }
    return true;
}

}  // namespace platform
