/*
 * Checks which objects receive contact callbacks, in what order and with what data. ContactLog
 * components on several objects write to one shared vector, so an expected list fixes both the
 * content and the sequence of a step. Most tests call nextStep, which isolates the entries of a
 * single physics step; the others run several steps and inspect the whole log or the stored
 * collisions. An object without a ContactLog still takes part in contacts but leaves no line,
 * which keeps some expected lists short.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "tests/platform/physics/ContactLog.h"
#include "tests/platform/physics/PhysicsFixture.h"

using platform::BoxCollider;
using platform::Collider;
using platform::Collision;
using platform::GameObject;
using platform::Rigidbody;
using platform::SphereCollider;
using platform::Vector3;
using testing_support::ContactLog;

namespace {

class Contacts : public testing_support::PhysicsFixture {
  protected:
    // A weightless ball of radius 0.5 at `position`, moving at `velocity`.
    Rigidbody& ball(const std::string& name, const Vector3& position,
                    const Vector3& velocity = Vector3(0.0f)) {
        GameObject& object = world.CreateGameObject(name);
        object.transform().setPosition(position);
        object.AddComponent<SphereCollider>(0.5f);
        auto& body = object.AddComponent<Rigidbody>();
        body.setUseGravity(false);
        body.setVelocity(velocity);
        return body;
    }

    // The log entries of one step, with the log cleared afterwards.
    std::vector<std::string> nextStep() {
        // Clearing comes before the step, so entries from earlier steps do not leak in. The caller
        // gets a copy, which a later step does not change.
        log.clear();
        physicsSteps(1);
        return log;
    }

    std::vector<std::string> log;
};

TEST_F(Contacts, ABodyPassingThroughATriggerEntersStaysEveryStepThenExits) {
    BoxCollider& gate = staticBox("gate", Vector3(0), Vector3(2.0f));
    gate.setIsTrigger(true);
    gate.gameObject().AddComponent<ContactLog>(log, "gate");
    Rigidbody& runner = ball("runner", Vector3(-3, 0, 0), Vector3(10, 0, 0));  // 0.2 m a step
    runner.gameObject().AddComponent<ContactLog>(log, "runner");

    std::string sequence;  // one letter per step: - nothing, E enter, S stay, X exit
    const std::pair<const char*, char> kinds[] = {
        {"TriggerEnter", 'E'}, {"TriggerStay", 'S'}, {"TriggerExit", 'X'}};
    for (int i = 0; i < 40; ++i) {
        const std::vector<std::string> entries = nextStep();
        char letter = '-';
        for (const auto& [kind, code] : kinds) {
            // Both objects must report, the gate first. A step with one side missing or an
            // additional line matches no kind and keeps the letter '-'.
            const std::vector<std::string> bothSides{std::string("gate:") + kind + ":runner",
                                                     std::string("runner:") + kind + ":gate"};
            if (entries == bothSides) {
                letter = code;
            }
        }
        // Entries that match no kind fail here. The message reads the first entry in that case
        // alone, when the list cannot be empty.
        ASSERT_TRUE(letter != '-' || entries.empty()) << "step " << i << ": " << entries.front();
        sequence += letter;
    }
    // The ball's centre overlaps the gate over 3 m of its path: 15 steps of 0.2 m.
    const std::size_t enter = sequence.find('E');
    ASSERT_NE(enter, std::string::npos) << sequence;
    // The first letter that is not '-' must be the enter, so nothing was reported before it.
    EXPECT_EQ(sequence.find_first_not_of('-'), enter) << sequence;
    const std::size_t exit = sequence.find('X');
    ASSERT_NE(exit, std::string::npos) << sequence;
    // Between enter and exit there must be nothing but stays, with no gap and no second enter.
    EXPECT_EQ(sequence.substr(enter + 1, exit - enter - 1), std::string(exit - enter - 1, 'S'))
        << sequence;
    // A step of tolerance covers where the ball's 0.2 m grid falls relative to the gate's edges:
    // from -3 it would reach the edge at -1.5 after 7.5 steps.
    EXPECT_NEAR(static_cast<double>(exit - enter), 15.0, 1.0) << sequence;
    EXPECT_EQ(sequence.find_first_not_of('-', exit + 1), std::string::npos) << sequence;
}

TEST_F(Contacts, ImpactsCarryTheApproachSpeedForAThresholdToJudge) {
    // As an impact sound does: it sounds when the relative speed is at least 1 m/s.
    struct Case {
        float speed;
        bool sounds;
    };
    // 0.999 and 1.0 sit on either side of the threshold, so even a small loss of speed in the
    // reported value would turn the answer.
    const Case cases[] = {
        {0.5f, false}, {0.999f, false}, {1.0f, true}, {2.0f, true}, {12.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        platform::World fresh;
        platform::PhysicsWorld::install(fresh);
        GameObject& wall = fresh.CreateGameObject("wall");
        wall.AddComponent<BoxCollider>(Vector3(1.0f, 4.0f, 4.0f));
        std::vector<std::string> entries;
        auto& wallLog = wall.AddComponent<ContactLog>(entries, "wall");
        GameObject& thrown = fresh.CreateGameObject("ball");
        thrown.transform().setPosition(Vector3(-1.2f, 0, 0));  // 0.2 m from the wall
        thrown.AddComponent<SphereCollider>(0.5f);
        auto& body = thrown.AddComponent<Rigidbody>();
        body.setUseGravity(false);
        body.setVelocity(Vector3(c.speed, 0, 0));
        auto& ballLog = thrown.AddComponent<ContactLog>(entries, "ball");

        // The slowest ball moves 0.01 m per step and needs about 20 steps for the gap of 0.2 m, so
        // 100 is ample. The loop ends at the first contact.
        for (int i = 0; i < 100 && ballLog.collisions.empty(); ++i) {
            fresh.frame(0.02);
        }
        ASSERT_FALSE(ballLog.collisions.empty());
        const Collision& seen = ballLog.collisions.front();
        EXPECT_EQ(entries.front(), "wall:CollisionEnter:ball");
        const float relative = glm::length(seen.relativeVelocity);
        // The speed must be the one before the impact was resolved, as the wall has already
        // stopped or turned the ball when the callback runs.
        EXPECT_FLOAT_EQ(relative, c.speed);
        EXPECT_EQ(relative >= 1.0f, c.sounds);
        // Seen from the ball, the wall comes toward it; the wall sees the opposite.
        EXPECT_NEAR(seen.relativeVelocity.x, -c.speed, 1e-6f);
        EXPECT_NEAR(wallLog.collisions.front().relativeVelocity.x, c.speed, 1e-6f);
        EXPECT_EQ(seen.collider, wall.GetComponent<BoxCollider>());
        // The wall has no rigid body, so this is null and gameObject falls back to the collider's
        // own object.
        EXPECT_EQ(seen.rigidbody, nullptr);
        EXPECT_EQ(seen.gameObject, &wall);
        ASSERT_GT(seen.contactCount(), 0);
        EXPECT_NEAR(seen.GetContact(0).normal.x, -1.0f, 1e-3f)
            << "points from the wall to the ball";
        EXPECT_EQ(seen.GetContact(0).thisCollider, thrown.GetComponent<SphereCollider>());
        // The impulse points along negative x, away from the wall, like the normal.
        EXPECT_LT(seen.impulse.x, 0.0f) << "the wall pushes the ball back";
    }
}

TEST_F(Contacts, ARestingBodyStaysInContactEveryStep) {
    floor().gameObject().AddComponent<ContactLog>(log, "floor");
    Rigidbody& crate = dynamicBox("crate", Vector3(0, 0.5f, 0));
    crate.gameObject().AddComponent<ContactLog>(log, "crate");

    // The crate starts exactly on the floor, so the very first step reports the enter.
    EXPECT_EQ(nextStep(), (std::vector<std::string>{"floor:CollisionEnter:crate",
                                                    "crate:CollisionEnter:floor"}));
    // 200 steps are long enough for the crate to fall asleep. Stays must go on regardless, which
    // is why the message notes the sleeping state.
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(nextStep(), (std::vector<std::string>{"floor:CollisionStay:crate",
                                                        "crate:CollisionStay:floor"}))
            << "step " << i << (crate.IsSleeping() ? " (sleeping)" : "");
    }
}

TEST_F(Contacts, DisablingAColliderOrDeactivatingItsObjectEndsContactsWithoutExit) {
    BoxCollider& zone = staticBox("zone", Vector3(0, 5, 0), Vector3(4.0f));
    zone.setIsTrigger(true);
    zone.gameObject().AddComponent<ContactLog>(log, "zone");
    Rigidbody& visitor = ball("visitor", Vector3(0, 5, 0));
    visitor.gameObject().AddComponent<ContactLog>(log, "visitor");
    floor().gameObject().AddComponent<ContactLog>(log, "floor");
    // The crate gets no log, so its contact shows up as the floor's line alone.
    Rigidbody& crate = dynamicBox("crate", Vector3(10, 0.5f, 0));

    // These steps take the contacts past their enter, so that what follows starts from steady
    // stays.
    physicsSteps(3);
    auto* sphere = visitor.GetComponent<SphereCollider>();
    sphere->setEnabled(false);
    // Neither zone nor visitor reports an exit; their lines just stop.
    EXPECT_EQ(nextStep(), (std::vector<std::string>{"floor:CollisionStay:crate"}));
    sphere->setEnabled(true);
    // The contact was forgotten while the collider was off, so it begins with an enter again and
    // not with a stay.
    EXPECT_EQ(nextStep(),
              (std::vector<std::string>{"zone:TriggerEnter:visitor", "visitor:TriggerEnter:zone",
                                        "floor:CollisionStay:crate"}));

    visitor.gameObject().SetActive(false);
    crate.gameObject().SetActive(false);
    EXPECT_TRUE(nextStep().empty());
    crate.gameObject().SetActive(true);
    // The visitor is still inactive, so the crate's new contact is the single entry.
    EXPECT_EQ(nextStep(), (std::vector<std::string>{"floor:CollisionEnter:crate"}));
}

TEST_F(Contacts, ADestroyedObjectNeitherReceivesNorCausesCallbacks) {
    struct Remover : platform::Behaviour {
        GameObject* victim = nullptr;
        void OnTriggerStay(Collider&) override {
            if (victim) {
                world().Destroy(*victim);
                // Cleared so that later stays, such as the bystander's in the same step, do not
                // destroy the object again.
                victim = nullptr;
            }
        }
    };
    BoxCollider& zone = staticBox("zone", Vector3(0), Vector3(4.0f));
    zone.setIsTrigger(true);
    zone.gameObject().AddComponent<ContactLog>(log, "zone");
    // Added after the zone's log, so the zone's line about the doomed ball is written before the
    // destroy happens.
    auto& remover = zone.gameObject().AddComponent<Remover>();
    Rigidbody& doomed = ball("doomed", Vector3(0));
    doomed.gameObject().AddComponent<ContactLog>(log, "doomed");
    // At 1.5 m from the doomed ball, the two balls of radius 0.5 do not touch, while both lie
    // inside the zone.
    ball("bystander", Vector3(1.5f, 0, 0)).gameObject().AddComponent<ContactLog>(log, "bystander");

    physicsSteps(2);
    remover.victim = &doomed.gameObject();
    log.clear();
    step(1, 0.06);  // three physics steps in one frame; the destroy waits for its end
    const std::vector<std::string> bystanderStep{"zone:TriggerStay:bystander",
                                                 "bystander:TriggerStay:zone"};
    // The doomed ball's own line is missing: it was destroyed between the two halves of its pair.
    // Although removal waits for the end of the frame, it is silent from that moment, also in the
    // two steps that follow.
    std::vector<std::string> expected{"zone:TriggerStay:doomed"};  // here the destroy comes
    for (int i = 0; i < 3; ++i) {
        expected.insert(expected.end(), bystanderStep.begin(), bystanderStep.end());
    }
    EXPECT_EQ(log, expected);
    EXPECT_EQ(nextStep(), bystanderStep);
}

TEST_F(Contacts, CallbacksReachTheColliderObjectAndItsBodysObject) {
    GameObject& car = world.CreateGameObject("car");
    car.transform().setPosition(Vector3(-3, 0, 0));
    auto& body = car.AddComponent<Rigidbody>();
    body.setUseGravity(false);
    car.AddComponent<ContactLog>(log, "car");
    GameObject& bumper = world.CreateGameObject("bumper", &car.transform());
    bumper.transform().setLocalPosition(Vector3(1, 0, 0));
    bumper.AddComponent<BoxCollider>();
    bumper.AddComponent<ContactLog>(log, "bumper");
    GameObject& wall = staticBox("wall", Vector3(0.5f, 0, 0)).gameObject();
    auto& wallLog = wall.AddComponent<ContactLog>(log, "wall");
    body.setVelocity(Vector3(5, 0, 0));

    for (int i = 0; i < 50 && wallLog.collisions.empty(); ++i) {
        physicsSteps(1);
    }
    // The car's side is told twice, first the object with the collider and then the one with the
    // body. The wall hears once, and the other object in its line is the bumper, not the car.
    EXPECT_EQ(log,
              (std::vector<std::string>{"bumper:CollisionEnter:wall", "car:CollisionEnter:wall",
                                        "wall:CollisionEnter:bumper"}));
    ASSERT_EQ(wallLog.collisions.size(), 1u);
    const Collision& fromWall = wallLog.collisions.front();
    EXPECT_EQ(fromWall.collider, bumper.GetComponent<BoxCollider>());
    // Seen from the wall, collider names the part that was hit, while rigidbody, gameObject and
    // transform lead to the car that owns the body.
    EXPECT_EQ(fromWall.rigidbody, &body);
    EXPECT_EQ(fromWall.gameObject, &car);
    EXPECT_EQ(fromWall.transform, &car.transform());
    // The car comes toward the wall at 5 m/s along positive x, so the wall sees a positive value.
    EXPECT_NEAR(fromWall.relativeVelocity.x, 5.0f, 1e-5f);
}

TEST_F(Contacts, OnlyPairsWithABodyTalk) {
    BoxCollider& zone = staticBox("zone", Vector3(0), Vector3(4.0f));
    zone.setIsTrigger(true);
    zone.gameObject().AddComponent<ContactLog>(log, "zone");
    // It overlaps the zone's trigger, but neither of the two has a body, so this pair stays
    // silent.
    staticBox("static inside", Vector3(0)).gameObject().AddComponent<ContactLog>(log, "static");
    GameObject& lift = world.CreateGameObject("lift");
    lift.AddComponent<BoxCollider>();
    lift.AddComponent<Rigidbody>().setIsKinematic(true);
    lift.AddComponent<ContactLog>(log, "lift");

    // The kinematic lift overlaps the static box and sits in the zone: only the zone speaks.
    EXPECT_EQ(nextStep(),
              (std::vector<std::string>{"zone:TriggerEnter:lift", "lift:TriggerEnter:zone"}));
}

TEST_F(Contacts, IgnoredLayerPairsPassThroughSilently) {
    platform::LayerMask::SetLayerName(10, "ContactTestGhosts");
    floor().gameObject().AddComponent<ContactLog>(log, "floor");
    Rigidbody& ghost = dynamicBox("ghost", Vector3(0, 0.6f, 0));
    ghost.gameObject().setLayer(10);
    ghost.gameObject().AddComponent<ContactLog>(log, "ghost");
    physics.IgnoreLayerCollision(0, 10);
    // Asked with the layers swapped, since the setting holds for the pair and not for a direction.
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(10, 0));

    // One second of free fall covers about 5 m, so the ghost ends well below the floor.
    physicsSteps(50);
    EXPECT_TRUE(log.empty());
    EXPECT_LT(ghost.transform().position().y, -1.0f);

    physics.IgnoreLayerCollision(0, 10, false);
    ghost.transform().setPosition(Vector3(0, 0.5f, 0));
    // The ghost has gained nearly 10 m/s. Without the reset it would hit the floor at that speed
    // instead of resting on it.
    ghost.setVelocity(Vector3(0));
    physicsSteps(5);
    EXPECT_FALSE(log.empty());
    EXPECT_NEAR(ghost.transform().position().y, 0.5f, 0.02f);

    // Layer 40 is out of range, so the call is refused with a log line.
    physics.IgnoreLayerCollision(40, 0);
    EXPECT_TRUE(logged("IgnoreLayerCollision: layers 40 and 0 must both be 0 to 31"));
}

TEST_F(Contacts, SeveralPairsArriveInInstanceOrderAndAFailingCallbackStopsNoOther) {
    struct Throws : platform::Behaviour {
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("broken handler"); }
    };
    BoxCollider& zone = staticBox("zone", Vector3(0), Vector3(6.0f));
    zone.setIsTrigger(true);
    // Added before the log on the same object, so the exception comes first and would keep the
    // zone's line from being written if it were not contained.
    zone.gameObject().AddComponent<Throws>();
    zone.gameObject().AddComponent<ContactLog>(log, "zone");
    ball("first", Vector3(1, 0, 0));
    ball("second", Vector3(-1, 0, 0));
    ball("third", Vector3(0, 1, 0));

    // The order follows creation and not position: "first" lies at x = 1 and "second" at x = -1.
    // The balls are too far apart to touch each other.
    EXPECT_EQ(nextStep(),
              (std::vector<std::string>{"zone:TriggerEnter:first", "zone:TriggerEnter:second",
                                        "zone:TriggerEnter:third"}));
    EXPECT_TRUE(logged("OnTriggerEnter of zone failed: broken handler"));
}

}  // namespace
