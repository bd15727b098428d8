// Meshes bent by bones: the palette maths, culling by the bones, one draw per figure, and the
// GPU's skinning seen in a frame.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/platform/render/RenderFixtures.h"

namespace {

using namespace platform;

// A two-bone limb: "upper" at the rig's origin, "lower" one metre below it. Three vertices:
// one on each bone and one at the joint shared half and half.
struct Limb {
    GameObject* rig = nullptr;
    Transform* upper = nullptr;
    Transform* lower = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
};

Limb buildLimb(World& world, const Vector3& at, std::shared_ptr<Mesh> mesh = nullptr) {
    Limb limb;
    limb.rig = &world.CreateGameObject("Limb");
    limb.rig->transform().setPosition(at);
    limb.upper = &world.CreateGameObject("Upper", &limb.rig->transform()).transform();
    limb.lower = &world.CreateGameObject("Lower", limb.upper).transform();
    limb.lower->setLocalPosition({0, -1, 0});
    if (!mesh) {
        mesh = std::make_shared<Mesh>();
        mesh->vertices = {{0, 0.5f, 0}, {0, -2, 0}, {0, -1, 0}};
        mesh->triangles = {0, 1, 2};
        mesh->skin = {{{0, 0, 0, 0}, {1, 0, 0, 0}},
                      {{1, 0, 0, 0}, {1, 0, 0, 0}},
                      {{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}}};
        mesh->markChanged();
    }
    limb.skin =
        &limb.rig->AddComponent<SkinnedMeshRenderer>(std::move(mesh), makeMaterial(colors::red));
    limb.skin->bindAtCurrentPose({*limb.upper, *limb.lower},
                                 limb.rig->transform().localToWorldMatrix());
    return limb;
}

class SkinnedMesh : public render_test::HeadlessRenderWorld {};

TEST_F(SkinnedMesh, VerticesFollowTheirBonesBlendedByWeight) {
    struct Case {
        const char* name;
        Vector3 rigAt;
        Quaternion upperTurn;
        Quaternion lowerTurn;
        Vector3 upperVertex, lowerVertex, jointVertex;
    };
    const Case cases[] = {
        {"rest pose", {3, 1, 0}, kIdentity, kIdentity, {3, 1.5f, 0}, {3, -1, 0}, {3, 0, 0}},
        // The knee bends 90° about z: the lower bone's vertex swings out to the side, the joint
        // vertex, carried half by each bone, stays at the joint.
        {"lower bone bent",
         {3, 1, 0},
         kIdentity,
         Euler(0, 0, 90),
         {3, 1.5f, 0},
         {4, 0, 0},
         {3, 0, 0}},
        // Turning the upper bone carries everything below it.
        {"upper bone turned",
         {0, 0, 0},
         Euler(0, 0, 180),
         kIdentity,
         {0, -0.5f, 0},
         {0, 2, 0},
         {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Limb limb = buildLimb(world, {3, 1, 0});
        limb.rig->transform().setPosition(c.rigAt);
        limb.upper->setLocalRotation(c.upperTurn);
        limb.lower->setLocalRotation(c.lowerTurn);
        const std::vector<Vector3> posed = limb.skin->skinnedVertices();
        ASSERT_EQ(posed.size(), 3u);
        EXPECT_TRUE(Approximately(posed[0], c.upperVertex));
        EXPECT_TRUE(Approximately(posed[1], c.lowerVertex));
        EXPECT_TRUE(Approximately(posed[2], c.jointVertex));
        const Bounds bounds = limb.skin->bounds();
        for (std::size_t i = 0; i < 3; ++i) {
            const Vector3 v = posed[i];
            EXPECT_TRUE(glm::all(glm::lessThanEqual(bounds.min, v + 1e-4f)) &&
                        glm::all(glm::lessThanEqual(v, bounds.max + 1e-4f)))
                << "vertex " << i << " outside the bounds";
        }
        world.Destroy(*limb.rig);
        step();
    }
}

TEST_F(SkinnedMesh, OneDrawAndOneShadowDrawCulledWhereTheBonesAre) {
    addCamera({0, 0, 0});
    screen->qualityLevel = 2;
    const Limb limb = buildLimb(world, {0, 1, 8});
    step();
    RenderStats stats = renderer->stats();
    EXPECT_EQ(stats.visibleRenderers, 1);
    EXPECT_EQ(stats.shadowDrawCalls, 1);
    EXPECT_EQ(stats.drawCalls, 3) << "sky, the mesh and its shadow";
    EXPECT_EQ(stats.triangles, 2);

    // The renderer's own object stays in view throughout; only its bones move the mesh, and
    // only a frame in which some bone moved looks at it again.
    struct Move {
        const char* what;
        std::function<void()> move;
        int visible;
        int refiled;
    };
    const Move moves[] = {
        {"nothing moved", [] {}, 1, 0},
        {"the upper bone carries it behind the camera",
         [&] {
             limb.upper->setPosition({0, 1, -30});
         },
         0, 1},
        {"still behind", [] {}, 0, 0},
        {"the lower bone alone swings back into view",
         [&] {
             limb.lower->setPosition({0, 1, 8});
         },
         1, 1},
    };
    for (const Move& m : moves) {
        m.move();
        step();
        stats = renderer->stats();
        EXPECT_EQ(stats.visibleRenderers, m.visible) << m.what;
        EXPECT_EQ(stats.culledRenderers, 1 - m.visible) << m.what;
        EXPECT_EQ(stats.refiledRenderers, m.refiled) << m.what;
    }
}

TEST_F(SkinnedMesh, ABrokenBindingIsLoggedAndNotDrawn) {
    struct Case {
        const char* name;
        std::function<void(Limb&)> breakIt;
        const char* logLine;
    };
    const Case cases[] = {
        {"a vertex names a bone the renderer lacks",
         [](Limb& l) { l.skin->setBones({*l.upper}, {Matrix4(1.0f)}); }, "names bone 1 of 1"},
        {"more bones than bind poses",
         [](Limb& l) {
             l.skin->setBones({*l.upper, *l.lower}, {Matrix4(1.0f)});
         },
         "2 bones but 1 bind poses"},
        {"weights that do not add up",
         [](Limb& l) {
             l.skin->mesh->skin[2].weights = {0.5f, 0.2f, 0.0f, 0.0f};
             l.skin->mesh->markChanged();
         },
         "summing to"},
        {"a bone destroyed", [&](Limb& l) { world.Destroy(l.lower->gameObject()); },
         "bone 1 is gone"},
    };
    addCamera({0, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Limb limb = buildLimb(world, {0, 1, 8});
        c.breakIt(limb);
        step();
        EXPECT_EQ(renderer->stats().visibleRenderers, 0);
        EXPECT_TRUE(logged(c.logLine));
        world.Destroy(*limb.rig);
        step();
    }
}

class SkinnedMeshOutput : public render_test::GlRenderWorld {};

TEST_F(SkinnedMeshOutput, TheGpuDrawsTheMeshWhereTheBonesPutIt) {
    addCamera({0, 0, 0});
    screen->qualityLevel = 2;  // the shadow pass skins it too
    // A red box a metre below the lower bone and carried by it alone, straight ahead at rest;
    // drawn unlit so its colour reads back as it is.
    Mesh box = primitives::box({0.6f, 0.6f, 0.6f});
    for (Vector3& v : box.vertices) {
        v += Vector3(0, -2, 0);
    }
    box.skin.assign(box.vertices.size(), BoneWeights{{1, 0, 0, 0}, {1, 0, 0, 0}});
    const Limb limb = buildLimb(world, {0, 2, 6}, shareMesh(std::move(box)));
    limb.skin->material->unlit = true;

    const auto redAt = [](const render_test::Picture& p, int x, int y) {
        const auto pixel = p.at(x, y);
        return pixel.r > 150 && pixel.g < 60 && pixel.b < 60;
    };
    render_test::Picture picture = renderPicture();
    EXPECT_TRUE(redAt(picture, kWidth / 2, kHeight / 2)) << "at rest the box is straight ahead";

    // Bending the joint 90° swings the box up and a metre to the right (17 pixels a metre at
    // 6 m in this view).
    limb.lower->setLocalRotation(Euler(0, 0, 90));
    picture = renderPicture();
    EXPECT_FALSE(redAt(picture, kWidth / 2, kHeight / 2));
    EXPECT_TRUE(redAt(picture, kWidth / 2 + 17, kHeight / 2 - 17));
    EXPECT_FALSE(logged("OpenGL reported error"));
}

}  // namespace
