/*
 * Checks how a figure's bones move, by two routes. Some tests call ApplyMotion and read the bones
 * at once; others set animator parameters, step the world and read where the clips have brought
 * the figure. Positions are mostly read in the root's own space, with x to the right, y up and z
 * ahead. Tests that tune poses, rates or motions put a table into the world's services first and
 * build the figure afterwards, because the tables are expected to reach figures built after them.
 */
#include "scenes/prefabs/FigurePose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "scenes/prefabs/BodyPoseTable.h"
#include "scenes/prefabs/CharacterBody.h"
#include "tests/scenes/prefabs/PrefabFixture.h"

namespace {

using platform::Vector3;
using scenes::ArmsMotion;
using scenes::BodyKind;
using scenes::Motion;

class FigurePosing : public prefab_test::PrefabFixture {
  protected:
    // Bodies built here share the first player look, so two of them in one test differ only by
    // kind or by the tables present when they were built.
    scenes::CharacterBody build(BodyKind kind = BodyKind::player) {
        return scenes::buildCharacterBody(world, scenes::playerLooks()[0], kind);
    }
    // Positions relative to the root, so the same pose reads the same wherever the body is.
    static Vector3 at(const scenes::CharacterBody& body, const platform::Transform& t) {
        // With an unturned, unscaled root at (3, 0, 0), a head at (3, 1.7, 0) reads as (0, 1.7,
        // 0). A root that falls or is moved aside therefore does not disturb the expectations.
        return body.root->transform().InverseTransformPoint(t.position());
    }
};

TEST_F(FigurePosing, TheWorldsArmPoseTableReplacesTheBuiltInPoseOfFiguresBuiltAfterIt) {
    // Built before the table exists, so it keeps the built-in arms and serves as the reference.
    const scenes::CharacterBody builtIn = build();
    scenes::ArmPoses table;
    // Only the right upper arm is changed. The left hand is compared at the end to show that the
    // other values of the table still equal the built-in ones.
    table.pistolAim.upperArmR = Vector3(-45.0f, 0.0f, -6.0f);  // the arm half raised
    world.services().emplace<scenes::ArmPoseTable>().poses = table;
    const scenes::CharacterBody tuned = build();
    // Both bodies get the same motion, time and arms with no world step in between, so a
    // difference between the hands can come only from the table.
    builtIn.pose->ApplyMotion(Motion::idle, 0.0f, ArmsMotion::pistolAim);
    tuned.pose->ApplyMotion(Motion::idle, 0.0f, ArmsMotion::pistolAim);
    const Vector3 level = at(builtIn, *builtIn.bones.handR);
    const Vector3 lowered = at(tuned, *tuned.bones.handR);
    EXPECT_LT(lowered.y, level.y - 0.1f) << "the tuned arm points down between level and hanging";
    EXPECT_NEAR(glm::distance(at(tuned, *tuned.bones.handL), at(builtIn, *builtIn.bones.handL)),
                0.0f, 1e-4f);
}

TEST_F(FigurePosing, MotorParametersItReadsExistWithTheirTypesInTheControllersThatMoveBodies) {
    using platform::anim::ParameterType;
    auto& system = *world.services().find<platform::AnimatorSystem>();
    for (const char* file : {"player.json", "pedestrian.json"}) {
        SCOPED_TRACE(file);
        const auto controller = system.controller(file);
        ASSERT_TRUE(controller);
        // The names are spelled out again here, so renaming a parameter in a controller fails this
        // test instead of going unnoticed by the posing.
        const std::pair<const char*, ParameterType> read[] = {
            {"Forward", ParameterType::Float},  {"Turn", ParameterType::Float},
            {"Crouch", ParameterType::Bool},    {"OnGround", ParameterType::Bool},
            {"isHandsUp", ParameterType::Bool},
        };
        for (const auto& [name, type] : read) {
            const int index = controller->findParameter(name);
            // A negative index means the name was not found. The assertion has to stop the test
            // here, since the cast below would turn -1 into a huge index.
            ASSERT_GE(index, 0) << name;
            EXPECT_EQ(controller->parameters[static_cast<std::size_t>(index)].type, type) << name;
        }
    }
}

// The posing reads state and clip names every frame; names that fit the string's own buffer
// keep that free of allocations.
TEST_F(FigurePosing, EveryClipOfEveryControllerHasAPoseAndAShortName) {
    // An empty string's capacity is the size of its built-in buffer, 15 characters in some common
    // standard libraries and 22 in others. "arms_relaxed" has 12 and fits either way.
    const std::size_t shortName = std::string().capacity();
    auto& system = *world.services().find<platform::AnimatorSystem>();
    for (const char* file : {"player.json", "pedestrian.json", "walker.json", "passenger.json"}) {
        SCOPED_TRACE(file);
        const auto controller = system.controller(file);
        ASSERT_TRUE(controller);
        for (const auto& layer : controller->layers) {
            // The layer decides which lookup must know the clip: armsOfClip for the upper body,
            // motionOfClip for the other layers.
            const bool upper = layer.name == "Upper Body";
            for (const auto& state : layer.states) {
                EXPECT_LE(state.name.size(), shortName) << state.name;
                std::vector<std::string> clips{state.clip.name};
                // A state with choices plays one of their clips, so its own clip name is dropped
                // from the list and the names of the choices are checked instead.
                if (!state.choices.empty()) {
                    clips.clear();
                    for (const auto& choice : state.choices) {
                        clips.push_back(choice.clip.name);
                    }
                }
                for (const std::string& clip : clips) {
                    EXPECT_LE(clip.size(), shortName) << clip;
                    if (upper) {
                        // A result of relaxed is accepted only for the clip that really means it.
                        // From another name it is taken as a sign that the clip has no arm pose.
                        EXPECT_TRUE(clip == "arms_relaxed" ||
                                    scenes::armsOfClip(clip) != ArmsMotion::relaxed)
                            << clip;
                    } else {
                        // The same rule for whole-body clips: idle is a proper answer for "idle"
                        // alone and counts as a missing pose for other names.
                        EXPECT_TRUE(clip == "idle" || scenes::motionOfClip(clip) != Motion::idle)
                            << clip;
                    }
                }
            }
        }
    }
}

TEST_F(FigurePosing, EachMotionReadsAtAGlance) {
    const scenes::CharacterBody body = build();
    const scenes::BodyBones& b = body.bones;
    // Read before a motion is applied, so the crouching and riding cases can compare against the
    // hips of the untouched body.
    const float restHips = at(body, *b.hips).y;
    const float height = scenes::playerLooks()[0].height;
    struct Case {
        const char* what;
        Motion motion;
        float t;
        ArmsMotion arms;
        // Runs after the motion has been applied. The lambdas capture by reference and read the
        // bones when called, so they see the pose of their own case.
        std::function<bool()> holds;
    };
    // The cases pose one body in turn without resetting it. The order adds a check of its own:
    // standing comes last, after the rifle aim, so the arms must come back down from the aim.
    const Case cases[] = {
        {"dead lies on the ground", Motion::dead, 1.0f, ArmsMotion::relaxed,
         [&] { return at(body, *b.head).y < 0.45f && at(body, *b.hips).y < 0.35f; }},
        {"hands up raises both hands over the head", Motion::handsUp, 0.3f, ArmsMotion::relaxed,
         [&] {
             const float head = at(body, *b.head).y;
             return at(body, *b.handL).y > head && at(body, *b.handR).y > head;
         }},
        {"swimming lies face down, head first", Motion::swim, 0.2f, ArmsMotion::relaxed,
         [&] {
             // Lying flat shows as head and hips at nearly the same height, with the head well
             // ahead along z. Upright, the height difference would be far over 0.3.
             const Vector3 head = at(body, *b.head);
             const Vector3 hips = at(body, *b.hips);
             return std::abs(head.y - hips.y) < 0.3f && head.z > hips.z + 0.35f;
         }},
        {"driving a car sits with the knees forward", Motion::carSit, 0.5f, ArmsMotion::relaxed,
         [&] {
             // The hips must sit at the height the body itself reports as seatedHipsHeight, to
             // within a centimetre. The lower leg's position is its upper end, so it stands for
             // the knee.
             return std::abs(at(body, *b.hips).y - body.seatedHipsHeight) < 0.01f &&
                    at(body, *b.lowerLegL).z > 0.3f && at(body, *b.handL).z > 0.2f;
         }},
        {"riding a bike sits astride with the hands forward", Motion::bikeSit, 0.5f,
         ArmsMotion::relaxed,
         [&] {
             // Sitting astride shows in the gap between the knees: the right one must lie more
             // than 0.3 to the right of the left one.
             return at(body, *b.hips).y < restHips * 0.8f &&
                    at(body, *b.lowerLegR).x - at(body, *b.lowerLegL).x > 0.3f &&
                    at(body, *b.handR).z > 0.3f;
         }},
        {"a punch throws the right fist forward first", Motion::punch, 0.43f, ArmsMotion::relaxed,
         [&] { return at(body, *b.handR).z > 0.45f && at(body, *b.handL).z < 0.3f; }},
        {"and then the left", Motion::punch, 0.86f, ArmsMotion::relaxed,
         [&] { return at(body, *b.handL).z > 0.45f && at(body, *b.handR).z < 0.3f; }},
        {"a kick lifts the right foot forward", Motion::kick, 0.6f, ArmsMotion::relaxed,
         [&] { return at(body, *b.footR).z > 0.5f && at(body, *b.footR).y > 0.5f; }},
        {"crouching lowers the hips", Motion::crouch, 0.0f, ArmsMotion::relaxed,
         [&] { return at(body, *b.hips).y < restHips * 0.75f; }},
        {"a pistol aim holds the gun hand out at shoulder height", Motion::idle, 0.0f,
         ArmsMotion::pistolAim,
         [&] {
             const Vector3 hand = at(body, *b.handR);
             // This direction is in world space while the hand is in root space. The two can be
             // used together only because this body is not moved or turned. A forward z over 0.95
             // means the gun points within about 18 degrees of straight ahead.
             const Vector3 aim = body.gunSocket->forward();
             return hand.z > 0.45f && std::abs(hand.y - at(body, *b.upperArmR).y) < 0.12f &&
                    aim.z > 0.95f && at(body, *b.handL).z < 0.2f;
         }},
        {"a rifle aim holds both hands forward", Motion::walk, 0.3f, ArmsMotion::rifleAim,
         [&] {
             return at(body, *b.handR).z > 0.15f && at(body, *b.handL).z > 0.35f &&
                    body.gunSocket->forward().z > 0.9f;
         }},
        {"standing keeps the hands low at the sides", Motion::idle, 0.0f, ArmsMotion::relaxed,
         [&] {
             return at(body, *b.handL).y < height * 0.5f && at(body, *b.handL).x < -0.15f &&
                    at(body, *b.handR).x > 0.15f;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        body.pose->ApplyMotion(c.motion, c.t, c.arms);
        EXPECT_TRUE(c.holds());
    }
}

TEST_F(FigurePosing, NoTwoMotionsShareAPose) {
    const scenes::CharacterBody body = build();
    const scenes::BodyBones& b = body.bones;
    const platform::Transform* probes[] = {b.head.get(),  b.handL.get(), b.handR.get(),
                                           b.footL.get(), b.footR.get(), b.hips.get()};
    std::vector<std::vector<Vector3>> seen;
    // Walks the enum by number from 0 to Motion::shoot, so it relies on the values being
    // contiguous and on shoot being the last. A motion added after shoot would not be covered
    // until this bound is moved.
    for (int m = 0; m <= static_cast<int>(Motion::shoot); ++m) {
        // Sampled through the clip: mirrored strikes differ only in the order of their blows.
        std::vector<Vector3> sample;
        // Four moments with six probes give 24 positions per motion, in the same order for each
        // motion, so equal indices can be compared.
        for (const float t : {0.25f, 0.45f, 0.65f, 0.88f}) {
            body.pose->ApplyMotion(static_cast<Motion>(m), t, ArmsMotion::relaxed);
            for (const platform::Transform* p : probes) {
                sample.push_back(at(body, *p));
            }
        }
        for (std::size_t other = 0; other < seen.size(); ++other) {
            float difference = 0.0f;
            for (std::size_t i = 0; i < sample.size(); ++i) {
                // Keeps the largest gap between matching probes. Two motions count as different
                // once a single probe at a single moment is more than 5 cm apart, however alike
                // the rest is.
                difference = std::max(difference, platform::Distance(sample[i], seen[other][i]));
            }
            EXPECT_GT(difference, 0.05f) << "motion " << m << " looks like motion " << other;
        }
        // Stored after the comparisons, so a motion is not compared with itself and each pair is
        // checked once.
        seen.push_back(sample);
    }
}

TEST_F(FigurePosing, FollowsTheAnimatorParametersTheGameSets) {
    const scenes::CharacterBody player = build(BodyKind::player);
    const scenes::CharacterBody officer =
        scenes::buildCharacterBody(world, scenes::policeLook(1), BodyKind::police);
    // Both bodies are built at the same spot. Moving the officer before the first step keeps them
    // from overlapping when physics runs.
    officer.root->transform().setPosition(Vector3(3.0f, 0.0f, 0.0f));
    step(2);
    const float standingHead = at(player, *player.head).y;

    player.animator->SetBool("isDead", true);
    officer.animator->SetBool("isHandsUp", true);
    // Parameters act only as the world steps. Two seconds leave time for the change of state and
    // its cross-fade to end before the pose is judged.
    stepSeconds(2.0);
    EXPECT_LT(at(player, *player.head).y, standingHead * 0.3f);
    EXPECT_GT(at(officer, *officer.bones.handR).y, at(officer, *officer.head).y);

    // Both flags change in the same frame, so the figure has to stand up and raise the gun
    // together. The head must return to within 5 cm of its first height.
    player.animator->SetBool("isDead", false);
    player.animator->SetBool("isPistol", true);
    stepSeconds(1.0);
    EXPECT_GT(at(player, *player.bones.handR).z, 0.45f);
    EXPECT_NEAR(at(player, *player.head).y, standingHead, 0.05f);
}

TEST_F(FigurePosing, AnAimingGunIsHeldOnItsAimPointWhereverItLies) {
    // The aim points are fixed in world space, so the bodies need a floor to stand on while time
    // passes. A slab one metre thick centred at y = -0.5 has its top at y = 0.
    platform::GameObject& floor = world.CreateGameObject("Floor");
    floor.transform().setPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<platform::BoxCollider>(Vector3(40.0f, 1.0f, 40.0f));
    struct Case {
        const char* pose;  // the animator flag of the aiming clip
        Vector3 point;     // where to aim, from a body at the origin facing +z
    };
    const Case cases[] = {
        {"isPistol", {1.5f, 0.6f, 8.0f}},    // low to the right
        {"isPistol", {-1.0f, 3.5f, 6.0f}},   // high to the left
        {"isShooting", {2.5f, 3.0f, 7.0f}},  // high to the right
        {"isShooting", {-2.0f, 1.4f, 12.0f}},
    };
    // The angle between the gun's line and the line from the hand to the point.
    const auto offAim = [](const scenes::CharacterBody& body, const Vector3& point) {
        // Measured from the gun socket and not from the shoulder or head, so the arm's own offset
        // is part of what the aiming has to correct.
        const Vector3 toPoint = platform::Normalized(point - body.gunSocket->position());
        // Rounding can push the dot product of two unit vectors slightly over 1, where acos gives
        // NaN and the comparisons below would fail. For scale, a dot of 0.9962 is about 5 degrees
        // and 0.99985 is about 1.
        return glm::degrees(
            std::acos(std::clamp(glm::dot(body.gunSocket->forward(), toPoint), -1.0f, 1.0f)));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.pose << " at " << c.point.x << ", " << c.point.y << ", " << c.point.z);
        const scenes::CharacterBody body = build(BodyKind::player);
        body.animator->SetBool(c.pose, true);
        stepSeconds(0.5);
        // Taken while no aim point is set, with the clip settled after half a second. Without this
        // baseline a clip that happened to point at the target would pass as aiming.
        const float unaimed = offAim(body, c.point);
        body.pose->gunSocket = body.gunSocket;
        // The point is copied into the lambda, so the stored function does not refer back to the
        // case. One step is then enough for the gun to come within a degree of it.
        body.pose->aimPoint = [point = c.point] { return std::optional(point); };
        step();
        EXPECT_GT(unaimed, 5.0f) << "the clip alone points the gun elsewhere";
        EXPECT_LT(offAim(body, c.point), 1.0f);
        // The next case builds its body at the same spot, so this one is removed and a step is run
        // before the loop goes on.
        world.Destroy(*body.root);
        step();
    }
}

TEST_F(FigurePosing, WalkingSwingsTheLegsAtThePaceOfForward) {
    const scenes::CharacterBody body = build();
    body.animator->SetFloat("Forward", 0.5f);
    // Lets the walk take over from standing before the feet are measured.
    step(10);
    // The starting values lie far outside possible strides, so the first frame replaces both.
    float lowest = 1e9f;
    float highest = -1e9f;
    for (int frame = 0; frame < 60; ++frame) {
        step(1);
        // Positive when the left foot leads, negative when the right one does. Both signs must be
        // reached below, so legs frozen in mid-stride fail.
        const float stride = at(body, *body.bones.footL).z - at(body, *body.bones.footR).z;
        lowest = std::min(lowest, stride);
        highest = std::max(highest, stride);
    }
    EXPECT_GT(highest, 0.25f);
    EXPECT_LT(lowest, -0.25f);

    body.animator->SetFloat("Forward", 0.0f);
    stepSeconds(1.0);
    EXPECT_NEAR(at(body, *body.bones.footL).z, at(body, *body.bones.footR).z, 0.08f);
}

TEST_F(FigurePosing, FarAndUnseenFiguresArePosedLessOftenButAllAtOnceWhenMade) {
    struct Case {
        const char* where;
        Vector3 position;  // the camera stands at the origin looking along +z
        int posedOf8;      // frames of eight whose pose moved the walking legs
    };
    const Case cases[] = {
        {"near the camera", {0, 0, 10}, 8},
        {"ahead, past the full-rate distance", {0, 0, 50}, 4},
        {"far ahead", {0, 0, 120}, 2},
        {"behind the camera past the full-rate distance", {0, 0, -40}, 2},
    };
    // One camera at the origin serves the whole table; only the bodies' positions change between
    // the cases.
    platform::GameObject& eye = world.CreateGameObject("Eye");
    eye.setTag("MainCamera");
    eye.AddComponent<platform::Camera>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const scenes::CharacterBody body = build();
        body.root->transform().setPosition(c.position);
        body.animator->SetFloat("Forward", 0.8f);
        // Read before the first step. The first frame must move the foot at whatever distance, so
        // a new figure is not seen in its unposed shape while waiting for its turn.
        const Vector3 rest = at(body, *body.bones.footL);
        step(1);
        EXPECT_NE(at(body, *body.bones.footL), rest) << "posed on its first frame";
        step(4);
        int posed = 0;
        Vector3 before = at(body, *body.bones.footL);
        // Eight frames hold a whole number of turns at each expected rate, so the count does not
        // depend on where in its turn the figure starts: every frame gives 8, every second 4,
        // every fourth 2.
        for (int frame = 0; frame < 8; ++frame) {
            step(1);
            const Vector3 now = at(body, *body.bones.footL);
            // Exact comparison is meant: a frame without posing has to leave the foot's reading
            // unchanged to the last bit, or it would be counted as posed.
            posed += now != before ? 1 : 0;
            before = now;
        }
        EXPECT_EQ(posed, c.posedOf8);
        world.Destroy(*body.root);
        step(1);
    }
}

TEST_F(FigurePosing, TheWorldsPosingRatesReachFiguresBuiltAfterThem) {
    platform::GameObject& eye = world.CreateGameObject("Eye");
    eye.setTag("MainCamera");
    eye.AddComponent<platform::Camera>();
    scenes::PoseRates rates;
    // The body will stand at 120, which the previous test finds posed on two frames of eight. With
    // the full-rate distance at 200 the same place must get a new pose on every frame.
    rates.fullRateDistance = 200.0f;
    rates.halfRateDistance = 300.0f;
    world.services().emplace<scenes::BodyPoseTable>().rates = rates;
    const scenes::CharacterBody body = build();
    body.root->transform().setPosition(Vector3(0.0f, 0.0f, 120.0f));
    body.animator->SetFloat("Forward", 0.8f);
    step(5);
    // Four frames in a row cover a whole turn of the slowest rate in the previous test. A figure
    // still posed every fourth frame would fail three of them.
    for (int frame = 0; frame < 4; ++frame) {
        const Vector3 before = at(body, *body.bones.footL);
        step(1);
        EXPECT_NE(at(body, *body.bones.footL), before) << "posed every frame at 120 m";
    }
}

TEST_F(FigurePosing, TheWorldsMotionsPoseFiguresBuiltAfterThemAndSeatThemAtTheirHipsHeight) {
    const scenes::CharacterBody builtIn = build();
    // Dereferencing makes a full copy, so the edits below change only this test's motions and
    // leave the shared built-in ones as they are.
    auto motions = std::make_shared<scenes::BodyMotions>(*scenes::builtInBodyMotions());
    for (scenes::PosePiece& piece : motions->pieces) {
        if (piece.name == "seated") {
            for (scenes::PoseValue& v : piece.layers.front().values) {
                // The slot holds a shift of the hips as a fraction of their resting height. With
                // hips at 0.9 at rest, -0.5 lowers them by 0.45 and seats the body at 0.45.
                if (v.slot == scenes::kHipsShiftSlot) {
                    v.value = -0.5f;  // a higher seat
                }
            }
        }
    }
    world.services().emplace<scenes::BodyPoseTable>().motions = motions;
    const scenes::CharacterBody tuned = build();
    // Has to be read before the seated motion is applied below, which lowers these same hips.
    const float restHips = at(tuned, *tuned.bones.hips).y;
    EXPECT_NEAR(tuned.seatedHipsHeight, restHips * 0.5f, 1e-4f);
    // Also catches the loop above finding nothing to change: both bodies would then have the same
    // seat.
    EXPECT_GT(tuned.seatedHipsHeight, builtIn.seatedHipsHeight + 0.1f);
    tuned.pose->ApplyMotion(Motion::carSit, 0.5f, ArmsMotion::relaxed);
    // The height stored when the body was built and the height the pose really gives must agree,
    // or whoever places a body by seatedHipsHeight would put it too high or too low in its seat.
    EXPECT_NEAR(at(tuned, *tuned.bones.hips).y, tuned.seatedHipsHeight, 1e-4f);
}

TEST_F(FigurePosing, BodiesWithoutMotorParametersStillMoveByTheirClips) {
    const scenes::CharacterBody walker =
        scenes::buildCharacterBody(world, scenes::pedestrianLook(5), BodyKind::walker);
    float lowest = 1e9f;
    float highest = -1e9f;
    // No parameter is set here. The stride must change by more than 0.3 over 90 frames from the
    // walker's clip alone.
    for (int frame = 0; frame < 90; ++frame) {
        step(1);
        const float stride = at(walker, *walker.bones.footL).z - at(walker, *walker.bones.footR).z;
        lowest = std::min(lowest, stride);
        highest = std::max(highest, stride);
    }
    EXPECT_GT(highest - lowest, 0.3f);
    // The log shows whether the posing asked this controller for parameters it lacks, such as
    // Forward.
    EXPECT_FALSE(logged("unknown parameter"));
    EXPECT_FALSE(logged("Forward"));
}

TEST_F(FigurePosing, CrossFadesMoveThePoseGraduallyFromOneStateToTheNext) {
    const scenes::CharacterBody body = build();
    step(2);
    const float relaxed = at(body, *body.bones.handR).z;
    body.animator->SetBool("isPistol", true);
    std::vector<float> reach;
    for (int frame = 0; frame < 12; ++frame) {
        step(1);
        reach.push_back(at(body, *body.bones.handR).z);
    }
    const float aimed = reach.back();
    // The window below runs from 0.05 above the start to 0.05 below the end. With 0 and 0.5 it
    // spans 0.05 to 0.45. Without a clear gap it could be empty, so the test stops here.
    ASSERT_GT(aimed, relaxed + 0.3f);
    // Some frames show the hand on its way, and it never moves back toward the side.
    const auto between = std::count_if(reach.begin(), reach.end(), [&](float z) {
        return z > relaxed + 0.05f && z < aimed - 0.05f;
    });
    // A pose that jumped straight to the aim would leave no frame in the window, and one halfway
    // frame is not enough either.
    EXPECT_GE(between, 2);
    // Finds the first pair of neighbours where the later hand is further back by more than
    // rounding. Reaching the end means there is no such pair.
    EXPECT_EQ(std::adjacent_find(reach.begin(), reach.end(),
                                 [](float a, float b) { return b < a - 1e-4f; }),
              reach.end());
}

}  // namespace
