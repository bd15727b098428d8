/*
 * Runs the third-person motor in a stepped physics world and checks speed, turning, slopes, kerbs,
 * walls, jumping, crouching, sleeping and animation parameters. A test builds its ground from
 * static boxes, places a character and sets wishes on a driver, which hands them to the motor in
 * each physics step. It then advances by steps of 0.02 s and measures the body's position,
 * velocity or state. Most measurements follow a short run-in, so that the start-up does not count
 * in the averages. Where a brief fault could vanish before the end, the test steps singly and
 * keeps the extremes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/math/Math.h"
#include "platform/physics/Layers.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/kits/motor/MotorFixture.h"

using platform::Vector3;

namespace {

class Motor : public testing_support::MotorFixture {
  protected:
    // Leaves height out, so that settling on the ground does not count as movement.
    static float horizontalDistance(const Vector3& a, const Vector3& b) {
        return std::hypot(a.x - b.x, a.z - b.z);
    }
    // 0 faces +Z and 90 faces +X. The result lies between -180 and 180, so a character facing
    // straight back may read either sign.
    static float headingDegrees(const Character& c) {
        const Vector3 f = c.object->transform().forward();
        return std::atan2(f.x, f.z) * platform::kRad2Deg;
    }
};

// Walking and running ------------------------------------------------------------------

struct SpeedCase {
    float input;  // length of the move request
    bool sprint;
    float expected;  // m/s over flat ground
};

class MotorSpeed : public Motor, public testing::WithParamInterface<SpeedCase> {};

TEST_P(MotorSpeed, moves_forward_at_the_speed_of_its_input) {
    floor();
    Character hero = character({0.0f, 0.0f, 0.0f});
    hero.driver->sprint = GetParam().sprint;
    hero.driver->move = Vector3(0.0f, 0.0f, GetParam().input);
    // Half a second to get up to speed; the next second is the one measured, so the distance in
    // metres is also the speed in m/s.
    physicsSeconds(0.5);
    const Vector3 start = hero.position();
    physicsSeconds(1.0);
    const float speed = horizontalDistance(hero.position(), start);
    EXPECT_NEAR(speed, GetParam().expected, 0.05f * GetParam().expected);
    // No drift to the side and no hopping or sinking along the way.
    EXPECT_NEAR(hero.position().x, 0.0f, 0.01f);
    EXPECT_NEAR(hero.position().y, 0.0f, 0.02f);
}

// Speed is not proportional to the input: half a request gives 1.6 m/s, not 2. Sprinting
// multiplies 4 by 1.5. A request of length 3 counts as 1, so an overlong vector brings no extra
// speed.
INSTANTIATE_TEST_SUITE_P(Inputs, MotorSpeed,
                         testing::Values(SpeedCase{1.0f, false, 4.0f}, SpeedCase{0.5f, false, 1.6f},
                                         SpeedCase{1.0f, true, 6.0f},
                                         SpeedCase{3.0f, false, 4.0f}));

TEST_F(Motor, turns_toward_the_move_before_running_off_that_way) {
    floor();
    Character hero = character({0.0f, 0.0f, 0.0f});
    hero.driver->move = Vector3(1.0f, 0.0f, 0.0f);
    // After a single step the heading has to have started to move without jumping to the target:
    // more than 1 degree but less than 45.
    physicsSteps(1);
    EXPECT_GT(headingDegrees(hero), 1.0f);
    EXPECT_LT(headingDegrees(hero), 45.0f);
    physicsSeconds(1.0);
    EXPECT_NEAR(headingDegrees(hero), 90.0f, 1.0f);
    const Vector3 start = hero.position();
    physicsSeconds(1.0);
    // Once turned, the whole speed goes into +X and hardly any into Z, so no sideways remainder of
    // the turn is left.
    EXPECT_NEAR(hero.position().x - start.x, 4.0f, 0.2f);
    EXPECT_NEAR(hero.position().z - start.z, 0.0f, 0.05f);
}

// Turns the character to a fixed heading before its move, as the player's aiming turn does.
class AimingDriver : public platform::Behaviour {
  public:
    // The rotation is written before the request and in the same step, so the motor has to start
    // from the transform's new heading and not from one it or the body remembers.
    void FixedUpdate() override {
        transform().setRotation(platform::Euler(0.0f, 90.0f, 0.0f));
        motor->setControls({Vector3(1.0f, 0.0f, 0.0f)});
    }
    platform::Ref<platform::ThirdPersonCharacter> motor;
};

TEST_F(Motor, builds_on_a_turn_written_to_the_transform_in_the_same_step) {
    floor();
    // Created without the usual driver, whose zero request would otherwise compete with the one
    // from AimingDriver.
    Character hero = character({0.0f, 0.0f, 0.0f}, false);
    hero.object->AddComponent<AimingDriver>().motor = hero.motor;
    physicsSteps(1);
    // A tight bound after one step: if an older rotation were written back, the heading would fall
    // towards 0 here.
    EXPECT_NEAR(headingDegrees(hero), 90.0f, 0.01f);
    physicsSeconds(0.5);
    EXPECT_NEAR(headingDegrees(hero), 90.0f, 0.01f);
    // Half a second at 4 m/s is at most 2 m; 1.5 m leaves room for the start but none for running
    // off in another direction.
    EXPECT_GT(hero.position().x, 1.5f);
}

TEST_F(Motor, turns_round_on_the_spot_for_a_move_behind_it) {
    floor();
    Character hero = character({0.0f, 0.0f, 0.0f});
    hero.driver->move = Vector3(0.0f, 0.0f, -1.0f);
    physicsSteps(5);
    // During the first 0.1 s the character has to turn without sliding off, either forwards or
    // backwards.
    EXPECT_LT(horizontalDistance(hero.position(), Vector3(0.0f)), 0.05f);
    physicsSeconds(1.5);
    // The absolute value is needed because facing straight back can read as 180 or as -180.
    EXPECT_NEAR(std::abs(headingDegrees(hero)), 180.0f, 1.0f);
    EXPECT_LT(hero.position().z, -1.0f);
}

// Standing --------------------------------------------------------------------------------

TEST_F(Motor, stands_on_flat_ground_and_on_a_slope_without_sinking_or_sliding) {
    // The second character starts at y = 1, above the ramp, and drops onto it. Its resting place
    // is therefore read after a second and not assumed.
    floor();
    platform::BoxCollider& ramp = box("ramp", {10.0f, 0.0f, 0.0f}, {6.0f, 0.4f, 6.0f});
    ramp.transform().setRotation(platform::Euler(20.0f, 0.0f, 0.0f));
    Character flat = character({0.0f, 0.0f, 0.0f});
    Character sloped = character({10.0f, 1.0f, 0.0f});
    physicsSeconds(1.0);
    const Vector3 settled = sloped.position();
    physicsSeconds(3.0);
    EXPECT_NEAR(flat.position().y, 0.0f, 0.01f);
    EXPECT_LT(horizontalDistance(flat.position(), Vector3(0.0f)), 0.005f);
    EXPECT_TRUE(flat.motor->isGrounded());
    // Three further seconds may move it by less than 1 cm in total, which catches a slow creep
    // down the slope that a short look would miss.
    EXPECT_LT(glm::length(sloped.position() - settled), 0.01f);
    EXPECT_TRUE(sloped.motor->isGrounded());
}

struct SlopeCase {
    float degrees;
    float direction;    // +1 up the slope, −1 down
    int probeInterval;  // physics steps between two ground casts
};

class MotorSlope : public Motor, public testing::WithParamInterface<SlopeCase> {
  protected:
    // A 40 m ramp tilted about X whose top surface passes through the origin; returns the
    // unit direction up it.
    Vector3 ramp(float degrees) {
        // The negative angle lifts the +Z end. The box is 0.2 thick, so moving its centre 0.1
        // against the normal puts the top surface through the origin, where the character stands.
        const platform::Quaternion tilt = platform::Euler(-degrees, 0.0f, 0.0f);
        const Vector3 normal = tilt * platform::vec3::up;
        box("ramp", -normal * 0.1f, {10.0f, 0.2f, 40.0f}).transform().setRotation(tilt);
        return glm::normalize(tilt * platform::vec3::forward);
    }
};

TEST_P(MotorSlope, walks_up_and_down_a_walkable_slope_on_the_ground_at_full_speed) {
    const Vector3 upSlope = ramp(GetParam().degrees);
    Character hero = character({0.0f, 0.0f, 0.0f});
    const Vector3 along = upSlope * GetParam().direction;
    // A move request is horizontal, so the slope direction is flattened and brought back to length
    // 1; the motor has to follow the slope on its own.
    const Vector3 heading = glm::normalize(Vector3(along.x, 0.0f, along.z));
    hero.object->transform().setRotation(platform::LookRotation(heading));
    hero.driver->move = heading;
    // With an interval of 4 the motor goes three steps between casts, in which it must neither
    // lift off nor dig in.
    hero.motor->setGroundProbeInterval(GetParam().probeInterval);
    physicsSeconds(0.3);
    const Vector3 start = hero.position();
    int airborneSteps = 0;
    // 100 steps are 2 s, or 8 m at 4 m/s. Each step is looked at because a character that skips
    // down a slope is off the ground only now and then.
    for (int i = 0; i < 100; ++i) {
        physicsSteps(1);
        airborneSteps += hero.motor->isGrounded() ? 0 : 1;
    }
    EXPECT_EQ(airborneSteps, 0);
    // The 8 m are measured along the surface, not on the map: at 35 degrees they cover only about
    // 6.55 m horizontally. The dot product below also makes sure that they lead the right way.
    EXPECT_NEAR(glm::length(hero.position() - start), 8.0f, 0.4f);
    EXPECT_NEAR(glm::dot(hero.position() - start, along), 8.0f, 0.4f);
}

// The steep slope is repeated with a cast in every fourth step, where outdated ground data would
// show most.
INSTANTIATE_TEST_SUITE_P(Slopes, MotorSlope,
                         testing::Values(SlopeCase{15.0f, 1.0f, 1}, SlopeCase{15.0f, -1.0f, 1},
                                         SlopeCase{35.0f, 1.0f, 1}, SlopeCase{35.0f, -1.0f, 1},
                                         SlopeCase{35.0f, 1.0f, 4}, SlopeCase{35.0f, -1.0f, 4}));

TEST_F(Motor, cannot_walk_up_a_slope_steeper_than_its_limit) {
    floor();
    platform::BoxCollider& ramp = box("cliff", {0.0f, 0.0f, 5.0f}, {10.0f, 0.2f, 12.0f});
    ramp.transform().setRotation(platform::Euler(-65.0f, 0.0f, 0.0f));
    Character hero = character({0.0f, 0.0f, 0.0f});
    hero.driver->move = Vector3(0.0f, 0.0f, 1.0f);
    // Three seconds would be enough for 12 m on the flat, so staying below 0.4 m is due to the
    // slope and not to lack of time.
    physicsSeconds(3.0);
    EXPECT_LT(hero.position().y, 0.4f);
}

TEST_F(Motor, does_not_stand_on_its_own_parts_or_on_trigger_volumes) {
    floor();
    // The pool and the zone lie across the path and are 1 m high. As triggers they must neither
    // carry nor stop the character; the second is also on the layer that raycasts ignore.
    platform::BoxCollider& water = box("pool", {0.0f, 0.5f, 3.0f}, {10.0f, 1.0f, 2.0f});
    water.setIsTrigger(true);
    platform::BoxCollider& zone = box("door zone", {0.0f, 0.5f, 6.0f}, {10.0f, 1.0f, 2.0f});
    zone.setIsTrigger(true);
    zone.gameObject().setLayer(platform::kIgnoreRaycastLayer);
    Character hero = character({0.0f, 0.0f, 0.0f});
    // A collider on a child of the character, sticking out in front of the capsule to z = 0.35
    // with its underside 5 cm up. A ground cast that took it for ground would make the character
    // climb its own leg.
    platform::GameObject& shin = world.CreateGameObject("shin", &hero.object->transform());
    shin.AddComponent<platform::SphereCollider>(0.1f, Vector3(0.0f, 0.15f, 0.25f));
    hero.driver->move = Vector3(0.0f, 0.0f, 1.0f);
    physicsSeconds(0.3);
    float highest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        physicsSteps(1);
        // The highest point is kept, since a hop onto a volume would be over by the end of the
        // run.
        highest = std::max(highest, hero.position().y);
    }
    EXPECT_GT(hero.position().z, 8.0f);
    EXPECT_LT(highest, 0.02f);
    EXPECT_TRUE(hero.motor->isGrounded());
}

// Jumping -------------------------------------------------------------------------------

TEST_F(Motor, jumps_only_from_the_ground) {
    floor();
    Character hero = character({0.0f, 0.0f, 0.0f});
    // A few steps on the floor first, because a jump is accepted only when the motor knows that it
    // is on the ground.
    physicsSteps(5);
    hero.driver->jump = true;
    float peak = 0.0f;
    for (int i = 0; i < 100; ++i) {
        physicsSteps(1);
        peak = std::max(peak, hero.position().y);
        // Eleven steps after the request, 0.22 s, the character is still in the air.
        if (i == 10) {
            EXPECT_FALSE(hero.motor->isGrounded());
            // The driver clears the flag as soon as it has passed it on, so this request arrives
            // once, in mid-air, and must not be saved up for the landing.
            hero.driver->jump = true;  // asked again in mid-air: ignored
        }
    }
    EXPECT_GT(peak, 0.6f);
    EXPECT_LT(peak, 1.2f);
    EXPECT_TRUE(hero.motor->isGrounded());
    EXPECT_NEAR(hero.position().y, 0.0f, 0.02f);
}

TEST_F(Motor, does_not_jump_while_crouching) {
    floor();
    Character hero = character({0.0f, 0.0f, 0.0f});
    hero.driver->crouch = true;
    // The crouch has to be in effect before the jump is asked for, as that is the state which
    // refuses it.
    physicsSteps(5);
    hero.driver->jump = true;
    float peak = 0.0f;
    for (int i = 0; i < 30; ++i) {
        physicsSteps(1);
        peak = std::max(peak, hero.position().y);
    }
    EXPECT_LT(peak, 0.02f);
}

TEST_F(Motor, keeps_its_run_through_a_jump_and_steers_a_little_in_the_air) {
    floor();
    Character hero = character({0.0f, 0.0f, 0.0f});
    hero.driver->move = Vector3(0.0f, 0.0f, 1.0f);
    physicsSeconds(0.5);
    hero.driver->jump = true;
    // The first step hands over the jump; the speed read after the second is the reference for the
    // flight.
    physicsSteps(2);
    const float speedAtTakeOff = hero.body->velocity().z;
    hero.driver->move = Vector3(0.0f);
    physicsSteps(10);
    EXPECT_FALSE(hero.motor->isGrounded());
    // With the request gone the speed has to fall, which shows some control in the air, but over
    // 0.2 s more than half must remain. On the ground the character would have stopped.
    EXPECT_LT(hero.body->velocity().z, speedAtTakeOff);
    EXPECT_GT(hero.body->velocity().z, 0.5f * speedAtTakeOff);
}

// Kerbs and walls ----------------------------------------------------------------------

struct KerbCase {
    float angle;  // of the approach from square on, degrees
    float input;  // length of the move request
    bool sprint;
    int probeInterval = 1;  // physics steps between two ground casts
};

class MotorKerb : public Motor, public testing::WithParamInterface<KerbCase> {};

TEST_P(MotorKerb, runs_up_onto_a_pavement_and_off_it_smoothly_without_leaving_the_ground) {
    floor();
    box("pavement", {0.0f, 0.075f, 4.5f}, {40.0f, 0.15f, 3.0f});  // z from 3 to 6
    Character hero = character({0.0f, 0.0f, 0.0f});
    const float angle = GetParam().angle;
    // The expected speed before sprinting, in line with the speeds tested above: 3.2 × 0.4 = 1.28
    // m/s for a walk and 4 for a full request.
    const float speed = GetParam().input <= 0.5f ? 3.2f * GetParam().input : 4.0f;
    const Vector3 direction(std::sin(angle * platform::kDeg2Rad), 0.0f,
                            std::cos(angle * platform::kDeg2Rad));
    hero.object->transform().setRotation(platform::Euler(0.0f, angle, 0.0f));
    hero.driver->move = direction * GetParam().input;
    hero.driver->sprint = GetParam().sprint;
    hero.motor->setGroundProbeInterval(GetParam().probeInterval);
    physicsSeconds(0.3);
    float fastestRise = 0.0f;
    float slowest = 10.0f;
    float highest = 0.0f;
    int airborneSteps = 0;
    const float multiplier = GetParam().sprint ? hero.motor->m_SprintSpeedMultiplier : 1.0f;
    // Enough steps for 9 m: 112 at 4 m/s and 75 at a sprint of 6. At 40 degrees 9 m advance z by
    // only 6.9 m, and the run-in adds what is needed to get past z = 7.
    const int steps = static_cast<int>(9.0f / (speed * multiplier) / 0.02f);
    for (int i = 0; i < steps; ++i) {
        const Vector3 before = hero.position();
        physicsSteps(1);
        fastestRise = std::max(fastestRise, hero.position().y - before.y);
        // Progress along the request within one step. The smallest value shows a snag at the kerb
        // that the final position would hide.
        slowest = std::min(slowest, glm::dot(hero.position() - before, direction));
        highest = std::max(highest, hero.position().y);
        airborneSteps += hero.motor->isGrounded() ? 0 : 1;
    }
    EXPECT_GT(hero.position().z, 7.0f);
    EXPECT_NEAR(highest, 0.15f, 0.02f);
    EXPECT_NEAR(hero.position().y, 0.0f, 0.02f);
    EXPECT_EQ(airborneSteps, 0);
    // A rise below 0.06 m per step spreads the 0.15 m kerb over at least three steps.
    EXPECT_LT(fastestRise, 0.06f);              // no pop up the kerb in a step or two
    // A quarter of a normal step: at 4 m/s that is 0.02 m of the usual 0.08 m.
    EXPECT_GT(slowest, 0.25f * speed * 0.02f);  // never comes to a stop against it
}

INSTANTIATE_TEST_SUITE_P(Approaches, MotorKerb,
                         testing::Values(KerbCase{0.0f, 1.0f, false}, KerbCase{40.0f, 1.0f, false},
                                         KerbCase{0.0f, 1.0f, true}, KerbCase{0.0f, 0.4f, false},
                                         // far figures casting every fourth step only
                                         KerbCase{40.0f, 1.0f, false, 4},
                                         KerbCase{0.0f, 0.4f, false, 4}));

TEST_F(Motor, stops_at_a_step_too_high_to_climb) {
    floor();
    // The box is 10 m deep around z = 8, so its front face is at z = 3, and its top is at 0.5 m,
    // over three times the height of the pavement above.
    box("ledge", {0.0f, 0.25f, 8.0f}, {10.0f, 0.5f, 10.0f});
    Character hero = character({0.0f, 0.0f, 0.0f});
    hero.driver->move = Vector3(0.0f, 0.0f, 1.0f);
    physicsSeconds(3.0);
    // The capsule's radius is 0.3, so the centre has to stop about that far from the face; 0.29
    // leaves 1 cm of contact tolerance.
    EXPECT_LT(hero.position().z, 3.0f - 0.29f);
    EXPECT_NEAR(hero.position().y, 0.0f, 0.02f);
}

TEST_F(Motor, never_passes_through_a_wall_at_sprint_speed) {
    floor();
    box("wall", {0.0f, 1.5f, 3.1f}, {10.0f, 3.0f, 0.2f});  // front face at z = 3
    Character hero = character({0.0f, 0.0f, 0.0f});
    hero.driver->sprint = true;
    hero.driver->move = Vector3(0.0f, 0.0f, 1.0f);
    float furthest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        physicsSteps(1);
        // A sprinting step covers 0.12 m against a wall 0.2 m thick. The furthest point is
        // recorded because a deep push into the wall could be corrected again before the end.
        furthest = std::max(furthest, hero.position().z);
    }
    EXPECT_LT(furthest, 3.0f - 0.3f + 0.06f);  // the first contact may dent it a little
    EXPECT_NEAR(hero.position().z, 3.0f - 0.3f, 0.01f);
    EXPECT_NEAR(hero.position().y, 0.0f, 0.02f);
}

TEST_F(Motor, slides_along_a_wall_it_runs_into_at_an_angle) {
    floor();
    box("wall", {0.0f, 1.5f, 1.1f}, {40.0f, 3.0f, 0.2f});  // front face at z = 1
    Character hero = character({0.0f, 0.0f, 0.0f});
    hero.object->transform().setRotation(platform::Euler(0.0f, 45.0f, 0.0f));
    hero.driver->move = glm::normalize(Vector3(1.0f, 0.0f, 1.0f));
    physicsSeconds(1.0);
    const Vector3 start = hero.position();
    physicsSeconds(1.0);
    // The part of the speed along the wall is 4 × cos 45° = 2.83 m/s. At least 95 percent of it
    // has to remain, so friction against the wall may hardly brake.
    EXPECT_GT(hero.position().x - start.x, 0.95f * 4.0f * std::cos(45.0f * platform::kDeg2Rad));
    EXPECT_LT(hero.position().z, 1.0f - 0.29f);
}

// Crouching ----------------------------------------------------------------------------

TEST_F(Motor, stays_crouched_under_a_low_ceiling_and_stands_once_clear) {
    floor();
    box("ceiling", {0.0f, 1.45f, 3.0f}, {10.0f, 0.5f, 2.0f});  // underside 1.2 m, z 2..4
    Character hero = character({0.0f, 0.0f, 0.0f});
    hero.driver->crouch = true;
    physicsSteps(2);
    EXPECT_TRUE(hero.motor->isCrouching());
    EXPECT_LT(hero.capsule->height(), 1.2f);
    // The capsule shrinks from the top: its lower end has to stay at the object's origin, or the
    // feet would hang in the air or sink into the floor.
    EXPECT_NEAR(hero.capsule->center().y - hero.capsule->height() / 2.0f, 0.0f, 1e-4f);

    // Put under the ceiling while already crouched, as the standing capsule of 1.8 m would not fit
    // below 1.2 m.
    hero.object->transform().setPosition({0.0f, 0.0f, 3.0f});
    physicsSteps(5);
    hero.driver->crouch = false;
    physicsSeconds(1.0);
    // The request to crouch ended a second ago, so it is the lack of headroom that keeps the
    // character down.
    EXPECT_TRUE(hero.motor->isCrouching());
    EXPECT_NEAR(hero.position().y, 0.0f, 0.02f);

    hero.driver->move = Vector3(0.0f, 0.0f, 1.0f);  // crawls out at crouching pace
    physicsSeconds(3.0);
    // Past the ceiling's end at z = 4 by more than the capsule's radius; there it has to stand up
    // by itself and get its full height back.
    EXPECT_GT(hero.position().z, 4.5f);
    EXPECT_FALSE(hero.motor->isCrouching());
    EXPECT_FLOAT_EQ(hero.capsule->height(), 1.8f);
}

TEST_F(Motor, moves_at_a_reduced_pace_while_crouched) {
    floor();
    Character hero = character({0.0f, 0.0f, 0.0f});
    hero.driver->crouch = true;
    hero.driver->move = Vector3(0.0f, 0.0f, 1.0f);
    physicsSeconds(0.5);
    const Vector3 start = hero.position();
    physicsSeconds(1.0);
    // Half the running speed: 2 m in the measured second.
    EXPECT_NEAR(hero.position().z - start.z, 2.0f, 0.1f);
}

// Switching off and occasional callers -------------------------------------------------

TEST_F(Motor, does_nothing_while_disabled_and_stops_when_switched_off) {
    floor();
    Character hero = character({0.0f, 0.0f, 0.0f});
    hero.driver->move = Vector3(0.0f, 0.0f, 1.0f);
    physicsSeconds(0.5);
    hero.motor->setEnabled(false);
    // One step is allowed for the stop to take effect before the resting place is read.
    physicsSteps(1);
    const Vector3 stopped = hero.position();
    physicsSeconds(1.0);
    // The driver keeps asking for a move all this time, so a disabled motor has to ignore requests
    // and not merely lack them.
    EXPECT_LT(horizontalDistance(hero.position(), stopped), 0.02f);
    EXPECT_NEAR(hero.position().y, 0.0f, 0.02f);
    EXPECT_FLOAT_EQ(hero.animator->GetFloat("Forward"), 0.0f);

    // No new set-up is needed: the driver's next request has to move the character again.
    hero.motor->setEnabled(true);
    physicsSeconds(1.0);
    EXPECT_GT(horizontalDistance(hero.position(), stopped), 3.0f);
}

TEST_F(Motor, stands_still_on_a_step_its_per_step_caller_skips) {
    floor();
    Character hero = character({0.0f, 0.0f, 0.0f});
    hero.driver->move = Vector3(0.0f, 0.0f, 1.0f);
    physicsSeconds(0.5);
    hero.driver->setEnabled(false);  // as the player's control does while aiming
    // A couple of steps for the motor to see that no request came. A caller that used to ask in
    // each step must not leave its last request running.
    physicsSteps(2);
    const Vector3 stopped = hero.position();
    physicsSeconds(0.5);
    EXPECT_LT(horizontalDistance(hero.position(), stopped), 0.01f);
    EXPECT_NEAR(hero.animator->GetFloat("Forward"), 0.0f, 0.02f);
}

// Standing still, the body sleeps instead of being handed a zero velocity every step; a ball
// thrown at it wakes it and shoves it, a request to move walks it off, and it stands again.
TEST_F(Motor, sleeps_while_standing_and_wakes_to_a_hit_or_a_request) {
    floor();
    Character hero = character({0.0f, 0.0f, 0.0f});
    physicsSeconds(1.0);
    EXPECT_TRUE(hero.body->IsSleeping());

    platform::GameObject& ball = world.CreateGameObject("ball");
    ball.transform().setPosition({0.0f, 1.0f, -1.5f});
    ball.AddComponent<platform::SphereCollider>(0.2f);
    auto& ballBody = ball.AddComponent<platform::Rigidbody>();
    ballBody.setMass(20.0f);
    ballBody.setUseGravity(false);
    ballBody.setVelocity({0.0f, 0.0f, 15.0f});
    // The ball starts 1 m from the capsule's surface (1.5 - 0.2 - 0.3). At 15 m/s it arrives after
    // about 0.07 s, so the hit falls well within these 0.2 s.
    physicsSeconds(0.2);
    EXPECT_FALSE(hero.body->IsSleeping());
    // Time for the shove to die down; the body has to fall asleep again and not be kept awake by
    // the motor.
    physicsSeconds(2.0);
    EXPECT_TRUE(hero.body->IsSleeping());
    EXPECT_NEAR(hero.position().y, 0.0f, 0.02f);
    // Read after the hit, since the ball may have moved the character from its starting point.
    const Vector3 rest = hero.position();

    hero.driver->move = Vector3(0.0f, 0.0f, 1.0f);
    physicsSeconds(1.0);
    EXPECT_FALSE(hero.body->IsSleeping());
    EXPECT_GT(horizontalDistance(hero.position(), rest), 3.0f);
    EXPECT_GT(hero.animator->GetFloat("Forward"), 0.9f);
}

// Asks for a move now and then from the frame update, as a pedestrian's decision pass does.
class OccasionalDriver : public platform::Behaviour {
  public:
    // Asks at most once per 0.1 s and stops for good when calls reaches 0. Several physics steps
    // can pass between two requests, and the motor has to carry the last one across them.
    void Update() override {
        if (calls > 0 && time().time >= next) {
            motor->setControls({move});
            next = time().time + 0.1;
            --calls;
        }
    }
    platform::Ref<platform::ThirdPersonCharacter> motor;
    Vector3 move{0.0f};
    int calls = 0;
    double next = 0.0;
};

TEST_F(Motor, keeps_moving_between_occasional_requests_and_rests_when_they_stop) {
    floor();
    // Without the per-step driver, whose zero requests would cancel the occasional ones.
    Character hero = character({0.0f, 0.0f, 0.0f}, false);
    auto& driver = hero.object->AddComponent<OccasionalDriver>();
    driver.motor = hero.motor;
    driver.move = Vector3(0.0f, 0.0f, 1.0f);
    // Twenty requests at 0.1 s apart last about 2 s, so the measured stretch from 0.5 to 1.5 s
    // lies within them.
    driver.calls = 20;
    stepSeconds(0.5);
    const Vector3 start = hero.position();
    stepSeconds(1.0);
    EXPECT_NEAR(hero.position().z - start.z, 4.0f, 0.25f);
    // At 2.5 s the last request is several intervals old and has to have run out; the second after
    // that must show no movement.
    stepSeconds(1.0);  // requests have stopped
    const Vector3 rest = hero.position();
    stepSeconds(1.0);
    EXPECT_LT(horizontalDistance(hero.position(), rest), 0.01f);
}

TEST_F(Motor, without_a_body_or_capsule_says_so_once_and_stays_put) {
    floor();
    platform::GameObject& object = world.CreateGameObject("broken");
    // Deliberately added without a Rigidbody or capsule. The driver still calls the motor in each
    // step, which has to be harmless.
    auto& motor = object.AddComponent<platform::ThirdPersonCharacter>();
    auto& driver = object.AddComponent<testing_support::StepDriver>();
    driver.motor = motor;
    driver.move = Vector3(0.0f, 0.0f, 1.0f);
    physicsSteps(10);
    // Ten steps and still a single message: the complaint must not fill the log at the physics
    // rate.
    EXPECT_EQ(platform::Log::countContaining("ThirdPersonCharacter on broken needs a Rigidbody"),
              1u);
    EXPECT_EQ(object.transform().position(), Vector3(0.0f));
}

// Animation ------------------------------------------------------------------------------

TEST_F(Motor, writes_the_locomotion_parameters) {
    floor();
    Character hero = character({0.0f, 0.0f, 0.0f});
    platform::Animator& animator = *hero.animator;
    // A little to the right of straight ahead, about 17 degrees. Turn is therefore positive in the
    // first steps and is read before the character has come round.
    hero.driver->move = Vector3(0.3f, 0.0f, 1.0f);
    physicsSteps(3);
    EXPECT_GT(animator.GetFloat("Turn"), 0.0f);
    physicsSeconds(1.0);
    EXPECT_NEAR(animator.GetFloat("Forward"), 1.0f, 0.02f);
    EXPECT_TRUE(animator.GetBool("OnGround"));
    EXPECT_NE(animator.GetFloat("JumpLeg"), 0.0f);

    hero.driver->jump = true;
    // Just after take-off, so the ground flag has to be off and Jump still positive from the
    // upward motion.
    physicsSteps(3);
    EXPECT_FALSE(animator.GetBool("OnGround"));
    EXPECT_GT(animator.GetFloat("Jump"), 0.0f);
    // Long enough for the whole flight, after which the ground flag has to come back.
    physicsSeconds(1.5);
    EXPECT_TRUE(animator.GetBool("OnGround"));

    hero.driver->move = Vector3(0.0f);
    hero.driver->crouch = true;
    // Time for Forward to fade to zero, as the animator may approach a value gradually rather than
    // take it at once.
    physicsSeconds(1.0);
    EXPECT_TRUE(animator.GetBool("Crouch"));
    EXPECT_NEAR(animator.GetFloat("Forward"), 0.0f, 0.02f);
}

}  // namespace
