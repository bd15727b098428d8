/*
 * Owns a triangle mesh and checks it before storing, so that shape() exposes only whole triangles
 * with in-range indices and finite vertices.
 */
#include "platform/physics/MeshCollider.h"

#include <cmath>

#include "platform/core/Log.h"

namespace platform {

MeshCollider::MeshCollider(std::vector<Vector3> vertices, std::vector<int> indices) {
    setMesh(std::move(vertices), std::move(indices));
}

void MeshCollider::setMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    std::string problem;
    // Seven indices are refused, since 7 % 3 is 1; none at all pass as an empty mesh.
    if (indices.size() % 3 != 0) {
        problem = std::to_string(indices.size()) + " indices are not whole triangles";
    }
    for (int index : indices) {
        // Testing problem.empty() keeps the first problem found as the one reported.
        if (problem.empty() && (index < 0 || static_cast<std::size_t>(index) >= vertices.size())) {
            problem = "index " + std::to_string(index) + " is outside the " +
                      std::to_string(vertices.size()) + " vertices";
        }
    }
    for (const Vector3& v : vertices) {
        if (problem.empty() && !(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z))) {
            problem = "a vertex is not finite";
        }
    }
    if (!problem.empty()) {
        Log::Error("MeshCollider mesh refused (" + problem + "); the collider is left empty");
        vertices.clear();
        indices.clear();
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shapeChanged();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    // These point into the collider, not to copies: they are valid only while it lives, and
    // setMesh changes what they show.
    s.vertices = &vertices_;
    s.indices = &indices_;
    return s;
}

}  // namespace platform
