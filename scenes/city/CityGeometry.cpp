/*
 * Batches many small shapes into a few large meshes, keyed by ground cell and look, and then hands
 * them to the renderer as static objects. The shape calls append vertices and indices to the mesh
 * that meshAt picks; box goes through part, and flat goes through quad. Once everything is added,
 * emit moves the meshes out and leaves the collector empty, so triangleCount has to be read before
 * it.
 */
#include "scenes/city/CityGeometry.h"

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace scenes {

using platform::Vector2;
using platform::Vector3;

// Rounds down rather than toward zero: with 100 m cells, x = -30 falls in cell -1, whereas
// truncation would merge it with cell 0. Looking up a new key creates its empty mesh.
platform::Mesh& CityGeometry::meshAt(Look look, const Vector3& where) {
    const int cx = static_cast<int>(std::floor(where.x / cellSize_));
    const int cz = static_cast<int>(std::floor(where.z / cellSize_));
    return meshes_[{{cx, cz}, static_cast<int>(look)}];
}

void CityGeometry::box(Look look, const Vector3& center, const Vector3& size,
                       const platform::Color& color) {
    static const platform::Mesh unit = platform::primitives::box();
    part(
        look, unit,
        glm::translate(platform::Matrix4(1.0f), center) * glm::scale(platform::Matrix4(1.0f), size),
        color);
}

// The whole part goes into one cell, chosen by the translation column, even where it reaches over
// the border.
void CityGeometry::part(Look look, const platform::Mesh& part, const platform::Matrix4& transform,
                        const platform::Color& color) {
    platform::Mesh& m = meshAt(look, Vector3(transform[3]));
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    // The inverse transpose keeps normals perpendicular to their faces under uneven scaling, as
    // box applies. The transform must be invertible, so no axis may be scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (std::size_t i = 0; i < part.vertices.size(); ++i) {
        m.vertices.push_back(Vector3(transform * platform::Vector4(part.vertices[i], 1.0f)));
        m.normals.push_back(platform::Normalized(
            normalMatrix * (part.normals.empty() ? platform::vec3::up : part.normals[i])));
        m.uv.push_back(part.uv.empty() ? Vector2(0.0f) : part.uv[i]);
        m.colors.push_back((part.colors.empty() ? platform::colors::white : part.colors[i]) *
                           color);
    }
    for (std::uint32_t index : part.triangles) {
        // Indices are shifted past what the mesh already holds: with 24 vertices present, the
        // part's index 0 becomes 24.
        m.triangles.push_back(base + index);
    }
}

void CityGeometry::quad(Look look, const Vector3& a, const Vector3& across, const Vector3& up,
                        const Vector3& normal, const Vector2& tiles, const platform::Color& color) {
    platform::Mesh& m = meshAt(look, a + (across + up) * 0.5f);
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const Vector3 corners[] = {a, a + up, a + up + across, a + across};
    const Vector2 uvs[] = {{0.0f, 0.0f}, {0.0f, tiles.y}, {tiles.x, tiles.y}, {tiles.x, 0.0f}};
    for (int i = 0; i < 4; ++i) {
        m.vertices.push_back(corners[i]);
        m.normals.push_back(normal);
        m.uv.push_back(uvs[i]);
        m.colors.push_back(color);
    }
    // Front faces wind clockwise, which makes cross(b − a, c − a) point out of them.
    const bool facing =
        glm::dot(glm::cross(corners[1] - corners[0], corners[2] - corners[0]), normal) > 0.0f;
    // The winding is derived from the requested normal, so callers may give the two edges in
    // either order. For flat, across is +x and up is +z; the cross product points to +y, so the
    // first order is used.
    if (facing) {
        m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    } else {
        m.triangles.insert(m.triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
}

// Swapped x or z bounds still give a face that points up, because quad corrects the winding.
void CityGeometry::flat(Look look, float x0, float z0, float x1, float z1, float y,
                        const platform::Color& color) {
    quad(look, {x0, y, z0}, {x1 - x0, 0.0f, 0.0f}, {0.0f, 0.0f, z1 - z0}, platform::vec3::up,
         {1.0f, 1.0f}, color);
}

platform::MeshRenderer* CityGeometry::emit(
    platform::GameObject& parent,
    const std::array<std::shared_ptr<platform::Material>, kLookCount>& materials) {
    platform::World& world = parent.world();
    platform::MeshRenderer* first = nullptr;
    for (auto& [key, mesh] : meshes_) {
        if (mesh.triangles.empty()) {
            continue;
        }
        const auto look = static_cast<std::size_t>(key.second);
        // The name is set before the mesh is moved away below, and it also names the object. Its
        // two numbers are the cell's x and z.
        mesh.name = "City " + materials[look]->name + " " + std::to_string(key.first.first) + "," +
                    std::to_string(key.first.second);
        platform::GameObject& piece = world.CreateGameObject(mesh.name, &parent.transform());
        auto& renderer = piece.AddComponent<platform::MeshRenderer>();
        renderer.mesh = platform::shareMesh(std::move(mesh));
        renderer.material = materials[look];
        renderer.isStatic = true;
        renderer.castShadows = key.second != static_cast<int>(Look::Ground);
        // Map order decides which is first: lowest cell x, then cell z, then look.
        if (!first) {
            first = &renderer;
        }
    }
    // The stored meshes have been moved from, so they are dropped; a second call without new
    // shapes creates nothing and returns null.
    meshes_.clear();
    return first;
}

std::size_t CityGeometry::triangleCount() const {
    std::size_t n = 0;
    for (const auto& [key, mesh] : meshes_) {
        n += mesh.triangles.size() / 3;
    }
    return n;
}

}  // namespace scenes
