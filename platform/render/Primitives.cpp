/*
 * Builds triangle meshes from code. The shapes put vertices into parallel arrays and join them by
 * index through shared helpers for quads, grids and discs. The curved shapes do not care about
 * winding while they are built and have faceOutward correct it at the end, while quads are wound
 * correctly from the start. MeshBuilder then merges finished parts into one mesh, shifting indices
 * and carrying positions, normals and colours through each part's transform.
 */
#include "platform/render/Primitives.h"

#include <cmath>
#include <utility>

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;

// Adding to all three arrays together keeps them the same length, so one index serves position,
// normal and texture coordinate.
void addVertex(Mesh& m, const Vector3& p, const Vector3& n, const Vector2& uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
}

// A rectangle facing `normal`, `up` along its height; wound clockwise seen from the front.
void addQuad(Mesh& m, const Vector3& center, const Vector3& normal, const Vector3& up,
             float halfWidth, float halfHeight) {
    // Seen from the front the viewer looks along -normal; its right is up × forward.
    const Vector3 right = glm::cross(up, -normal) * halfWidth;
    // `up` and `normal` must be perpendicular unit vectors, or the half sizes come out wrong.
    const Vector3 top = up * halfHeight;
    // Taken before the corners are added, so it is the index of the first of them.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    // Corners run top left, top right, bottom right, bottom left as seen from the front; the two
    // triangles share the diagonal from the first to the third.
    addVertex(m, center - right + top, normal, {0.0f, 1.0f});
    addVertex(m, center + right + top, normal, {1.0f, 1.0f});
    addVertex(m, center + right - top, normal, {1.0f, 0.0f});
    addVertex(m, center - right - top, normal, {0.0f, 0.0f});
    m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Winds every triangle of a convex shape so that it faces away from `inside`: with the
// engine's clockwise front faces, cross(b − a, c − a) then points outward.
void faceOutward(Mesh& m, const Vector3& inside, std::size_t firstIndex) {
    for (std::size_t t = firstIndex; t + 2 < m.triangles.size(); t += 3) {
        const Vector3& a = m.vertices[m.triangles[t]];
        const Vector3& b = m.vertices[m.triangles[t + 1]];
        const Vector3& c = m.vertices[m.triangles[t + 2]];
        // Compares the triangle's facing with the direction from `inside` to its centre. A
        // negative product means it faces inward, and swapping two corners turns it round; the
        // vertex normals are not touched.
        if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - inside) < 0.0f) {
            std::swap(m.triangles[t + 1], m.triangles[t + 2]);
        }
    }
}

// A grid of (rows + 1) × (columns + 1) vertices already added from `base`, joined into
// quads; rows whose vertices meet in a point (poles) give single triangles.
void joinGrid(Mesh& m, std::uint32_t base, int rows, int columns) {
    // Each row has one vertex more than it has columns, because the seam is stored twice with
    // different texture coordinates.
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // The corners go around the cell: i0, i1 beside it, i2 below i1, i3 below i0. With 12
            // columns and base 0, row 1 column 2 gives 15, 16, 29 and 28.
            const std::uint32_t i0 =
                base + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
            const std::uint32_t i1 = i0 + 1;
            const std::uint32_t i2 = i0 + stride + 1;
            const std::uint32_t i3 = i0 + stride;
            auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t d) {
                const Vector3 n =
                    glm::cross(m.vertices[b] - m.vertices[a], m.vertices[d] - m.vertices[a]);
                // The squared cross product is four times the squared area, so cells that collapse
                // at a pole lose their flat triangle: the first one at the top, the second at the
                // bottom.
                if (glm::dot(n, n) > 1e-12f) {
                    m.triangles.insert(m.triangles.end(), {a, b, d});
                }
            };
            add(i0, i1, i2);
            add(i0, i2, i3);
        }
    }
}

