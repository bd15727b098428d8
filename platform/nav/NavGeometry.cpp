/*
 * Gathers world-space triangles from boxes and meshes into three flat arrays that later code reads
 * or hashes. Three floats make a vertex, three indices a triangle, and each triangle has one area,
 * so the arrays must grow together. Sources are checked in full before anything is stored, so a
 * rejected one leaves no partial data. Winding carries meaning: it decides which side of a
 * triangle faces up, and mirroring transforms are compensated for.
 */
#include "platform/nav/NavGeometry.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/nav/Hash64.h"
#include "platform/nav/NavTypes.h"

namespace platform::nav {

namespace {

bool finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Box corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z. Every face runs clockwise seen
// from outside, so the top faces up and the bottom down.
constexpr int kBoxTriangles[12][3] = {
    {0, 2, 3}, {0, 3, 1},  // -z
    {4, 5, 7}, {4, 7, 6},  // +z
    {0, 4, 6}, {0, 6, 2},  // -x
    {1, 3, 7}, {1, 7, 5},  // +x
    {0, 1, 5}, {0, 5, 4},  // -y
    {2, 6, 7}, {2, 7, 3},  // +y
};

}  // namespace

bool NavGeometry::acceptArea(int area, const std::string& source) const {
    if (area < kNotWalkableArea || area > kMaxArea) {
        Log::Error("NavMesh: " + source + " has area " + std::to_string(area) + " (allowed: 0 to " +
                   std::to_string(kMaxArea) + "); it is left out of the bake");
        return false;
    }
    return true;
}

// Stores a world-space vertex, widens the bounds and returns its index: the first vertex leaves
// three floats, and 3 / 3 - 1 is 0.
int NavGeometry::addVertex(const Vector3& v) {
    // The first vertex sets both bounds; merging it with the initial zeros would stretch them to
    // the world origin.
    if (areas_.empty() && vertices_.empty()) {
        boundsMin_ = v;
        boundsMax_ = v;
    } else {
        boundsMin_ = glm::min(boundsMin_, v);
        boundsMax_ = glm::max(boundsMax_, v);
    }
    vertices_.push_back(v.x);
    vertices_.push_back(v.y);
    vertices_.push_back(v.z);
    return static_cast<int>(vertices_.size() / 3) - 1;
}

void NavGeometry::addBox(const Matrix4& toWorld, const Vector3& center, const Vector3& size,
                         int area, const std::string& source) {
    if (!acceptArea(area, source)) {
        return;
    }
    // A zero size passes, so a box may be flat.
    if (!finite(center) || !finite(size) || size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
        Log::Error("NavMesh: " + source +
                   " has a box with a negative or non-finite size; it is left out of the bake");
        return;
    }
    int first = -1;
    for (int i = 0; i < 8; ++i) {
        // The corner number's bits pick the signs: corner 5 is binary 101, so a box of size (2, 4,
        // 6) around the origin gets (1, -2, 3).
        const Vector3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        const Vector3 world = Vector3(toWorld * Vector4(center + sign * size, 1.0f));
        const int index = addVertex(world);
        // The corners are stored in a row, so the first index plus a table entry finds any of
        // them.
        if (first < 0) {
            first = index;
        }
    }
    // A negative determinant means the transform mirrors, which would turn the faces inward.
    // Swapping the last two corners undoes that: the top triangle 2, 6, 7 is stored as 2, 7, 6.
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0.0f;
    for (const auto& tri : kBoxTriangles) {
        triangles_.push_back(first + tri[0]);
        triangles_.push_back(first + tri[mirrored ? 2 : 1]);
        triangles_.push_back(first + tri[mirrored ? 1 : 2]);
        areas_.push_back(static_cast<std::uint8_t>(area));
    }
}

void NavGeometry::addMesh(const Matrix4& toWorld, const std::vector<Vector3>& vertices,
                          const std::vector<int>& indices, int area, const std::string& source) {
    if (!acceptArea(area, source)) {
        return;
    }
    if (indices.size() % 3 != 0) {
        Log::Error("NavMesh: " + source + " has " + std::to_string(indices.size()) +
                   " triangle indices, not a multiple of three; it is left out of the bake");
        return;
    }
    // Checked up front because the indices are later used without a test, here and in upwardness.
    for (int index : indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            Log::Error("NavMesh: " + source + " has the triangle index " + std::to_string(index) +
                       " outside its " + std::to_string(vertices.size()) +
                       " vertices; it is left out of the bake");
            return;
        }
    }
    for (const Vector3& v : vertices) {
        if (!finite(v)) {
            Log::Error("NavMesh: " + source +
                       " has a non-finite vertex; it is left out of the bake");
            return;
        }
    }
    // Without triangles the vertices are dropped too, so they cannot widen the bounds.
    if (indices.empty()) {
        return;
    }
    // Taken before the vertices go in; it shifts the mesh's own indices to their place in the
    // shared array.
    const int first = static_cast<int>(vertices_.size() / 3);
    for (const Vector3& v : vertices) {
        addVertex(Vector3(toWorld * Vector4(v, 1.0f)));
    }
    // A mirroring transform turns every triangle over; the order is swapped back so the side
    // that faced up in the object still faces up in the world.
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0.0f;
    // Counts the clearly flat triangles by facing. The 0.5 limit takes in normals less than 60
    // degrees from vertical, so walls and steep slopes count for neither side.
    int upward = 0;
    int downward = 0;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        const int a = first + indices[i];
        const int b = first + indices[mirrored ? i + 2 : i + 1];
        const int c = first + indices[mirrored ? i + 1 : i + 2];
        triangles_.push_back(a);
        triangles_.push_back(b);
        triangles_.push_back(c);
        areas_.push_back(static_cast<std::uint8_t>(area));
        // Measured on the stored world vertices in their corrected order, so rotation and
        // mirroring are already accounted for.
        const float up = upwardness(a, b, c);
        upward += up > 0.5f ? 1 : 0;
        downward += up < -0.5f ? 1 : 0;
    }
    // A mesh of walls alone stays silent, as does one that is meant to block walking.
    if (area != kNotWalkableArea && upward == 0 && downward > 0) {
        Log::Warning("NavMesh: every flat triangle of " + source +
                     " faces down, so none is walkable; walkable triangles run clockwise seen "
                     "from above");
    }
}

