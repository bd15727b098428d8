/*
 * Transforms small opaque meshes on the CPU and appends them to one shared mesh per look. A pass
 * runs begin, then add for each part, then finish; entries in looks_ outlive the pass, and used
 * marks those that took a part since begin.
 */
#include "platform/render/DynamicBatch.h"

namespace platform {

void DynamicBatcher::begin() {
    for (auto& [key, merged] : looks_) {
        Mesh& mesh = *merged.mesh;
        mesh.vertices.clear();
        mesh.normals.clear();
        mesh.uv.clear();
        mesh.colors.clear();
        mesh.triangles.clear();
        merged.used = false;
    }
}

bool DynamicBatcher::add(const Mesh& part, const Material& material, const Matrix4& model) {
    // Skinned meshes are bent on the GPU by their own bones, so they cannot be carried here.
    if (part.vertices.size() > kMaxVertices || material.transparent() || part.triangles.empty() ||
        !part.skin.empty()) {
        return false;
    }
    const LookKey key{material.mainTexture.get(), material.emissive.r, material.emissive.g,
                      material.emissive.b, material.unlit};
    Merged& merged = looks_[key];
    // The first part of a pass fills in the shared material. Its colour is left out because, with
    // surface data, each part's colour is multiplied into its vertices.
    if (!merged.used) {
        merged.used = true;
        merged.material->name = "Moving meshes";
        merged.material->mainTexture = material.mainTexture;
        merged.material->emissive = material.emissive;
        merged.material->unlit = material.unlit;
    }
    Mesh& mesh = *merged.mesh;
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const Vector3& v : part.vertices) {
        mesh.vertices.push_back(Vector3(model * Vector4(v, 1.0f)));
    }
    const glm::mat3 linear(model);
    if (withSurface_) {
        // The inverse transpose keeps normals perpendicular to their surfaces under uneven
        // scaling.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        const Color tint = material.color;
        for (std::size_t i = 0; i < part.vertices.size(); ++i) {
            mesh.normals.push_back(
                Normalized(normalMatrix * (part.normals.empty() ? vec3::up : part.normals[i])));
            // Missing attributes get defaults so that each surface array stays as long as
            // vertices.
            mesh.uv.push_back(part.uv.empty() ? Vector2(0.0f) : part.uv[i]);
            mesh.colors.push_back((part.colors.empty() ? colors::white : part.colors[i]) * tint);
        }
    }
    // A mirroring transform reverses the winding; swap two corners to keep fronts in front.
    const bool mirrored = glm::determinant(linear) < 0.0f;
    for (std::size_t t = 0; t + 2 < part.triangles.size(); t += 3) {
        // Part indices count from the part's own first vertex: with 24 vertices already merged,
        // index 2 becomes 26.
        const std::uint32_t a = base + part.triangles[t];
        const std::uint32_t b = base + part.triangles[t + 1];
        const std::uint32_t c = base + part.triangles[t + 2];
        if (mirrored) {
            mesh.triangles.insert(mesh.triangles.end(), {a, c, b});
        } else {
            mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
        }
    }
    return true;
}

void DynamicBatcher::finish(std::vector<DrawItem>& out) {
    for (auto& [key, merged] : looks_) {
        if (merged.used) {
            merged.mesh->markChanged();
            // The vertices are already in world space, hence the identity matrix. The pointers
            // stay owned by looks_, and the next begin empties the mesh behind them.
            out.push_back({merged.mesh.get(), Matrix4(1.0f), merged.material.get()});
        }
    }
}

}  // namespace platform
