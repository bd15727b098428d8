/*
 * Fills a tag for one shape, box or mesh; the other shape's fields keep their defaults, so readers
 * must check `shape` first.
 */
#include "platform/nav/NavMeshSourceTag.h"

#include <utility>

namespace platform {

NavMeshSourceTag::NavMeshSourceTag(const Vector3& center, const Vector3& size, int area)
    : shape(Shape::Box), center(center), size(size), area(area) {}

NavMeshSourceTag::NavMeshSourceTag(std::vector<Vector3> vertices, std::vector<int> indices,
                                   int area)
    : shape(Shape::Mesh), vertices(std::move(vertices)), indices(std::move(indices)), area(area) {}

}  // namespace platform
