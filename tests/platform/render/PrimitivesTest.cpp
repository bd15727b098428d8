// Primitive shapes and composed meshes: winding, normals, bounds, tints, validation.
#include <gtest/gtest.h>

#include "platform/render/Primitives.h"

namespace {

using namespace platform;

// Checks mesh geometry on the arrays alone, with no world or renderer. The shared idea is the sign
// of a dot product: the cross product of two triangle edges must point away from the shape's
// centre. The origin serves as that centre for the single shapes, while the composed mesh needs
// the centre of the part under test. The last test damages valid boxes and reads the reason that
// isValid gives.
struct ShapeCase {
    const char* name;
    Mesh mesh;
    // Expected upper corner of the bounds; the lower corner is its negative, so the shapes must be
    // centred on the origin.
    Vector3 halfSize;
};

// With clockwise front faces in the engine's left-handed axes, cross(b − a, c − a) of every
// triangle points out of a convex shape, and the stored normals agree with it.
void expectFacingOutward(const Mesh& mesh, const std::string& name) {
    // Validity comes first because the loop uses the indices unchecked. A failed ASSERT leaves
    // only this helper, not the calling test.
    ASSERT_TRUE(mesh.isValid()) << name;
    ASSERT_GT(mesh.triangleCount(), 0) << name;
    for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
        const Vector3& a = mesh.vertices[mesh.triangles[t]];
        const Vector3& b = mesh.vertices[mesh.triangles[t + 1]];
        const Vector3& c = mesh.vertices[mesh.triangles[t + 2]];
        const Vector3 face = glm::cross(b - a, c - a);
        const Vector3 centroid = (a + b + c) / 3.0f;
        // The centroid stands for the outward direction, which holds only for a convex shape
        // around the origin. A triangle without area gives a zero cross product and fails too.
        ASSERT_GT(glm::dot(face, centroid), 0.0f) << name << " triangle " << t / 3;
        // Only the first corner's normal is compared with the face.
        const Vector3 n = mesh.normals[mesh.triangles[t]];
        ASSERT_GT(glm::dot(n, face), 0.0f) << name << " normal of triangle " << t / 3;
    }
}

TEST(Primitives, EveryShapeFacesOutwardAndFitsItsSize) {
    // The box takes full sizes, so {2, 4, 6} gives halves {1, 2, 3}. The capsule's height includes
    // its caps: 3.0 in all gives 1.5, not 1.5 plus the radius.
    const ShapeCase cases[] = {
        {"box", primitives::box({2, 4, 6}), {1, 2, 3}},
        {"sphere", primitives::sphere(1.5f), {1.5f, 1.5f, 1.5f}},
        {"capsule", primitives::capsule(0.5f, 3.0f), {0.5f, 1.5f, 0.5f}},
        {"cylinder", primitives::cylinder(1.0f, 2.0f), {1, 1, 1}},
    };
    for (const ShapeCase& c : cases) {
        expectFacingOutward(c.mesh, c.name);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(c.mesh.bounds().max[axis], c.halfSize[axis], 1e-4f) << c.name;
            EXPECT_NEAR(c.mesh.bounds().min[axis], -c.halfSize[axis], 1e-4f) << c.name;
        }
    }
}

TEST(Primitives, PlaneFacesUp) {
    const Mesh plane = primitives::plane(4, 8);
    ASSERT_EQ(plane.triangleCount(), 2);
    for (std::size_t t = 0; t < plane.triangles.size(); t += 3) {
        const Vector3& a = plane.vertices[plane.triangles[t]];
        const Vector3& b = plane.vertices[plane.triangles[t + 1]];
        const Vector3& c = plane.vertices[plane.triangles[t + 2]];
        // A flat sheet has no inside to point away from, so the upward part of the cross product
        // is tested instead.
        EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
    }
    EXPECT_FLOAT_EQ(plane.bounds().max.x, 2.0f);
    EXPECT_FLOAT_EQ(plane.bounds().max.z, 4.0f);
}

TEST(MeshBuilder, ComposedPartsKeepTheirWindingTintAndPlace) {
    MeshBuilder builder;
    // A capsule 1.2 high centred at 0.6 stands on y = 0 and ends at 1.2. The sphere above reaches
    // 1.4 + 0.2 = 1.6, which is the top of the whole figure.
    builder.add(primitives::capsule(0.3f, 1.2f), {0, 0.6f, 0}, kIdentity, vec3::one, colors::blue);
    builder.add(primitives::sphere(0.2f), {0, 1.4f, 0}, kIdentity, vec3::one,
                {1.0f, 0.8f, 0.6f, 1.0f});
    // A mirrored part (negative scale) must still face outward.
    builder.add(primitives::box(), {2, 0.5f, 0}, Euler(0, 30, 0), {-1, 1, 1}, colors::red);
    const Mesh figure = builder.build("Figure");
    ASSERT_TRUE(figure.isValid());
    EXPECT_EQ(figure.name, "Figure");
    EXPECT_NEAR(figure.bounds().max.y, 1.6f, 1e-4f);
    EXPECT_EQ(figure.colors.front(), colors::blue);
    EXPECT_EQ(figure.colors.back(), colors::red);

    const Mesh box = primitives::box();
    // The box was added last, so its triangles are the tail of the index list.
    const std::size_t firstBoxTriangle = figure.triangles.size() - box.triangles.size();
    const Vector3 boxCenter{2, 0.5f, 0};
    for (std::size_t t = firstBoxTriangle; t < figure.triangles.size(); t += 3) {
        const Vector3& a = figure.vertices[figure.triangles[t]];
        const Vector3& b = figure.vertices[figure.triangles[t + 1]];
        const Vector3& c = figure.vertices[figure.triangles[t + 2]];
        // Negating one axis reverses the winding, so indices kept in their old order would make
        // this product negative. The box's own centre is subtracted because the part lies away
        // from the origin.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - boxCenter), 0.0f);
    }
}

TEST(Mesh, InconsistentArraysAreReportedWithTheReason) {
    struct Broken {
        const char* expected;
        void (*spoil)(Mesh&);
    };
    // Each entry breaks one rule. The box has 24 vertices, so 23 is the last valid index and 24
    // the first one out of range.
    const Broken cases[] = {
        {"normals", [](Mesh& m) { m.normals.pop_back(); }},
        {"texture coordinates", [](Mesh& m) { m.uv.push_back({}); }},
        {"colours", [](Mesh& m) { m.colors.resize(2); }},
        {"not a multiple of 3", [](Mesh& m) { m.triangles.pop_back(); }},
        {"refers to vertex 24", [](Mesh& m) { m.triangles[0] = 24; }},
    };
    for (const Broken& c : cases) {
        // A fresh box for each case keeps one fault from hiding the next.
        Mesh mesh = primitives::box();
        c.spoil(mesh);
        std::string why;
        EXPECT_FALSE(mesh.isValid(&why)) << c.expected;
        EXPECT_NE(why.find(c.expected), std::string::npos) << why;
        EXPECT_NE(why.find("\"Box\""), std::string::npos) << why;
    }
}

}  // namespace
