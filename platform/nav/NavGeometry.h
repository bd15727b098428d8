#pragma once

// The bake input: world-space triangles, each with the area it asks for.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace platform::nav {

/// World-space triangle soup with a requested area per triangle (0 = blocks walking).
class NavGeometry {
  public:
    /// Adds the 12 triangles of a box of `size` around `center`, in the space `toWorld` maps
    /// from. Logs and skips a box with a negative or non-finite size; `source` names it.
    void addBox(const Matrix4& toWorld, const Vector3& center, const Vector3& size, int area,
                const std::string& source);
    /// Adds an indexed triangle mesh mapped by `toWorld`; triangles are walked on from the side
    /// they run clockwise on. Logs and skips the whole mesh when an index is out of range, the
    /// index count is not a multiple of three or a vertex is not finite, and warns when every
    /// flat triangle faces down.
    void addMesh(const Matrix4& toWorld, const std::vector<Vector3>& vertices,
                 const std::vector<int>& indices, int area, const std::string& source);
    /// Appends everything of `other`.
    void append(const NavGeometry& other);
    /// Forgets every triangle.
    void clear();

    /// Whether there is anything to bake.
    bool empty() const { return areas_.empty(); }
    /// Number of triangles.
    int triangleCount() const { return static_cast<int>(areas_.size()); }
    /// Vertex coordinates, three floats per vertex.
    const std::vector<float>& vertices() const { return vertices_; }
    /// Vertex indices, three per triangle.
    const std::vector<int>& triangles() const { return triangles_; }
    /// Requested area per triangle.
    const std::vector<std::uint8_t>& areas() const { return areas_; }
    /// Bounds of all vertices (meaningless when empty).
    const Vector3& boundsMin() const { return boundsMin_; }
    const Vector3& boundsMax() const { return boundsMax_; }
    /// Content hash of vertices, triangles and areas, in order.
    std::uint64_t hash() const;

  private:
    bool acceptArea(int area, const std::string& source) const;
    float upwardness(int a, int b, int c) const;  // y of the unit normal, clockwise side up
    int addVertex(const Vector3& v);

    std::vector<float> vertices_;
    std::vector<int> triangles_;
    std::vector<std::uint8_t> areas_;
    Vector3 boundsMin_{0.0f};
    Vector3 boundsMax_{0.0f};
};

}  // namespace platform::nav
