#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

/// Static triangle-mesh geometry (streets, buildings) in the object's space. Triangle meshes
/// are static only: a mesh collider that belongs to a rigid body is left out of physics with
/// a log line. Rays hit both faces of a triangle.
class MeshCollider final : public Collider {
  public:
    MeshCollider() = default;
    /// A mesh of `vertices` and `indices` (three per triangle).
    MeshCollider(std::vector<Vector3> vertices, std::vector<int> indices);

    /// Replaces the mesh. A mesh whose index count is not a multiple of three or whose
    /// indices leave the vertex list is refused with a log line and leaves the collider empty.
    void setMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

    ColliderShape shape() const override;

  private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
};

}  // namespace platform
