// What a camera draws: frustum, draw distance and layer culling; static batching.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Scenes.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "tests/platform/render/RenderFixtures.h"

namespace {

using namespace platform;

class Culling : public render_test::HeadlessRenderWorld {};

// One box in front of one camera. The quality level matters because it selects the draw distance:
// the two cases at z = 200 differ in nothing else and expect opposite results.
struct VisibilityCase {
    const char* name;
    Vector3 position;
    int layer;
    int qualityLevel;
    bool visible;
};

TEST_F(Culling, CameraDrawsOnlyWhatIsInViewWithinDrawDistanceOnItsLayers) {
    const VisibilityCase cases[] = {
        {"in front", {0, 0, 10}, 0, 2, true},
        {"behind the camera", {0, 0, -10}, 0, 2, false},
        {"far to the side", {200, 0, 10}, 0, 2, false},
        {"straddling the edge of view", {6.2f, 0, 10}, 0, 2, true},
        {"beyond the low preset's draw distance", {0, 0, 200}, 0, 0, false},
        {"within the high preset's draw distance", {0, 0, 200}, 0, 2, true},
        {"on a layer the camera leaves out", {0, 0, 10}, 5, 2, false},
    };
    Camera& camera = addCamera({0, 0, 0});
    // Layer n is bit n of the mask; clearing bit 5 hides layer 5 and keeps the others.
    camera.cullingMask = ~(1u << 5);
    for (const VisibilityCase& c : cases) {
        MeshRenderer& box = addBox(c.position);
        box.gameObject().setLayer(c.layer);
        screen->qualityLevel = c.qualityLevel;
        step();
        EXPECT_EQ(renderer->isVisible(camera, box), c.visible) << c.name;
        // With a single box in the world, the totals must agree with the answer for that box: 1
        // drawn and 0 culled, or the reverse.
        EXPECT_EQ(renderer->stats().visibleRenderers, c.visible ? 1 : 0) << c.name;
        EXPECT_EQ(renderer->stats().culledRenderers, c.visible ? 0 : 1) << c.name;
        world.Destroy(box.gameObject());
        // A destroyed object goes at the end of a frame. Without this step the old box would still
        // be counted in the next case.
        step();
    }
}

// The renderer files what it draws by where it stands: each case moves one box (itself or
// its parent) and the next frame must draw it exactly when it is in view now.
TEST_F(Culling, MovedRenderersAreDrawnWhereTheyStandNow) {
    addCamera({0, 0, 0});
    GameObject& rig = world.CreateGameObject("rig");
    MeshRenderer& box = addBox({400, 0, -400});  // made out of view
    box.transform().SetParent(&rig.transform());
    struct Move {
        const char* what;
        GameObject* mover;
        Vector3 position;
        bool visible;
    };
    const Move moves[] = {
        {"made out of view", &box.gameObject(), {400, 0, -400}, false},
        {"moved into view", &box.gameObject(), {0, 0, 10}, true},
        {"a little along in view", &box.gameObject(), {1, 0, 12}, true},
        {"moved behind the camera", &box.gameObject(), {0, 0, -10}, false},
        {"far down the view, many cells on", &box.gameObject(), {0, 0, 250}, true},
        {"carried out of view by its parent", &rig, {300, 0, 0}, false},
        {"carried back by its parent", &rig, {0, 0, 0}, true},
    };
    for (const Move& m : moves) {
        m.mover->transform().setPosition(m.position);
        step();
        EXPECT_EQ(renderer->stats().visibleRenderers, m.visible ? 1 : 0) << m.what;
        EXPECT_EQ(renderer->stats().culledRenderers, m.visible ? 0 : 1) << m.what;
    }
}

// A still city costs nothing to keep filed: only renderers whose transform moved, that came
// or that were given a mesh are looked at again, and a mesh replaced on a still renderer is
// found within a few frames.
TEST_F(Culling, OnlyRenderersThatMovedOrGotAnotherMeshAreLookedAtAgain) {
    addCamera({0, 0, 0});
    std::vector<MeshRenderer*> still;
    for (int i = 0; i < 100; ++i) {
        still.push_back(&addBox({500.0f + static_cast<float>(i) * 2.0f, 0, 10}));
    }
    MeshRenderer& mover = addBox({400, 0, -400});
    MeshRenderer* late = nullptr;
    step();
    EXPECT_EQ(renderer->stats().refiledRenderers, 101);
    struct Case {
        const char* what;
        std::function<void()> change;
        int frames;  // frames until it shows
        int visible;
        int refiled;  // in the last of them; -1: not checked
    };
    const Case cases[] = {
        {"nothing moved", [] {}, 1, 0, 0},
        {"one moved into view",
         [&] {
             mover.transform().setPosition({0, 0, 10});
         },
         1, 1, 1},
        {"one made in view without a mesh",
         [&] {
             GameObject& object = world.CreateGameObject("late");
             object.transform().setPosition({1, 0, 12});
             late = &object.AddComponent<MeshRenderer>();
             late->material = makeMaterial(colors::red);
         },
         1, 1, 1},
        {"its mesh given", [&] { late->mesh = shareMesh(primitives::box()); }, 1, 2, 1},
        {"nothing moved again", [] {}, 1, 2, 0},
        {"a still far box given a mesh long enough to reach into view",
         [&] {
             still[0]->mesh = shareMesh(primitives::box({1100, 1, 1}));
         },
         3, 3, -1},
    };
    for (const Case& c : cases) {
        c.change();
        for (int frame = 0; frame < c.frames; ++frame) {
            step();
            renderer->stats();
        }
        EXPECT_EQ(renderer->stats().visibleRenderers, c.visible) << c.what;
        if (c.refiled >= 0) {
            EXPECT_EQ(renderer->stats().refiledRenderers, c.refiled) << c.what;
        }
    }
}

TEST_F(Culling, LargeAndCellStraddlingRenderersAreDrawnOnceWhenAnyPartShows) {
    screen->qualityLevel = 2;  // with the shadow pass
    Camera& camera = addCamera({-20, 1, 16}, vec3::right);
    camera.farClipPlane = 8.0f;
    struct Case {
        const char* what;
        Vector3 position;
        Vector3 size;
        bool visible;
    };
    const Case cases[] = {
        {"ground wider than the city", {0, -1, 0}, {1400, 0.1f, 1400}, true},
        {"a long wall across many cells, its middle far off", {-16, 0, -300}, {2, 2, 640}, true},
        // Its centre lies in a cell wholly beyond the far plane; only its end reaches into view.
        {"an end reaching out of its cell", {0.5f, 1, 16}, {31, 2, 2}, true},
        {"a small box beside the view", {-16, 1, 40}, {2, 2, 2}, false},
    };
    for (const Case& c : cases) {
        MeshRenderer& r = addBox(c.position, colors::red, c.size);
        step();
        EXPECT_EQ(renderer->stats().visibleRenderers, c.visible ? 1 : 0) << c.what;
        // Sky, the renderer and its shadow: no second copy from any other cell it reaches.
        EXPECT_EQ(renderer->stats().drawCalls - renderer->stats().shadowDrawCalls,
                  c.visible ? 2 : 1)
            << c.what;
        EXPECT_LE(renderer->stats().shadowDrawCalls, 1) << c.what;
        world.Destroy(r.gameObject());
        step();
    }
}

TEST_F(Culling, BoundsFollowTheTransformItsParentAndTheMesh) {
    GameObject& rig = world.CreateGameObject("rig");
    MeshRenderer& box = addBox({0, 0, 0});
    box.transform().SetParent(&rig.transform());
    // Asks for the bounds directly after each change, with no frame in between, so they must be
    // current on request.
    auto expectCentre = [&](const Vector3& centre, const Vector3& extents, const char* what) {
        const Bounds b = box.bounds();
        EXPECT_TRUE(Approximately(b.center(), centre)) << what;
        EXPECT_TRUE(Approximately(b.extents(), extents)) << what;
    };
    expectCentre({0, 0, 0}, {0.5f, 0.5f, 0.5f}, "where it was made");
    expectCentre({0, 0, 0}, {0.5f, 0.5f, 0.5f}, "asked again");
    box.transform().setLocalPosition({1, 0, 0});
    expectCentre({1, 0, 0}, {0.5f, 0.5f, 0.5f}, "moved");
    rig.transform().setPosition({0, 5, 0});
    expectCentre({1, 5, 0}, {0.5f, 0.5f, 0.5f}, "carried by its parent");
    rig.transform().setLocalScale({2, 2, 2});
    // The parent's scale also stretches the child's offset: x = 1 * 2 = 2, and the half size
    // doubles from 0.5 to 1.
    expectCentre({2, 5, 0}, {1, 1, 1}, "scaled with its parent");
    box.mesh->vertices.push_back({0, 3, 0});
    // The vertex list is edited directly, so the mesh has to be told that its bounds are out of
    // date.
    box.mesh->markChanged();
    // The new vertex raises the mesh to y from -0.5 to 3, centre 1.25 and half height 1.75.
    // Doubled by the parent and lifted by 5, that gives 7.5 and 3.5.
    expectCentre({2, 7.5f, 0}, {1, 3.5f, 1}, "its mesh grew");
    box.mesh = std::make_shared<Mesh>(primitives::box({4, 4, 4}));
    // Half of 4, doubled by the parent's scale, is 4; swapping the mesh needs no markChanged.
    expectCentre({2, 5, 0}, {4, 4, 4}, "another mesh");
}

TEST_F(Culling, OrthographicCamerasIgnoreTheDrawDistance) {
    Camera& map = addCamera({0, 900, 0});
    map.transform().setEulerAngles({90, 0, 0});
    map.orthographic = true;
    map.orthographicSize = 400.0f;
    // The box is 900 below the camera, within this far plane but well past 200, which the same
    // quality level already cuts off for a perspective camera.
    map.farClipPlane = 1000.0f;
    screen->qualityLevel = 0;
    MeshRenderer& farBox = addBox({300, 0, 300});
    step();
    EXPECT_TRUE(renderer->isVisible(map, farBox));
}

TEST_F(Culling, StaticRenderersMergeIntoFewDrawsAndHiddenOnesLeaveTheirBatch) {
    screen->qualityLevel = 1;  // no shadow pass, so triangles count the camera's draws alone
    addCamera({0, 50, -60}).transform().setEulerAngles({30, 0, 0});
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 60; ++i) {
        // Ten columns by six rows, 5 apart: box 37 stands at x = 35, z = 15.
        MeshRenderer& box =
            addBox({static_cast<float>(i % 10) * 5.0f, 0, static_cast<float>(i / 10) * 5.0f},
                   i % 2 ? colors::red : colors::blue);
        box.isStatic = true;
        boxes.push_back(&box);
    }
    renderer->combineStaticBatches();
    // Colours differ but go into the vertices: one look, one cell, one batch.
    EXPECT_EQ(renderer->staticBatchCount(), 1);
    step();
    EXPECT_EQ(renderer->stats().visibleBatches, 1);
    // Merged renderers are counted through their batch, not one by one.
    EXPECT_EQ(renderer->stats().visibleRenderers, 0);
    const int allTriangles = renderer->stats().triangles;
    // A box has six faces of two triangles each, so 60 boxes give 720.
    EXPECT_EQ(allTriangles, 60 * 12);

