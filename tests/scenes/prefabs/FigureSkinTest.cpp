// A figure drawn as one skin on its skeleton: bound right, bent without tearing, one draw.
#include "scenes/prefabs/FigureSkin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "scenes/prefabs/CharacterBody.h"
#include "tests/scenes/prefabs/PrefabFixture.h"

namespace {

using platform::Vector3;
using scenes::BodyKind;
using scenes::Motion;

class FigureSkin : public prefab_test::PrefabFixture {
  protected:
    scenes::CharacterBody place(const scenes::CharacterLook& look, BodyKind kind,
                                const Vector3& at) {
        scenes::CharacterBody body = scenes::buildCharacterBody(world, look, kind);
        // Away from the origin and turned by 40 degrees, so that code mixing up world space and
        // model space gives visibly wrong positions instead of passing by luck.
        body.root->transform().SetPositionAndRotation(at, platform::Euler(0.0f, 40.0f, 0.0f));
        return body;
    }
};

struct LookCase {
    const char* name;
    scenes::CharacterLook look;
    BodyKind kind;
};

std::vector<LookCase> lookCases() {
    std::vector<LookCase> cases;
    for (const scenes::CharacterLook& look : scenes::playerLooks()) {
        cases.push_back({"player", look, BodyKind::player});
    }
    cases.push_back({"pedestrian man", scenes::pedestrianLook(3), BodyKind::pedestrian});
    cases.push_back({"pedestrian woman", scenes::pedestrianLook(5, scenes::Gender::woman),
                     BodyKind::pedestrian});
    cases.push_back({"police", scenes::policeLook(2), BodyKind::police});
    cases.push_back({"passenger", scenes::pedestrianLook(8), BodyKind::passenger});
    return cases;
}

TEST_F(FigureSkin, EveryFigureIsOneSkinWithEveryPartOnItsOwnBones) {
    for (const LookCase& c : lookCases()) {
        SCOPED_TRACE(std::string(c.name) + " " + c.look.name);
        const scenes::CharacterBody body = place(c.look, c.kind, {5.0f, 0.0f, 3.0f});
        ASSERT_TRUE(body.skin);
        std::string why;
        EXPECT_TRUE(body.skin->isDrawable(&why)) << why;
        // The true argument includes inactive objects, so a limb renderer that was merely hidden
        // would be found too.
        EXPECT_TRUE(body.model->GetComponentsInChildren<platform::MeshRenderer>(true).empty())
            << "no limb draws on its own any more";
        // Vertices name their bones by index, so the order matters as much as the set. Two swapped
        // entries would make one limb follow another.
        const auto expected = scenes::skinBones(body.bones);
        ASSERT_EQ(body.skin->bones().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(body.skin->bones()[i].get(), expected[i].get()) << "bone " << i;
        }
        // Every bone but the neck (posed, carrying the head) holds a part of its own.
        std::vector<int> carried(expected.size(), 0);
        for (const platform::BoneWeights& w : body.skin->mesh->skin) {
            // A vertex counts for its first bone only when that bone has at least half the weight.
            // Weights of 0.7 and 0.3 count for the first bone; 0.4, 0.35 and 0.25 count for none.
            carried[w.bones[0]] += w.weights[0] >= 0.5f ? 1 : 0;
        }
        for (std::size_t i = 0; i < carried.size(); ++i) {
            if (i != scenes::kNeckBone) {
                EXPECT_GT(carried[i], 0) << "bone " << i << " carries no vertex";
            }
        }
        // Standing at rest, wherever it stands, the skin is the mesh carried by the model.
        const std::vector<Vector3> posed = body.skin->skinnedVertices();
        const platform::Transform& model = body.model->transform();
        ASSERT_EQ(posed.size(), body.skin->mesh->vertices.size());
        for (std::size_t i = 0; i < posed.size(); ++i) {
            // At rest, skinning must change nothing. A wrong bind pose in a bone would shift its
            // vertices away from where the model's transform alone puts them.
            ASSERT_LT(
                platform::Distance(posed[i], model.TransformPoint(body.skin->mesh->vertices[i])),
                1e-4f)
                << "vertex " << i;
        }
        world.Destroy(*body.root);
    }
}

TEST_F(FigureSkin, PosesBendTheSkinWithoutTearingOrStretchingIt) {
    struct PoseCase {
        const char* name;
        Motion motion;
        float t;
    };
    const PoseCase poses[] = {
        {"walking", Motion::walk, 0.3f},
        {"running", Motion::run, 0.6f},
        {"crouching", Motion::crouch, 0.5f},
        {"punching", Motion::fightPunch, 0.25f},
        {"kicking", Motion::kick, 0.4f},
        {"seated in a car", Motion::carSit, 0.5f},
        {"astride a bike", Motion::bikeSit, 0.5f},
        {"hands up", Motion::handsUp, 0.5f},
        {"dead", Motion::dead, 1.0f},
    };
    const scenes::CharacterBody body =
        place(scenes::playerLooks()[0], BodyKind::player, {-4.0f, 0.0f, 7.0f});
    // Taken before a motion is applied. The poses below are compared with this one shape and not
    // with each other, so their order does not matter.
    const std::vector<Vector3> rest = body.skin->skinnedVertices();
    const std::vector<std::uint32_t>& triangles = body.skin->mesh->triangles;
    for (const PoseCase& p : poses) {
        SCOPED_TRACE(p.name);
        body.pose->ApplyMotion(p.motion, p.t, scenes::ArmsMotion::relaxed);
        const std::vector<Vector3> posed = body.skin->skinnedVertices();
        ASSERT_EQ(posed.size(), rest.size());
        // Read after posing because the hips move as well; lying dead brings them close to the
        // ground.
        const Vector3 hips = body.bones.hips->position();
        float worstStretch = 0.0f;
        for (std::size_t i = 0; i < posed.size(); ++i) {
            // Catches vertices tied to a wrong bone or left behind at the origin. The body stands
            // about 8 m from there, far beyond this limit.
            ASSERT_LT(platform::Distance(posed[i], hips), 1.3f) << "vertex " << i << " flew off";
        }
        // Steps through complete triples of indices; the bound k + 2 keeps the last read inside
        // the list.
        for (std::size_t k = 0; k + 2 < triangles.size(); k += 3) {
            for (int e = 0; e < 3; ++e) {
                const std::uint32_t a = triangles[k + static_cast<std::size_t>(e)];
                // The remainder closes the triangle: e = 0, 1, 2 gives the corner pairs 0-1, 1-2
                // and 2-0.
                const std::uint32_t b = triangles[k + static_cast<std::size_t>((e + 1) % 3)];
                const float before = platform::Distance(rest[a], rest[b]);
                const float after = platform::Distance(posed[a], posed[b]);
                // Only growth is kept. An edge going from 0.04 to 0.07 counts as 0.03, while one
                // that shrinks gives a negative number and leaves the maximum alone. The limit is
                // a length, not a ratio.
                worstStretch = std::max(worstStretch, after - before);
            }
        }
        EXPECT_LT(worstStretch, 0.05f) << "a triangle edge grew by " << worstStretch << " m";
    }
}

TEST_F(FigureSkin, AFigureIsOneDrawAndOneShadowDrawStandingOrFallen) {
    platform::Renderer& renderer = platform::Renderer::install(world);
    platform::GameObject& eye = world.CreateGameObject("Camera");
    eye.setTag("MainCamera");
    eye.AddComponent<platform::Camera>();
    eye.transform().setPosition({0.0f, 1.5f, -6.0f});
    std::vector<scenes::CharacterBody> bodies;
    for (int i = 0; i < 3; ++i) {
        // The three stand at x = -1, 0 and 1, in front of a camera 6 m back, so that all of them
        // are in view and the counts below hold.
        bodies.push_back(place(scenes::pedestrianLook(static_cast<std::uint32_t>(i)),
                               BodyKind::pedestrian, {static_cast<float>(i) - 1.0f, 0.0f, 0.0f}));
    }
    step();
    const auto expectDraws = [&](const char* when) {
        // The statistics belong to the last frame drawn, so a step has to come before each call.
        const platform::RenderStats& stats = renderer.stats();
        EXPECT_EQ(stats.visibleRenderers, 3) << when;
        EXPECT_EQ(stats.shadowDrawCalls, 3) << when;
        EXPECT_EQ(stats.drawCalls, 1 + 3 + 3) << when << ": the sky, the figures, their shadows";
    };
    expectDraws("standing");
    // A fallen figure is moved by its ragdoll, yet the totals must stay at 1 + 3 + 3 = 7. Extra
    // renderers on the ragdoll would raise them.
    bodies[1].ragdoll->SwitchOn();
    step();
    expectDraws("one fallen");
}

}  // namespace
