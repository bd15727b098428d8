#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/nav/NavTypes.h"

namespace platform {

/// Marks an object's box or triangle mesh, in the object's own space, as input to the
/// navigation-mesh bake: walkable where it is flat enough (area 1 and up), or blocking
/// (area 0). Read when the mesh is baked, from every active object that carries one.
class NavMeshSourceTag final : public Component {
  public:
    /// Which geometry the tag describes.
    enum class Shape { Box, Mesh };

    /// A unit box at the object's origin, walkable ground.
    NavMeshSourceTag() = default;
    /// A box of `size` around `center`, in the object's space.
    NavMeshSourceTag(const Vector3& center, const Vector3& size, int area = kWalkableArea);
    /// A triangle mesh in the object's space: three indices per triangle.
    NavMeshSourceTag(std::vector<Vector3> vertices, std::vector<int> indices,
                     int area = kWalkableArea);

    Shape shape = Shape::Box;       ///< box or mesh
    Vector3 center{0.0f};           ///< box centre, object space
    Vector3 size{1.0f};             ///< box size, object space
    std::vector<Vector3> vertices;  ///< mesh vertices, object space
    std::vector<int> indices;       ///< mesh triangles, three indices each
    int area = kWalkableArea;       ///< 0 blocks walking; 1 to 16 are walkable areas
};

}  // namespace platform