    boxes[3]->setEnabled(false);
    world.Destroy(boxes[4]->gameObject());
    step(2);  // the destroyed box goes at the end of the first frame
    // The hidden and the destroyed box both leave the batch, without another call to
    // combineStaticBatches.
    EXPECT_EQ(renderer->stats().triangles, 58 * 12);
    boxes[3]->setEnabled(true);
    step();
    // The box enabled again returns to the batch; the destroyed one does not, so 59 remain.
    EXPECT_EQ(renderer->stats().triangles, 59 * 12);
}

TEST_F(Culling, RenderersDrawnAloneStayApartFromBatchedOnesAsTheyComeAndGo) {
    addCamera({0, 50, -60}).transform().setEulerAngles({30, 0, 0});
    std::vector<MeshRenderer*> still;
    for (int i = 0; i < 4; ++i) {
        MeshRenderer& box = addBox({static_cast<float>(i) * 5.0f, 0, 0});
        box.isStatic = true;
        still.push_back(&box);
    }
    MeshRenderer& first = addBox({0, 0, 10});
    MeshRenderer& last = addBox({5, 0, 10});
    renderer->combineStaticBatches();
    // The cases run in order on the same world, each starting from the state the last one left.
    // The count is of renderers drawn outside the batch.
    struct Case {
        const char* what;
        std::function<void()> change;
        int alone;
    };
    const Case cases[] = {
        {"as merged", [] {}, 2},
        // Each removal hands the freed place to the last renderer in the list.
        {"a batched one hidden", [&] { still[0]->setEnabled(false); }, 2},
        {"one drawn alone hidden", [&] { first.setEnabled(false); }, 1},
        {"both back",
         [&] {
             still[0]->setEnabled(true);
             first.setEnabled(true);
         },
         2},
        {"the other hidden", [&] { last.setEnabled(false); }, 1},
    };
    for (const Case& c : cases) {
        c.change();
        step();
        EXPECT_EQ(renderer->stats().visibleRenderers, c.alone) << c.what;
        // At least three of the four merged boxes remain in each case, so their batch is always
        // drawn.
        EXPECT_EQ(renderer->stats().visibleBatches, 1) << c.what;
    }
}