// A disc of `radius` at height `y`, facing straight up or down.
void addDisc(Mesh& m, float radius, float y, bool facingUp, int segments) {
    // The disc has its own vertices, even where it meets a wall, so that its flat normals give a
    // hard edge.
    const Vector3 normal = facingUp ? vec3::up : vec3::down;
    const auto center = static_cast<std::uint32_t>(m.vertices.size());
    addVertex(m, {0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    // The last rim vertex repeats the first, so the fan below can use a + 1 without wrapping
    // round.
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        addVertex(m, {radius * std::cos(a), y, radius * std::sin(a)}, normal,
                  {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s) {
        const std::uint32_t a = center + 1 + static_cast<std::uint32_t>(s);
        // The order is the same for both facings, so the caller must run faceOutward afterwards.
        m.triangles.insert(m.triangles.end(), {center, a, a + 1});
    }
}

}  // namespace

namespace primitives {

// Each face has four corners of its own, 24 vertices in all, because corners shared between faces
// could not have flat normals. The half sizes passed are across the face first, then along its
// `up`.
Mesh box(const Vector3& size) {
    Mesh m;
    m.name = "Box";
    const Vector3 h = size * 0.5f;
    addQuad(m, {h.x, 0, 0}, vec3::right, vec3::up, h.z, h.y);
    addQuad(m, {-h.x, 0, 0}, vec3::left, vec3::up, h.z, h.y);
    // A level face cannot use the world's up as its height, so its height runs along z.
    addQuad(m, {0, h.y, 0}, vec3::up, vec3::forward, h.x, h.z);
    addQuad(m, {0, -h.y, 0}, vec3::down, vec3::back, h.x, h.z);
    addQuad(m, {0, 0, h.z}, vec3::forward, vec3::up, h.x, h.y);
    addQuad(m, {0, 0, -h.z}, vec3::back, vec3::up, h.x, h.y);
    // Called once the geometry is complete, so it covers everything added above.
    m.markChanged();
    return m;
}

Mesh sphere(float radius, int segments, int rings) {
    Mesh m;
    m.name = "Sphere";
    // Three segments and two rings are the least that still enclose a volume.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    for (int r = 0; r <= rings; ++r) {
        const float theta = kPi * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            // A unit direction from the centre, so it serves as the normal and, times the radius,
            // as the position.
            const Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta),
                            std::sin(theta) * std::sin(phi)};
            addVertex(m, n * radius, n,
                      {static_cast<float>(s) / static_cast<float>(segments),
                       1.0f - static_cast<float>(r) / static_cast<float>(rings)});
        }
    }
    joinGrid(m, 0, rings, segments);
    faceOutward(m, vec3::zero, 0);
    m.markChanged();
    return m;
}

Mesh capsule(float radius, float height, int segments) {
    Mesh m;
    m.name = "Capsule";
    segments = std::max(segments, 3);
    // A height below twice the radius leaves no straight part, and the shape becomes a sphere of
    // that radius.
    const float halfBody = std::max(height * 0.5f - radius, 0.0f);
    // Rings from the top pole to the bottom pole: a hemisphere above, one below.
    const int capRings = std::max(segments / 4, 2);
    // The equator is stored twice, once for each half. With 12 segments capRings is 3, giving 7
    // rows of cells between 8 rings.
    const int rows = 2 * capRings + 1;
    for (int r = 0; r <= rows; ++r) {
        const bool upper = r <= capRings;
        // Rings capRings and capRings + 1 get the same angle but different centres, and the cells
        // between them form the straight wall. Without a straight part they coincide and joinGrid
        // drops those cells.
        const int k = upper ? r : r - 1;
        const float theta = kPi * static_cast<float>(k) / static_cast<float>(2 * capRings);
        const float centerY = upper ? halfBody : -halfBody;
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta),
                            std::sin(theta) * std::sin(phi)};
            const Vector3 p = n * radius + Vector3(0.0f, centerY, 0.0f);
            // Runs from 0 at the bottom to 1 at the top by height; the minimum avoids dividing by
            // zero.
            addVertex(m, p, n,
                      {static_cast<float>(s) / static_cast<float>(segments),
                       0.5f + p.y / std::max(height, 1e-6f)});
        }
    }
    joinGrid(m, 0, rows, segments);
    faceOutward(m, vec3::zero, 0);
    m.markChanged();
    return m;
}

