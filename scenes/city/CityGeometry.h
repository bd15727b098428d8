#pragma once

#include <array>
#include <map>
#include <memory>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/math/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {
class MeshRenderer;
}

namespace scenes {

/// The surface looks of the city's static geometry. Each is one material; colours go into
/// the vertices, so everything of one look in an area is a single draw.
enum class Look {
    Ground,       ///< roads, pavements, markings: lit, casting no shadow
    Solid,        ///< roofs, trees, furniture: lit, casting shadows
    Residential,  ///< walls with punched windows (textured, tiled per storey)
    Office,       ///< walls with glass bands (textured, tiled per storey)
};
inline constexpr int kLookCount = 4;

/// Collects the city's static geometry into one mesh per area cell and look, then turns
/// each into a static renderer. Positions are in the city root's space.
class CityGeometry {
  public:
    /// Cells of `cellSize` metres on the ground plane.
    explicit CityGeometry(float cellSize) : cellSize_(cellSize) {}

    /// An axis-aligned box of `size` around `center`.
    void box(Look look, const platform::Vector3& center, const platform::Vector3& size,
             const platform::Color& color);
    /// `part` carried through `transform` (its cell is where its origin lands).
    void part(Look look, const platform::Mesh& part, const platform::Matrix4& transform,
              const platform::Color& color);
    /// A rectangle facing `normal`, from corner `a` along `across` and `up` (full lengths),
    /// its texture repeated `tiles` times along each.
    void quad(Look look, const platform::Vector3& a, const platform::Vector3& across,
              const platform::Vector3& up, const platform::Vector3& normal,
              const platform::Vector2& tiles, const platform::Color& color);
    /// A flat rectangle lying at height `y` over x in [x0, x1], z in [z0, z1], facing up.
    void flat(Look look, float x0, float z0, float x1, float z1, float y,
              const platform::Color& color);

    /// Creates one child of `parent` per non-empty mesh, with a static renderer of the
    /// look's material from `materials`; returns the first of them (null when none).
    platform::MeshRenderer* emit(
        platform::GameObject& parent,
        const std::array<std::shared_ptr<platform::Material>, kLookCount>& materials);

    /// Number of triangles collected so far.
    std::size_t triangleCount() const;

  private:
    platform::Mesh& meshAt(Look look, const platform::Vector3& where);

    float cellSize_;
    std::map<std::pair<std::pair<int, int>, int>, platform::Mesh> meshes_;
};

}  // namespace scenes