TEST_F(Culling, StaticBatchesSplitByCellAndLookButNotByColour) {
    addCamera({0, 0, 0});
    auto glowing = makeMaterial(colors::white);
    // Unlike the base colour, the glow is part of the look, so this box cannot join its plain
    // neighbours.
    glowing->emissive = {1.0f, 0.5f, 0.0f, 1.0f};
    auto seeThrough = makeMaterial({1, 1, 1, 0.5f});
    struct Placement {
        Vector3 position;
        std::shared_ptr<Material> material;
    };
    // Red and green stand close together and share a batch. The red box at x = 500 looks the same
    // as the first but lies in another cell.
    const Placement placements[] = {
        {{1, 0, 1}, makeMaterial(colors::red)},
        {{2, 0, 1}, makeMaterial(colors::green)},
        {{500, 0, 1}, makeMaterial(colors::red)},
        {{3, 0, 1}, glowing},
        {{4, 0, 1}, seeThrough},
    };
    for (const Placement& p : placements) {
        MeshRenderer& box = addBox(p.position);
        box.material = p.material;
        box.isStatic = true;
    }
    renderer->combineStaticBatches();
    // Near plain boxes, the far plain box, the glowing box; the see-through box is drawn alone.
    EXPECT_EQ(renderer->staticBatchCount(), 3);
}