float NavGeometry::upwardness(int a, int b, int c) const {
    const auto at = [this](int i) {
        const std::size_t k = static_cast<std::size_t>(i) * 3;
        return Vector3(vertices_[k], vertices_[k + 1], vertices_[k + 2]);
    };
    // For a (0,0,0), b (0,0,1), c (1,0,0) the cross product is (0,1,0), giving 1; swapping b and c
    // gives -1.
    const Vector3 n = glm::cross(at(b) - at(a), at(c) - at(a));
    const float length = glm::length(n);
    // A triangle without area has no normal; 0 keeps it out of both counts and avoids dividing by
    // zero.
    return length > 0.0f ? n.y / length : 0.0f;
}

void NavGeometry::append(const NavGeometry& other) {
    if (other.empty()) {
        return;
    }
    // Copying takes the other's bounds as they are, where merging would mix in bounds that
    // describe nothing.
    if (empty()) {
        *this = other;
        return;
    }
    // The other's indices count from its own first vertex: with 8 vertices already here, its index
    // 3 becomes 11.
    const int offset = static_cast<int>(vertices_.size() / 3);
    vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
    for (int index : other.triangles_) {
        triangles_.push_back(index + offset);
    }
    areas_.insert(areas_.end(), other.areas_.begin(), other.areas_.end());
    boundsMin_ = glm::min(boundsMin_, other.boundsMin_);
    boundsMax_ = glm::max(boundsMax_, other.boundsMax_);
}

// The bounds keep their old values; the next vertex added overwrites them.
void NavGeometry::clear() {
    vertices_.clear();
    triangles_.clear();
    areas_.clear();
}

// Each array is preceded by its size, which marks where one ends and the next begins. The bounds
// are left out because they follow from the vertices. Order counts, so the same triangles added in
// another sequence hash differently.
std::uint64_t NavGeometry::hash() const {
    Hash64 h;
    h.addValue(vertices_.size());
    h.add(vertices_.data(), vertices_.size() * sizeof(float));
    h.addValue(triangles_.size());
    h.add(triangles_.data(), triangles_.size() * sizeof(int));
    h.addValue(areas_.size());
    h.add(areas_.data(), areas_.size());
    return h.value();
}

}  // namespace platform::nav
