/*
 * Runs small physics scenes step by step and compares the resulting poses and velocities with
 * values worked out by hand. Most tests build on the fixture's world. Those that repeat a scene
 * under different settings make a fresh world with its own physics for each run, so that nothing
 * carries over. Steps last 0.02 s, and changes made to transforms or bodies between steps are
 * picked up by the next one. Resting heights are half a shape's height above the surface beneath
 * it, with a small tolerance for contact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Layers.h"
#include "platform/physics/MeshCollider.h"
#include "tests/platform/physics/PhysicsFixture.h"

using platform::BoxCollider;
using platform::CapsuleCollider;
using platform::ForceMode;
using platform::GameObject;
using platform::Quaternion;
using platform::Rigidbody;
using platform::SphereCollider;
using platform::Vector3;

namespace {

class Bodies : public testing_support::PhysicsFixture {
  protected:
    // Measures how far the body's up axis leans from the world's. Turning about the vertical does
    // not count as tilt.
    static float tiltDegrees(const Quaternion& q) {
        return platform::Angle(q * platform::vec3::up, platform::vec3::up);
    }
};

TEST_F(Bodies, ADynamicBoxFallsOneStepAtATimeAndComesToRestOnTheFloor) {
    floor();
    Rigidbody& crate = dynamicBox("crate", Vector3(0, 3, 0));

    // Ten steps of free fall, integrated once per fixed step: y = y0 − g·dt²·n(n+1)/2.
    physicsSteps(10);
    // For n = 10 the sum is 55, so the drop is 9.81 · 0.0004 · 55 ≈ 0.216 m. Each step updates the
    // velocity before the position; the other order would give a sum of 45.
    EXPECT_NEAR(crate.transform().position().y, 3.0f - 9.81f * 0.0004f * 55.0f, 1e-4f);
    EXPECT_NEAR(crate.velocity().y, -9.81f * 0.2f, 1e-4f);

    physicsSteps(190);
    const Vector3 rest = crate.transform().position();
    EXPECT_NEAR(rest.y, 0.5f, 0.02f);
    EXPECT_NEAR(rest.x, 0.0f, 1e-3f);
    EXPECT_LT(tiltDegrees(crate.transform().rotation()), 0.5f);
    EXPECT_LT(glm::length(crate.velocity()), 0.05f);
    EXPECT_EQ(crate.position(), rest);

    // Three more seconds at rest are given before sleep is expected. WakeUp then has to take
    // effect at once, without a step in between.
    physicsSteps(150);
    EXPECT_TRUE(crate.IsSleeping());
    crate.WakeUp();
    EXPECT_FALSE(crate.IsSleeping());
}

TEST_F(Bodies, FrozenRotationKeepsACapsuleUprightWhenPushedOffCentre) {
    for (const bool frozen : {true, false}) {
        SCOPED_TRACE(frozen ? "frozen" : "free");
        platform::World fresh;
        platform::PhysicsWorld::install(fresh);
        GameObject& ground = fresh.CreateGameObject("ground");
        ground.transform().setPosition(Vector3(0, -0.5f, 0));
        ground.AddComponent<BoxCollider>(Vector3(50, 1, 50));
        GameObject& character = fresh.CreateGameObject("character");
        // The capsule is 1.8 m high and centred 0.9 m above the object's origin, so its foot is at
        // y = 0, on the top of the ground.
        character.AddComponent<CapsuleCollider>(0.4f, 1.8f, Vector3(0, 0.9f, 0));
        auto& body = character.AddComponent<Rigidbody>();
        body.setMass(70.0f);
        body.setFreezeRotation(frozen);
        EXPECT_EQ(body.freezeRotation(), frozen);

        // A force lasts one step, so it is given again before each frame. The push of 600 N for
        // 0.1 s acts 0.8 m above the capsule's middle, which tips a free body but can only slide a
        // frozen one.
        for (int i = 0; i < 5; ++i) {
            body.AddForceAtPosition(Vector3(600, 0, 0),
                                    Vector3(0, 1.7f, 0));  // a shove at the head
            fresh.frame(0.02);
        }
        for (int i = 0; i < 100; ++i) {
            fresh.frame(0.02);
        }
        const float tilt = tiltDegrees(character.transform().rotation());
        if (frozen) {
            EXPECT_LT(tilt, 0.01f);
            EXPECT_GT(character.transform().position().x, 0.005f) << "it slides instead";
        } else {
            EXPECT_GT(tilt, 45.0f) << "the control case falls over";
        }
    }
}

TEST_F(Bodies, AKinematicBodyFollowsItsTransformAndPushesDynamicBodiesAside) {
    GameObject& pusher = world.CreateGameObject("pusher");
    pusher.AddComponent<BoxCollider>(Vector3(1, 2, 2));
    auto& kinematic = pusher.AddComponent<Rigidbody>();
    kinematic.setIsKinematic(true);
    GameObject& ball = world.CreateGameObject("ball");
    ball.transform().setPosition(Vector3(2, 0, 0));
    ball.AddComponent<SphereCollider>(0.5f);
    ball.AddComponent<Rigidbody>().setUseGravity(false);

    for (int i = 1; i <= 60; ++i) {
        // The pusher is moved through its transform, and the body must report the same place after
        // the very next step. Its speed is derived from that movement: 0.05 m in 0.02 s.
        pusher.transform().setPosition(Vector3(0.05f * static_cast<float>(i), 0, 0));  // 2.5 m/s
        physicsSteps(1);
        EXPECT_NEAR(kinematic.position().x, 0.05f * static_cast<float>(i), 1e-5f);
    }
    EXPECT_NEAR(kinematic.velocity().x, 2.5f, 1e-3f);
    EXPECT_NEAR(pusher.transform().position().x, 3.0f, 1e-5f) << "physics never moves it";
    // The box ends at x = 3 with its front face at 3.5, so a ball of radius 0.5 must have its
    // centre near 4. The test allows 5 cm less.
    EXPECT_GT(ball.transform().position().x, 3.0f + 0.5f + 0.5f - 0.05f) << "pushed ahead";
}

TEST_F(Bodies, AKinematicBodyThatStoodStillPushesAndBlocksOnceItMovesAgain) {
    // A kinematic body left alone rests; whatever moves it next, it must carry its speed into
    // what is in the way: a ball asleep beside it, and a ball thrown at it.
    enum class Mover { Transform, Parent, MovePosition };
    // The three movers take the box along the same world path, since the child sits 1 m above the
    // rig. What differs is who is told of the movement: the object, its parent or the body.
    for (const Mover mover : {Mover::Transform, Mover::Parent, Mover::MovePosition}) {
        SCOPED_TRACE(static_cast<int>(mover));
        platform::World fresh;
        platform::PhysicsWorld::install(fresh);
        GameObject& ground = fresh.CreateGameObject("ground");
        ground.transform().setPosition(Vector3(0, -0.5f, 0));
        ground.AddComponent<BoxCollider>(Vector3(100, 1, 100));
        GameObject& rig = fresh.CreateGameObject("rig");
        GameObject& pusher = fresh.CreateGameObject("pusher", &rig.transform());
        pusher.transform().setLocalPosition(Vector3(0, 1, 0));
        pusher.AddComponent<BoxCollider>(Vector3(1, 2, 2));
        auto& kinematic = pusher.AddComponent<Rigidbody>();
        kinematic.setIsKinematic(true);
        GameObject& ball = fresh.CreateGameObject("ball");
        ball.transform().setPosition(Vector3(2, 0.5f, 0));
        ball.AddComponent<SphereCollider>(0.5f);
        auto& ballBody = ball.AddComponent<Rigidbody>();
        GameObject& thrown = fresh.CreateGameObject("thrown");
        thrown.transform().setPosition(Vector3(-4, 1, 0));
        thrown.AddComponent<SphereCollider>(0.25f);
        auto& thrownBody = thrown.AddComponent<Rigidbody>();
        // Without gravity this ball hangs at x = -4 during the four seconds in which the other one
        // falls asleep.
        thrownBody.setUseGravity(false);
        for (int i = 0; i < 200; ++i) {
            fresh.frame(0.02);
        }
        ASSERT_TRUE(ballBody.IsSleeping());

        // At 10 m/s the ball gains 7.5 m/s on the box and closes the 3.25 m between them in about
        // 0.43 s, some 22 steps. Unhindered it would reach x = 8 by the end of the 60 steps.
        thrownBody.setVelocity(Vector3(10, 0, 0));
        for (int i = 1; i <= 60; ++i) {
            const float x = 0.05f * static_cast<float>(i);  // 2.5 m/s
            switch (mover) {
                case Mover::Transform:
                    pusher.transform().setPosition(Vector3(x, 1, 0));
                    break;
                case Mover::Parent:
                    rig.transform().setPosition(Vector3(x, 0, 0));
                    break;
                case Mover::MovePosition:
                    kinematic.MovePosition(Vector3(x, 1, 0));
                    break;
            }
            fresh.frame(0.02);
            ASSERT_NEAR(kinematic.velocity().x, 2.5f, 1e-3f) << "step " << i;
        }
        EXPECT_GT(ball.transform().position().x, 3.0f + 0.5f + 0.5f - 0.05f) << "pushed ahead";
        // The box's rear face ends at x = 2.5, so a ball beyond that has passed into or through
        // it.
        EXPECT_LT(thrown.transform().position().x, 3.0f - 0.5f) << "stopped by the box";

        // One frame without a move is enough to bring the speed to exactly zero. A speed kept from
        // the last move would go on pushing whatever touches the box.
        fresh.frame(0.02);
        EXPECT_EQ(kinematic.velocity(), Vector3(0)) << "stands still again";
    }
}

TEST_F(Bodies, AStaticColliderCarriedByItsParentIsFollowed) {
    floor();
    GameObject& rig = world.CreateGameObject("rig");
    GameObject& shelf = world.CreateGameObject("shelf", &rig.transform());
    shelf.transform().setLocalPosition(Vector3(0, 2, 0));
    auto& board = shelf.AddComponent<BoxCollider>(Vector3(2, 0.2f, 2));
    Rigidbody& crate = dynamicBox("crate", Vector3(0, 2.6f, 0));
    physicsSteps(200);
    // The board's top is at 2 + 0.1 m and the crate's half height is 0.5 m, which puts the crate's
    // centre at 2.6.
    ASSERT_NEAR(crate.transform().position().y, 2.6f, 0.02f);
    ASSERT_TRUE(crate.IsSleeping());

    rig.transform().setPosition(Vector3(10, 0, 0));
    physicsSteps(1);
    // The ray runs from y = 5 down to y = 1, so it can reach the board at its new place but not
    // the floor.
    const auto there = physics.Raycast(Vector3(10, 5, 0), Vector3(0, -1, 0), 4.0f);
    ASSERT_TRUE(there.has_value());
    EXPECT_EQ(there->collider, &board);
    // At y = 2 this ray crosses the place the board has left and passes just under the crate,
    // whose bottom is still near 2.1. A hit would therefore mean the old shape was left behind.
    EXPECT_FALSE(physics.Raycast(Vector3(-3, 2, 0), Vector3(1, 0, 0), 6.0f)) << "gone from here";
    physicsSteps(100);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f) << "falls once the shelf is gone";
}

// A step visits only the colliders told of a change since the last one; a floor that is
// itself still but changes layer, or is carried off by an ancestor after its parent moved
// unread, is among them.
TEST_F(Bodies, AStillFloorTakenAwayByItsLayerOrAnAncestorDropsTheSleepingCrate) {
    platform::LayerMask::SetLayerName(11, "BodyTestPassThrough");
    physics.IgnoreLayerCollision(0, 11);
    floor();
    struct Case {
        const char* what;
        void (*change)(GameObject& rig, GameObject& mount, GameObject& board);
    };
    const Case cases[] = {
        {"a layer the crate passes through",
         [](GameObject&, GameObject&, GameObject& board) { board.setLayer(11); }},
        {"the rig moving after the mount",
         [](GameObject& rig, GameObject& mount, GameObject&) {
             // The order matters: the mount moves first and its new pose is not read before the
             // rig moves. The mount's own 0.1 m leaves the 2 m board under the crate, so it is the
             // rig's 10 m that takes the support away.
             mount.transform().setLocalPosition(Vector3(0, 0, 0.1f));
             rig.transform().setPosition(rig.transform().position() + Vector3(0, 0, 10));
         }},
    };
    struct Shelf {
        GameObject* rig;
        GameObject* mount;
        GameObject* board;
        Rigidbody* crate;
    };
    std::vector<Shelf> shelves;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The shelves stand 20 m apart, so the cases can share one world and one settling time
        // without touching.
        const float x = 20.0f * static_cast<float>(i);
        GameObject& rig = world.CreateGameObject("rig");
        rig.transform().setPosition(Vector3(x, 0, 0));
        GameObject& mount = world.CreateGameObject("mount", &rig.transform());
        GameObject& board = world.CreateGameObject("board", &mount.transform());
        board.transform().setLocalPosition(Vector3(0, 2, 0));
        board.AddComponent<BoxCollider>(Vector3(2, 0.2f, 2));
        shelves.push_back({&rig, &mount, &board, &dynamicBox("crate", Vector3(x, 2.6f, 0))});
    }
    physicsSteps(200);
    for (std::size_t i = 0; i < shelves.size(); ++i) {
        // The crate must be asleep before the change, or it would fall without having to be woken
        // and the test would prove nothing.
        ASSERT_TRUE(shelves[i].crate->IsSleeping()) << cases[i].what;
        cases[i].change(*shelves[i].rig, *shelves[i].mount, *shelves[i].board);
    }
    physicsSteps(100);
    for (std::size_t i = 0; i < shelves.size(); ++i) {
        EXPECT_NEAR(shelves[i].crate->transform().position().y, 0.5f, 0.02f) << cases[i].what;
    }
}

TEST_F(Bodies, MovePositionCarriesAKinematicBodyThereDuringTheNextStep) {
    GameObject& lift = world.CreateGameObject("lift");
    lift.AddComponent<BoxCollider>();
    auto& body = lift.AddComponent<Rigidbody>();
    body.setIsKinematic(true);
    physicsSteps(1);

    body.MovePosition(Vector3(0, 0.1f, 0));
    body.MoveRotation(platform::Euler(0, 90, 0));
    EXPECT_EQ(lift.transform().position(), Vector3(0)) << "nothing moves before the step";
    physicsSteps(1);
    EXPECT_NEAR(lift.transform().position().y, 0.1f, 1e-6f);
    EXPECT_TRUE(platform::Approximately(lift.transform().rotation(), platform::Euler(0, 90, 0)));
    // The lift covers 0.1 m in one step of 0.02 s, which makes 5 m/s.
    EXPECT_NEAR(body.velocity().y, 5.0f, 1e-3f);
}

TEST_F(Bodies, ForceModesChangeTheVelocityAsTheirUnitsSay) {
    struct Case {
        ForceMode mode;
        float expected;  // m/s after one step of 0.02 s, mass 2, push of 10
    };
    // With mass 2 and a step of 0.02 s, a push of 10 gives 10 / 2 · 0.02 = 0.1 as a force, 10 ·
    // 0.02 = 0.2 as an acceleration, 10 / 2 = 5 as an impulse and 10 as a velocity change. The
    // first two depend on the step length, the last two do not.
    const Case cases[] = {{ForceMode::Force, 0.1f},
                          {ForceMode::Acceleration, 0.2f},
                          {ForceMode::Impulse, 5.0f},
                          {ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        platform::World fresh;
        platform::PhysicsWorld::install(fresh);
        GameObject& object = fresh.CreateGameObject("pushed");
        object.AddComponent<SphereCollider>(0.5f);
        auto& body = object.AddComponent<Rigidbody>();
        body.setMass(2.0f);
        body.setUseGravity(false);
        body.AddForce(Vector3(10, 0, 0), c.mode);
        EXPECT_EQ(body.velocity(), Vector3(0)) << "applied by the step, not at once";
        fresh.frame(0.02);
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-5f);
        // Without gravity or a new push the speed must stay as it is. A force that was not cleared
        // would add its share again.
        fresh.frame(0.02);
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-5f) << "a force lasts one step";
    }
}

TEST_F(Bodies, DragSlowsABodyByOneOverOnePlusDragTimesTheStep) {
    Rigidbody& puck = dynamicBox("puck", Vector3(0, 10, 0));
    puck.setUseGravity(false);
    puck.setDrag(5.0f);
    puck.setVelocity(Vector3(10, 0, 0));
    physicsSteps(1);
    // The divisor is 1 + 5 · 0.02 = 1.1, so 10 m/s becomes about 9.09 after one step and 8.26
    // after two.
    EXPECT_NEAR(puck.velocity().x, 10.0f / (1.0f + 5.0f * 0.02f), 1e-3f);
    physicsSteps(1);
    EXPECT_NEAR(puck.velocity().x, 10.0f / std::pow(1.1f, 2.0f), 1e-3f);

    puck.setDrag(-1.0f);
    EXPECT_TRUE(logged("Rigidbody drag -1.000000 on puck refused: it must be 0 or more"));
    puck.setMass(0.0f);
    EXPECT_TRUE(logged("Rigidbody mass 0.000000 on puck refused: it must be above 0"));
    // A refused value is not stored, so the mass is still what it was before the call.
    EXPECT_EQ(puck.mass(), 1.0f);
}

TEST_F(Bodies, CollidersOnChildObjectsArePartsOfTheBodyAndScaleAppliesToThem) {
    floor();
    // A dumbbell: two spheres of radius 0.5 on children one metre either side of the root.
    GameObject& dumbbell = world.CreateGameObject("dumbbell");
    dumbbell.transform().setPosition(Vector3(0, 2, 0));
    // The root has no collider of its own, so the body's shape comes entirely from the two
    // children. As they are equal, the centre of mass lies midway between them, at the root.
    auto& body = dumbbell.AddComponent<Rigidbody>();
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& end = world.CreateGameObject("end", &dumbbell.transform());
        end.transform().setLocalPosition(Vector3(side, 0, 0));
        end.AddComponent<SphereCollider>(0.5f);
    }
    // A unit box scaled to 2 m.
    GameObject& big = world.CreateGameObject("big");
    big.transform().setPosition(Vector3(10, 3, 0));
    big.transform().setLocalScale(Vector3(2.0f));
    big.AddComponent<BoxCollider>();
    big.AddComponent<Rigidbody>();

    physicsSteps(150);
    EXPECT_NEAR(dumbbell.transform().position().y, 0.5f, 0.02f) << "rests on both ends";
    EXPECT_LT(tiltDegrees(dumbbell.transform().rotation()), 1.0f);
    EXPECT_NEAR(body.worldCenterOfMass().x, dumbbell.transform().position().x, 1e-3f);
    EXPECT_NEAR(big.transform().position().y, 1.0f, 0.02f);

    // Growing the box later rebuilds its shape.
    big.transform().setLocalScale(Vector3(4.0f));
    // At four times its size the box reaches 2 m below its centre and would be sunk into the floor
    // at its old height of 1 m. Lifted to y = 3, it starts 1 m clear and falls to rest at 2.
    big.transform().setPosition(Vector3(10, 3, 0));
    physicsSteps(150);
    EXPECT_NEAR(big.transform().position().y, 2.0f, 0.03f);
}

TEST_F(Bodies, ChildBodiesWriteTheirPoseAfterTheirParents) {
    GameObject& parent = world.CreateGameObject("parent");
    parent.transform().setPosition(Vector3(0, 10, 0));
    parent.AddComponent<BoxCollider>();
    auto& parentBody = parent.AddComponent<Rigidbody>();
    GameObject& child = world.CreateGameObject("child", &parent.transform());
    child.transform().setLocalPosition(Vector3(3, 0, 0));
    child.AddComponent<BoxCollider>();
    auto& childBody = child.AddComponent<Rigidbody>();
    // The child is a body in its own right, so the parent's movement must not carry it along. Its
    // local pose has to be worked out from the parent's new pose; written before the parent, it
    // would be dragged by the parent's step.
    childBody.setUseGravity(false);
    parentBody.setVelocity(Vector3(0, 0, 5));

    physicsSteps(20);
    // The parent fell and drifted; the weightless child stayed where physics put it.
    EXPECT_NEAR(parent.transform().position().y, 10.0f - 9.81f * 0.0004f * 210.0f, 1e-3f);
    // The parent drifts at 5 m/s for 20 steps of 0.02 s, which makes 2 m.
    EXPECT_NEAR(parent.transform().position().z, 2.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(child.transform().position(), Vector3(3, 10, 0)), 0.0f, 1e-4f);
    EXPECT_EQ(child.transform().position(), childBody.position());
}

TEST_F(Bodies, InterpolationShowsTheBodyBetweenItsLastTwoSteps) {
    Rigidbody& falling = dynamicBox("falling", Vector3(0, 10, 0));
    falling.setInterpolation(platform::RigidbodyInterpolation::Interpolate);
    physicsSteps(5);
    const float fifth = falling.position().y;
    // Exactly one step runs and no time is left over, so the transform shows the older of the last
    // two poses. Half a step later it shows their mean, and after another half the newer one,
    // while the body itself is already at the seventh.
    step(1, 0.02);
    const float sixth = falling.position().y;
    EXPECT_NEAR(falling.transform().position().y, fifth, 1e-4f) << "shown one step behind";
    step(1, 0.01);  // half a step: no physics step runs
    EXPECT_NEAR(falling.transform().position().y, (fifth + sixth) * 0.5f, 1e-4f);
    EXPECT_EQ(falling.position().y, sixth);
    step(1, 0.01);
    EXPECT_NEAR(falling.transform().position().y, sixth, 1e-4f);
    EXPECT_LT(falling.position().y, sixth);

    // Without interpolation the transform holds the last step's pose.
    falling.setInterpolation(platform::RigidbodyInterpolation::None);
    step(1, 0.01);
    EXPECT_EQ(falling.transform().position().y, falling.position().y);
}

TEST_F(Bodies, TurningKinematicOffLetsABodyFallAndBackOnHoldsIt) {
    GameObject& limb = world.CreateGameObject("limb");
    limb.transform().setPosition(Vector3(0, 5, 0));
    limb.AddComponent<BoxCollider>();
    auto& body = limb.AddComponent<Rigidbody>();
    body.setIsKinematic(true);
    physicsSteps(20);
    EXPECT_EQ(limb.transform().position().y, 5.0f);

    body.setIsKinematic(false);
    physicsSteps(20);
    // The fall begins from rest at the moment of release: 20 steps give a sum of 210 and a drop of
    // about 0.82 m. Time spent as a kinematic body must not have built up any speed.
    EXPECT_NEAR(limb.transform().position().y, 5.0f - 9.81f * 0.0004f * 210.0f, 1e-3f);

    body.setIsKinematic(true);
    const float held = limb.transform().position().y;
    physicsSteps(20);
    EXPECT_EQ(limb.transform().position().y, held);
}

TEST_F(Bodies, AListenerHearsEachChangeOfKinematic) {
    Rigidbody& body = dynamicBox("box", Vector3(0, 5, 0));
    std::vector<bool> heard;
    body.onKinematicChanged = [&](bool kinematic) {
        heard.push_back(kinematic);
        EXPECT_EQ(body.isKinematic(), kinematic) << "told after the change";
    };
    body.setIsKinematic(true);
    // Setting the value it already has is no change, so the listener is not called and only two
    // entries are expected.
    body.setIsKinematic(true);
    body.setIsKinematic(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    // A listener may drop itself while it runs.
    body.onKinematicChanged = [&](bool kinematic) {
        heard.push_back(kinematic);
        // This replaces the function while it is being called, so the body has to cope with its
        // listener vanishing mid-call. The entry is recorded first, and the next change goes
        // unheard.
        body.onKinematicChanged = nullptr;
    };
    body.setIsKinematic(true);
    body.setIsKinematic(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

TEST_F(Bodies, AJointKeepsAHangingBodyAtItsAnchorWithinItsCone) {
    GameObject& hook = world.CreateGameObject("hook");
    hook.transform().setPosition(Vector3(0, 5, 0));
    hook.AddComponent<SphereCollider>(0.1f);
    auto& hookBody = hook.AddComponent<Rigidbody>();
    hookBody.setIsKinematic(true);
    GameObject& limb = world.CreateGameObject("limb");
    limb.transform().setPosition(Vector3(0, 4, 0));
    limb.AddComponent<CapsuleCollider>(0.1f, 1.0f);
    auto& limbBody = limb.AddComponent<Rigidbody>();
    auto& joint = limb.AddComponent<platform::CharacterJoint>();
    joint.setConnectedBody(&hookBody);
    // The anchor is in the limb's own space: 1 m above its centre at y = 4 is the hook's centre at
    // y = 5. The axis points down, along the limb's hanging direction, so the swing is measured
    // from there.
    joint.setAnchor(Vector3(0, 1, 0));
    joint.setAxis(Vector3(0, -1, 0));
    joint.setSwingAxis(Vector3(1, 0, 0));
    joint.setLimits(30.0f, 30.0f, 10.0f);
    // A point mass on a 1 m arm at 8 m/s has the energy to rise v²/2g ≈ 3.3 m, more than the 2 m
    // to the top of its circle. It is therefore the joint's limit, not gravity, that must stop the
    // swing.
    limbBody.setVelocity(Vector3(0, 0, 8));

    float widest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        physicsSteps(1);
        const Vector3 hang = limb.transform().position() - Vector3(0, 5, 0);
        EXPECT_NEAR(glm::length(hang), 1.0f, 0.1f) << "step " << i;
        widest = std::max(widest, platform::Angle(hang, platform::vec3::down));
    }
    EXPECT_GT(widest, 20.0f) << "it swung";
    EXPECT_LT(widest, 36.0f) << "but not past its cone";

    // Without its connected body the joint ends and the limb falls.
    world.Destroy(hook);
    physicsSteps(30);
    // While jointed, the limb cannot hang lower than about 3.9, given the 0.1 m of play allowed
    // above, so a height under 3 shows that it was let go.
    EXPECT_LT(limb.transform().position().y, 3.0f);
}

TEST_F(Bodies, TheSameSceneStepsToTheSamePosesInAnotherWorld) {
    auto run = [](platform::World& w) {
        platform::PhysicsWorld::install(w);
        GameObject& ground = w.CreateGameObject("ground");
        ground.transform().setPosition(Vector3(0, -0.5f, 0));
        ground.AddComponent<BoxCollider>(Vector3(20, 1, 20));
        std::vector<GameObject*> stack;
        for (int i = 0; i < 12; ++i) {
            GameObject& crate = w.CreateGameObject("crate");
            // Neighbouring crates start 1.1 m apart in height, shifted sideways and turned by 13°
            // more each time, so they land on one another unevenly. Such a pile makes many
            // contacts, and a small difference in their handling would grow over the 200 frames.
            crate.transform().setPosition(
                Vector3(0.3f * static_cast<float>(i % 3), 0.6f + 1.1f * static_cast<float>(i), 0));
            crate.transform().setRotation(platform::Euler(0, 13.0f * static_cast<float>(i), 0));
            crate.AddComponent<BoxCollider>();
            crate.AddComponent<Rigidbody>();
            stack.push_back(&crate);
        }
        for (int i = 0; i < 200; ++i) {
            w.frame(0.02);
        }
        std::vector<float> state;
        for (GameObject* crate : stack) {
            const Vector3 p = crate->transform().position();
            state.insert(state.end(), {p.x, p.y, p.z});
        }
        return state;
    };
    platform::World first;
    platform::World second;
    // The 36 coordinates are compared for exact equality, without a tolerance, so even a
    // difference in rounding fails the test.
    EXPECT_EQ(run(first), run(second));
}

TEST_F(Bodies, AMeshColliderOnARigidBodyIsLeftOutWithALogLine) {
    GameObject& object = world.CreateGameObject("sculpture");
    object.AddComponent<platform::MeshCollider>(
        std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, std::vector<int>{0, 1, 2});
    object.AddComponent<Rigidbody>().setIsKinematic(true);
    physicsSteps(1);
    EXPECT_TRUE(
        logged("MeshCollider on sculpture belongs to the rigid body of sculpture: triangle "
               "meshes are static only, so it is left out of physics"));
    // The point (0.2, 0.2) lies inside the triangle, so the ray would hit if the mesh had been
    // taken into physics.
    EXPECT_FALSE(physics.Raycast(Vector3(0.2f, 1, 0.2f), Vector3(0, -1, 0)));

    platform::MeshCollider bad;
    // With a single vertex only index 0 is valid, so the message names index 1, the first one out
    // of range.
    bad.setMesh({{0, 0, 0}}, {0, 1, 2});
    EXPECT_TRUE(logged("MeshCollider mesh refused (index 1 is outside the 1 vertices)"));
}

}  // namespace