TEST_F(Culling, StaticRenderersCastingNoShadowShareTheBatchButStayOutOfTheShadowMap) {
    screen->qualityLevel = 2;
    addCamera({0, 2, -10});
    MeshRenderer& casting = addBox({0, 0, 0});
    MeshRenderer& flat = addBox({2, 0, 0}, colors::blue);
    casting.isStatic = flat.isStatic = true;
    flat.castShadows = false;
    renderer->combineStaticBatches();
    EXPECT_EQ(renderer->staticBatchCount(), 1);
    step();
    EXPECT_EQ(renderer->stats().visibleBatches, 1);
    EXPECT_EQ(renderer->stats().shadowDrawCalls, 1);
    // Both boxes for the camera, the casting one alone for the sun.
    EXPECT_EQ(renderer->stats().triangles, 2 * 12 + 12);
    casting.setEnabled(false);
    step();
    EXPECT_EQ(renderer->stats().shadowDrawCalls, 0);
    EXPECT_EQ(renderer->stats().triangles, 12);
}

// Small things merge apart from the rest and are drawn, into the shadow map too, only while
// the camera is within their draw distance of them; a map camera shows them at any height.
TEST_F(Culling, StaticRenderersWithADrawDistanceAreDrawnOnlyWithinIt) {
    screen->qualityLevel = 2;
    Camera& camera = addCamera({0, 2, 0});
    MeshRenderer& street = addBox({0, 0, 40}, colors::gray);
    MeshRenderer& prop = addBox({0, 0, 40});
    street.isStatic = prop.isStatic = true;
    prop.drawDistance = 30.0f;
    renderer->combineStaticBatches();
    EXPECT_EQ(renderer->staticBatchCount(), 2);
    struct Case {
        const char* where;
        float cameraZ;  // the box's near face is at 39.5, 1.5 m below the camera
        bool propDrawn;
    };
    const Case cases[] = {
        {"well within", 25.0f, true},  {"just within", 12.0f, true}, {"just beyond", 9.0f, false},
        {"far beyond", -20.0f, false}, {"back within", 12.0f, true},
    };
    for (const Case& c : cases) {
        camera.transform().setPosition({0, 2, c.cameraZ});
        step();
        const int boxes = c.propDrawn ? 2 : 1;
        EXPECT_EQ(renderer->stats().visibleBatches, boxes) << c.where;
        EXPECT_EQ(renderer->stats().shadowDrawCalls, boxes) << c.where;
        EXPECT_EQ(renderer->stats().triangles, 2 * boxes * 12) << c.where;
    }
    camera.transform().setPosition({0, 900, 40});
    camera.transform().setEulerAngles({90, 0, 0});
    camera.orthographic = true;
    camera.orthographicSize = 50.0f;
    camera.farClipPlane = 1000.0f;
    step();
    EXPECT_EQ(renderer->stats().visibleBatches, 2);
}

TEST_F(Culling, StaticRenderersAreBatchedWhenASceneFinishesLoading) {
    // The function builds the scene when it is loaded; nothing in this test calls
    // combineStaticBatches, so the merge has to come from the loading.
    world.scenes().add("City", [this](World&) {
        addCamera({0, 0, -20});
        for (int i = 0; i < 5; ++i) {
            addBox({static_cast<float>(i), 0, 0}).isStatic = true;
        }
        addBox({0, 3, 0});  // a moving object stays on its own
    });
    ASSERT_TRUE(world.LoadSceneImmediately("City"));
    // Checked before the first frame: the batch exists as soon as the load returns.
    EXPECT_EQ(renderer->staticBatchCount(), 1);
    step();
    EXPECT_EQ(renderer->stats().visibleBatches, 1);
    EXPECT_EQ(renderer->stats().visibleRenderers, 1);
    EXPECT_TRUE(logged("merged 5 static renderers into 1 batches"));
}

}  // namespace
