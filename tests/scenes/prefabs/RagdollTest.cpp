/*
 * Checks the handover from a posed figure to a set of falling physics bones. The fixture builds
 * one pedestrian on a flat ground, and each test then calls the ragdoll's switch, directly or by
 * name. The bones don't exist before that call; afterwards each link holds a bone and the model
 * transform it was placed from, so the tests can compare the two. One test looks at the moment of
 * the switch, the others step the physics on and look at where the bones lie.
 */
#include "scenes/prefabs/Ragdoll.h"

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "scenes/prefabs/CharacterBody.h"
#include "scenes/prefabs/FigurePose.h"
#include "tests/scenes/prefabs/PrefabFixture.h"

namespace {

using platform::Vector3;

class RagdollSwitch : public prefab_test::PrefabFixture {
  protected:
    RagdollSwitch() {
        platform::GameObject& ground = world.CreateGameObject("Ground");
        // The box is 1 high and set 0.5 down, so its top lies at y = 0, the level from which the
        // fall test measures bone heights.
        ground.AddComponent<platform::BoxCollider>(Vector3(40.0f, 1.0f, 40.0f),
                                                   Vector3(0.0f, -0.5f, 0.0f));
        body = scenes::buildCharacterBody(world, scenes::pedestrianLook(9),
                                          scenes::BodyKind::pedestrian);
        // Off the origin and turned by 40 degrees, so a bone placed from local instead of world
        // coordinates would miss its source.
        body.root->transform().SetPositionAndRotation(Vector3(1.0f, 0.0f, 2.0f),
                                                      platform::Euler(0.0f, 40.0f, 0.0f));
        step(1);
    }
    scenes::CharacterBody body;
};

TEST_F(RagdollSwitch, KeepsThePoseOfTheMomentAndHidesTheModel) {
    body.pose->ApplyMotion(scenes::Motion::fightPunch, 0.25f, scenes::ArmsMotion::relaxed);
    // No physics bones until the figure falls.
    EXPECT_TRUE(body.ragdoll->links.empty());
    EXPECT_TRUE(body.ragdollRoot->GetComponentsInChildren<platform::Rigidbody>(true).empty());

    body.ragdoll->SwitchOn();
    EXPECT_TRUE(body.ragdoll->isOn());
    EXPECT_TRUE(body.ragdollRoot->activeInHierarchy());
    EXPECT_FALSE(body.model->activeInHierarchy());
    // A kinematic body is not moved by gravity or contacts, and with the capsule off the old body
    // can't push the new bones about.
    EXPECT_TRUE(body.rigidbody->isKinematic());
    EXPECT_FALSE(body.capsule->enabled());
    ASSERT_EQ(body.ragdoll->links.size(), 11u);
    // The model stands still once hidden, so its bones still hold the pose of the moment.
    for (const auto* list : {&body.ragdoll->links, &body.ragdoll->attached}) {
        for (const scenes::Ragdoll::Link& link : *list) {
            const platform::Transform& bone = *link.bone;
            SCOPED_TRACE(bone.gameObject().name());
            EXPECT_LT(platform::Distance(bone.position(), link.source->position()), 1e-4f);
            EXPECT_TRUE(platform::Approximately(bone.rotation(), link.source->rotation()) ||
                        platform::Angle(bone.rotation(), link.source->rotation()) < 0.05f);
        }
    }
    // The fallen figure draws the same skin, so every vertex starts where the model showed it.
    const auto* skin = body.ragdollRoot->GetComponent<platform::SkinnedMeshRenderer>();
    // A null skin must end the test here, since the next line dereferences it.
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->mesh, body.skin->mesh);
    const std::vector<Vector3> fallen = skin->skinnedVertices();
    const std::vector<Vector3> shown = body.skin->skinnedVertices();
    // The loop below indexes both lists by the length of one, so unequal sizes must stop the test
    // first.
    ASSERT_EQ(fallen.size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        ASSERT_LT(platform::Distance(fallen[i], shown[i]), 1e-3f) << "vertex " << i;
    }
}

TEST_F(RagdollSwitch, BonesFallAndComeToRestOnTheGroundInOnePiece) {
    body.ragdoll->SwitchOn();
    stepSeconds(4.0);
    const Vector3 pelvis = body.ragdoll->links[0].bone->position();
    for (const scenes::Ragdoll::Link& link : body.ragdoll->links) {
        const Vector3 p = link.bone->position();
        SCOPED_TRACE(link.bone->gameObject().name());
        EXPECT_GT(p.y, -0.05f);
        EXPECT_LT(p.y, 0.6f) << "every bone lies low once fallen";
        EXPECT_LT(platform::Distance(p, pelvis), 1.2f) << "joints keep the limbs together";
        const auto* rigidbody = link.bone->gameObject().GetComponent<platform::Rigidbody>();
        EXPECT_LT(glm::length(rigidbody->velocity()), 0.5f);
    }
    // The target borrows the pelvis's own height, so only sideways drift counts: a pelvis at (1.6,
    // 0.2, 2.8) is 1.0 from the start and passes.
    EXPECT_LT(platform::Distance(pelvis, Vector3(1.0f, pelvis.y, 2.0f)), 1.5f);
}

TEST_F(RagdollSwitch, SwitchesOnByNameOnceAndASecondSwitchLeavesTheFallenBonesAlone) {
    body.root->SendMessage("SwitchOn");
    ASSERT_TRUE(body.ragdoll->isOn());
    stepSeconds(1.0);
    const Vector3 fallen = body.ragdoll->links[2].bone->position();
    // No physics step runs between the reading and this call, so a shift could only come from the
    // second switch.
    body.ragdoll->SwitchOn();
    EXPECT_LT(platform::Distance(body.ragdoll->links[2].bone->position(), fallen), 1e-5f);
}

}  // namespace
