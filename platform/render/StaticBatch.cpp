/*
 * Merges static renderers into world-space batches. buildStaticBatches filters the input, groups
 * it by a key of place and look, and appends each group's members to a batch until the vertex
 * limit starts another. Appending bakes the transform and material colour into the vertices and
 * records the member's index range. refresh then copies the ranges of the members now shown into
 * the drawn meshes, so it must run after the last append and again whenever visibility changes.
 */
#include "platform/render/StaticBatch.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {

// A batch grows to at most this many vertices; more members start another batch.
constexpr std::size_t kMaxBatchVertices = 1u << 20;

// Renderers merge when they fall in the same cell and would look alike drawn together.
using BatchKey = std::tuple<float, int, int, int, const Texture*, float, float, float, bool>;

// Cells no smaller than this, so a very short draw distance does not cost a draw per prop.
constexpr float kMinDistanceCell = 20.0f;

// With a cell size of 64, a draw distance of 100 gives 50, 30 gives 15 raised to 20, and 200 gives
// 100 lowered to 64. cellSize must be at least kMinDistanceCell, as std::clamp needs ordered
// bounds.
float cellSizeOf(const MeshRenderer& r, float cellSize) {
    if (r.drawDistance <= 0.0f) {
        return cellSize;
    }
    return std::clamp(r.drawDistance * 0.5f, kMinDistanceCell, cellSize);
}

// The material colour is left out because append multiplies it into the vertices. Height is
// ignored, so things stacked above each other share a cell. Flooring keeps cells even across zero:
// x = -5 in cells of 20 falls in -1, not 0.
BatchKey keyOf(const MeshRenderer& r, float cellSize) {
    const Vector3 c = r.bounds().center();
    const Material& m = *r.material;
    const float cell = cellSizeOf(r, cellSize);
    return {std::max(r.drawDistance, 0.0f),
            static_cast<int>(std::floor(c.x / cell)),
            static_cast<int>(std::floor(c.z / cell)),
            r.gameObject().layer(),
            m.mainTexture.get(),
            m.emissive.r,
            m.emissive.g,
            m.emissive.b,
            m.unlit};
}

std::unique_ptr<StaticBatch> startBatch(const MeshRenderer& first, std::size_t number) {
    auto batch = std::make_unique<StaticBatch>();
    batch->mesh = std::make_shared<Mesh>();
    batch->mesh->name = "Static batch " + std::to_string(number);
    batch->material = std::make_shared<Material>();
    batch->material->name = batch->mesh->name;
    // Copying from the first member is enough, since these values are part of the key that the
    // whole group shares.
    batch->material->emissive = first.material->emissive;
    batch->material->mainTexture = first.material->mainTexture;
    batch->material->unlit = first.material->unlit;
    batch->shadowMesh = std::make_shared<Mesh>();
    batch->shadowMesh->name = batch->mesh->name + " shadow";
    batch->layer = first.gameObject().layer();
    batch->drawDistance = std::max(first.drawDistance, 0.0f);
    return batch;
}