Mesh cylinder(float radius, float height, int segments) {
    Mesh m;
    m.name = "Cylinder";
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    for (int r = 0; r <= 1; ++r) {
        const float y = r == 0 ? h : -h;
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 n{std::cos(a), 0.0f, std::sin(a)};
            addVertex(
                m, {n.x * radius, y, n.z * radius}, n,
                {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(1 - r)});
        }
    }
    // Must come before the discs are added, as the wall's vertices are expected to start at index
    // 0.
    joinGrid(m, 0, 1, segments);
    addDisc(m, radius, h, true, segments);
    addDisc(m, radius, -h, false, segments);
    // Covers wall and discs alike; the origin lies inside the closed shape, as the test needs.
    faceOutward(m, vec3::zero, 0);
    m.markChanged();
    return m;
}

Mesh plane(float width, float depth) {
    Mesh m;
    m.name = "Plane";
    // A flat sheet has no inside for faceOutward to test against, so it relies on addQuad's
    // winding and faces up only.
    addQuad(m, vec3::zero, vec3::up, vec3::forward, width * 0.5f, depth * 0.5f);
    m.markChanged();
    return m;
}

}  // namespace primitives

MeshBuilder& MeshBuilder::add(const Mesh& part, const Vector3& position, const Quaternion& rotation,
                              const Vector3& scale, const Color& color) {
    // The matrix product applies from right to left: scale, then rotation, then translation.
    const Matrix4 t = glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(rotation) *
                      glm::scale(Matrix4(1.0f), scale);
    return add(part, t, color);
}

MeshBuilder& MeshBuilder::add(const Mesh& part, const Matrix4& transform, const Color& color) {
    const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
    // where the plain matrix would tilt them. It needs an invertible transform, so no axis may be
    // scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const std::size_t n = part.vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
        mesh_.vertices.push_back(Vector3(transform * Vector4(part.vertices[i], 1.0f)));
        // Parts may lack normals, texture coordinates or colours; the fallbacks keep the merged
        // arrays the same length as the vertices.
        const Vector3 normal = part.normals.empty() ? vec3::up : part.normals[i];
        mesh_.normals.push_back(Normalized(normalMatrix * normal));
        mesh_.uv.push_back(part.uv.empty() ? Vector2(0.0f) : part.uv[i]);
        mesh_.colors.push_back((part.colors.empty() ? colors::white : part.colors[i]) * color);
    }
    // A mirroring transform turns clockwise triangles anticlockwise; swap two corners back.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    for (std::size_t t = 0; t + 2 < part.triangles.size(); t += 3) {
        // Part indices start at 0, so they are shifted past what is already there: with 24
        // vertices present, index 3 becomes 27.
        const std::uint32_t a = base + part.triangles[t];
        const std::uint32_t b = base + part.triangles[t + 1];
        const std::uint32_t c = base + part.triangles[t + 2];
        if (mirrored) {
            mesh_.triangles.insert(mesh_.triangles.end(), {a, c, b});
        } else {
            mesh_.triangles.insert(mesh_.triangles.end(), {a, b, c});
        }
    }
    return *this;
}

// Works on a copy, so the builder can take further parts and build again.
Mesh MeshBuilder::build(const std::string& name) const {
    Mesh m = mesh_;
    m.name = name;
    m.markChanged();
    return m;
}

std::shared_ptr<Mesh> MeshBuilder::share(const std::string& name) const {
    return shareMesh(build(name));
}

// Takes the mesh by value: a caller that passes a temporary or moves its mesh in avoids copying
// the arrays.
std::shared_ptr<Mesh> shareMesh(Mesh mesh) {
    mesh.markChanged();
    return std::make_shared<Mesh>(std::move(mesh));
}

}  // namespace platform
