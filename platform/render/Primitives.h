#pragma once

#include <memory>

#include "platform/math/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Mesh.h"

namespace platform {

/// Ready-made low-poly shapes, centred on the origin, with normals and texture coordinates.
namespace primitives {

/// A box of `size` (1 m cube by default).
Mesh box(const Vector3& size = vec3::one);
/// A sphere of `radius` with `segments` around and `rings` from pole to pole.
Mesh sphere(float radius = 0.5f, int segments = 12, int rings = 8);
/// An upright capsule of total `height` (caps included) and `radius`.
Mesh capsule(float radius = 0.5f, float height = 2.0f, int segments = 12);
/// An upright closed cylinder of `height` and `radius`.
Mesh cylinder(float radius = 0.5f, float height = 2.0f, int segments = 12);
/// A flat rectangle facing up, `width` along x and `depth` along z.
Mesh plane(float width = 10.0f, float depth = 10.0f);

}  // namespace primitives

/// Composes a low-poly shape from parts (a character from a capsule and a sphere, a car
/// from boxes and cylinders) into one mesh, so the whole shape is a single draw.
class MeshBuilder {
  public:
    /// Adds `part` scaled, turned and moved (in that order), its vertices tinted `color`.
    MeshBuilder& add(const Mesh& part, const Vector3& position = vec3::zero,
                     const Quaternion& rotation = kIdentity, const Vector3& scale = vec3::one,
                     const Color& color = colors::white);
    /// Adds `part` carried through `transform`, its vertices tinted `color`.
    MeshBuilder& add(const Mesh& part, const Matrix4& transform, const Color& color);
    /// The composed mesh, named `name`, with its bounds computed.
    Mesh build(const std::string& name) const;
    /// The same, shared.
    std::shared_ptr<Mesh> share(const std::string& name) const;

  private:
    Mesh mesh_;
};

/// A mesh moved into shared ownership with its bounds computed, as renderers hold meshes.
std::shared_ptr<Mesh> shareMesh(Mesh mesh);

}  // namespace platform