void append(StaticBatch& batch, MeshRenderer& r) {
    const Mesh& part = *r.mesh;
    Mesh& merged = *batch.mesh;
    const Matrix4& m = r.transform().localToWorldMatrix();
    // The inverse transpose keeps normals square to their surface under uneven scale: scaling x by
    // 2 turns (1, 1, 0) into (0.5, 1, 0) before normalising.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    const Color tint = r.material->color;
    // Taken before the vertices are added: with 100 already merged, the part's index 2 becomes
    // 102.
    const auto base = static_cast<std::uint32_t>(merged.vertices.size());
    for (std::size_t i = 0; i < part.vertices.size(); ++i) {
        merged.vertices.push_back(Vector3(m * Vector4(part.vertices[i], 1.0f)));
        // Missing attributes get a default per vertex, so the arrays stay as long as the vertex
        // list.
        merged.normals.push_back(
            Normalized(normalMatrix * (part.normals.empty() ? vec3::up : part.normals[i])));
        merged.uv.push_back(part.uv.empty() ? Vector2(0.0f) : part.uv[i]);
        merged.colors.push_back((part.colors.empty() ? colors::white : part.colors[i]) * tint);
    }
    // A mirroring transform reverses the winding; swap two corners to keep fronts in front.
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
    const auto first = static_cast<std::uint32_t>(batch.allTriangles.size());
    for (std::size_t t = 0; t + 2 < part.triangles.size(); t += 3) {
        const std::uint32_t a = base + part.triangles[t];
        const std::uint32_t b = base + part.triangles[t + 1];
        const std::uint32_t c = base + part.triangles[t + 2];
        if (mirrored) {
            batch.allTriangles.insert(batch.allTriangles.end(), {a, c, b});
        } else {
            batch.allTriangles.insert(batch.allTriangles.end(), {a, b, c});
        }
    }
    // The shadow flag is copied at merge time, and refresh reads this copy rather than the
    // renderer.
    batch.members.push_back({Ref<MeshRenderer>(r), first,
                             static_cast<std::uint32_t>(batch.allTriangles.size()) - first,
                             r.castShadows});
    batch.bounds.Encapsulate(r.bounds());
}

}  // namespace

void StaticBatch::refresh() {
    // Positions are copied when the counts differ, as after the first merge; later calls rewrite
    // just the index lists.
    if (shadowMesh->vertices.size() != mesh->vertices.size()) {
        shadowMesh->vertices = mesh->vertices;
    }
    mesh->triangles.clear();
    shadowMesh->triangles.clear();
    for (const Member& member : members) {
        MeshRenderer* r = member.renderer.get();
        // A destroyed member drops out like a hidden one. Its range stays in allTriangles, so the
        // other members' offsets remain valid.
        if (r && r->isActiveAndEnabled()) {
            const auto from = allTriangles.begin() + static_cast<std::ptrdiff_t>(member.firstIndex);
            const auto to = from + static_cast<std::ptrdiff_t>(member.indexCount);
            mesh->triangles.insert(mesh->triangles.end(), from, to);
            if (member.castsShadows) {
                shadowMesh->triangles.insert(shadowMesh->triangles.end(), from, to);
            }
        }
    }
    mesh->markChanged();
    shadowMesh->markChanged();
    dirty = false;
}

std::vector<std::unique_ptr<StaticBatch>> buildStaticBatches(
    const std::vector<MeshRenderer*>& renderers, float cellSize) {
    std::map<BatchKey, std::vector<MeshRenderer*>> groups;
    for (MeshRenderer* r : renderers) {
        // The null tests must come first, because the later tests and keyOf dereference the mesh
        // and material.
        if (r->isStatic && r->mesh && r->material && !r->material->transparent() &&
            r->mesh->isValid()) {
            groups[keyOf(*r, cellSize)].push_back(r);
        }
    }
    std::vector<std::unique_ptr<StaticBatch>> batches;
    for (auto& [key, members] : groups) {
        std::unique_ptr<StaticBatch> batch;
        for (MeshRenderer* r : members) {
            // With 1,000,000 vertices held, 60,000 more would pass 1,048,576, so the batch is
            // closed. A single mesh above the limit still gets a batch, as the test needs one
            // already begun. Moving the pointer out leaves it null, which starts the next batch
            // below.
            if (batch &&
                batch->mesh->vertices.size() + r->mesh->vertices.size() > kMaxBatchVertices) {
                batch->refresh();
                batches.push_back(std::move(batch));
            }
            if (!batch) {
                batch = startBatch(*r, batches.size());
            }
            append(*batch, *r);
        }
        // Each group was created by a push, so it has a member and a batch exists here.
        batch->refresh();
        batches.push_back(std::move(batch));
    }
    return batches;
}

}  // namespace platform
