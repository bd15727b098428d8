/*
 * Plays a passenger's whole ride against a car built from bare transforms: pick-up, boarding, the
 * drive, the drop-off and the removal afterwards. The passenger component marks the end of
 * boarding by switching itself off, and the drop-off begins when a test switches it on again.
 * GlobalConstant::passengerInCar must be true at both switch-ons and is cleared after the second.
 * The tests stand in for the pick-up and drop-off points and call the trigger method themselves
 * instead of letting the passenger walk there.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/state/GlobalConstant.h"
#include "game/vehicles/AIPassenger.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/anim/ControllerFile.h"
#include "platform/kits/traffic/TrafficCleanup.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/GameFixture.h"

using game::AIPassenger;
using game::GlobalConstant;
using game::PlayerCarStatus;
using platform::Approximately;
using platform::Vector3;

namespace {

std::shared_ptr<const platform::AnimatorController> passengerController() {
    // The function-local static loads the controller file once per test run, and the tests'
    // animators then share that one read-only controller.
    static const auto controller =
        platform::loadAnimatorController(std::filesystem::path(KC_SOURCE_DIR) /
                                         "assets/animators/passenger.json")
            .controller;
    return controller;
}

// A story car standing at (20, 0, 0) with its passenger door, seat, door zone point and
// "passengerSitPoint" trigger on the right, and a passenger waiting beside it with the
// component off, as a pick-up point finds them.
class Passenger : public testing_support::GameFixture {
  protected:
    Passenger() {
        platform::PhysicsWorld::install(world);
        platform::installAnimatorSystem(world);
        car = &world.CreateGameObject("Story Car");
        car->transform().setPosition({20.0f, 0.0f, 0.0f});
        carBody = &car->AddComponent<platform::Rigidbody>();
        carBody->setUseGravity(false);
        cleanup = &car->AddComponent<platform::TrafficCleanup>();
        door = &child("Door 2nd", {0.9f, 0.3f, 0.6f});
        seat = &child("Sit Point 2nd", {0.4f, 0.3f, 0.0f});
        handle = &child("Handle Trigger 2nd", {1.5f, 0.0f, 0.0f});
        platform::Transform& zoneAt = child("Passenger Sit Point", {1.5f, 0.0f, 0.0f});
        zoneAt.gameObject().setTag("passengerSitPoint");
        zone = &zoneAt.gameObject().AddComponent<platform::BoxCollider>(Vector3(1.0f, 2.0f, 1.4f));
        zone->setIsTrigger(true);

        platform::GameObject& person = world.CreateGameObject("Passenger");
        person.transform().setPosition({25.0f, 0.0f, 3.0f});
        body = &person.AddComponent<platform::Rigidbody>();
        body->setUseGravity(false);
        body->setIsKinematic(true);
        capsule =
            &person.AddComponent<platform::CapsuleCollider>(0.3f, 1.8f, Vector3(0.0f, 0.9f, 0.0f));
        animator = &person.AddComponent<platform::Animator>(passengerController());
        passenger = &person.AddComponent<AIPassenger>();
        passenger->animator = animator;
        passenger->rigidBody = body;
        // Switched off before the first step, so that no frame runs with the component enabled
        // before pickUp has handed over the car's points.
        passenger->setEnabled(false);
        step();
    }

    platform::Transform& child(const std::string& name, const Vector3& at) {
        platform::GameObject& object = world.CreateGameObject(name, &car->transform());
        object.transform().setLocalPosition(at);
        return object.transform();
    }

    // What the pick-up point does: hands over the car's points and switches the passenger on
    // with a ride under way.
    void pickUp() {
        passenger->doorPoint = door;
        passenger->sitPoint = seat;
        passenger->triggerHandle = handle;
        GlobalConstant::passengerInCar = true;
        passenger->setEnabled(true);
    }

    // The condition is tested before each step, so one that already holds costs no frame, and once
    // more after the last step. Ten seconds allow about 600 frames; running out of them returns
    // false, which callers must assert on.
    bool stepUntil(const std::function<bool()>& done, double seconds = 10.0) {
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
            if (done()) {
                return true;
            }
            step();
        }
        return done();
    }

    float doorAngle() const {
        const float yaw = door->localEulerAngles().y;
        // Euler angles are read from 0 to 360, so a door swung to -45 degrees reads as 315.
        // Subtracting 360 gives back the signed angle and keeps a tiny negative swing from looking
        // like nearly a full turn.
        return yaw > 180.0f ? yaw - 360.0f : yaw;
    }

    // Boards and starts the ride.
    void board() {
        pickUp();
        step();
        passenger->OnTriggerEnter(*zone);
        ASSERT_TRUE(stepUntil([&] { return !passenger->enabled(); }));
    }

    platform::GameObject* car = nullptr;
    platform::Rigidbody* carBody = nullptr;
    platform::TrafficCleanup* cleanup = nullptr;
    platform::Transform* door = nullptr;
    platform::Transform* seat = nullptr;
    platform::Transform* handle = nullptr;
    platform::BoxCollider* zone = nullptr;
    platform::Rigidbody* body = nullptr;
    platform::CapsuleCollider* capsule = nullptr;
    platform::Animator* animator = nullptr;
    AIPassenger* passenger = nullptr;
};

TEST_F(Passenger, WithoutTheCarsPointsStandsStill) {
    passenger->setEnabled(true);
    step(30);
    EXPECT_FALSE(passenger->isStop);
    EXPECT_EQ(passenger->playerCarStatus, PlayerCarStatus::Idle);
    EXPECT_TRUE(Approximately(passenger->transform().position(), Vector3(25.0f, 0.0f, 3.0f)));
}

TEST_F(Passenger, StopsAtTheDoorTriggerThenBoardsAndSwitchesItselfOffForTheRide) {
    pickUp();
    step();
    EXPECT_TRUE(animator->GetBool("walk"));
    EXPECT_FALSE(body->isKinematic());
    passenger->OnTriggerEnter(*zone);
    EXPECT_TRUE(passenger->isStop);
    // The walk flag drops inside the trigger call itself. The kinematic body, the disabled capsule
    // and the seat as parent are checked only after the next frame.
    EXPECT_FALSE(animator->GetBool("walk")) << "stops walking at once";
    step();
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(capsule->enabled());
    EXPECT_EQ(passenger->transform().parent(), seat);

    float widest = 0.0f;
    ASSERT_TRUE(stepUntil([&] {
        // This door swings towards negative angles, so the smallest value seen is the widest
        // opening. Sampling inside the condition catches the peak, which is gone again by the time
        // the passenger sits and the door is shut.
        widest = std::min(widest, doorAngle());
        return !passenger->enabled();
    }));
    EXPECT_NEAR(widest, -45.0f, 1e-2f) << "the passenger door opens the other way";
    EXPECT_NEAR(doorAngle(), 0.0f, 1e-2f);
    EXPECT_EQ(passenger->playerCarStatus, PlayerCarStatus::Sit);
    EXPECT_TRUE(Approximately(passenger->transform().position(), seat->position()));
    EXPECT_FALSE(carBody->isKinematic());
    // The cleanup distance is 50000 for the length of the ride and drops to 150 at the drop-off.
    EXPECT_EQ(cleanup->clearDistance, 50000.0f);

    // The ride: the car drives off with the passenger, who does nothing more.
    car->transform().setPosition({80.0f, 0.0f, 30.0f});
    stepSeconds(2.0);
    EXPECT_EQ(cleanup->clearDistance, 50000.0f);
    EXPECT_EQ(passenger->transform().parent(), seat);
    EXPECT_TRUE(Approximately(passenger->transform().position(), seat->position()));
}

TEST_F(Passenger, AtTheDropOffHoldsTheCarGetsOutAndIsGoneTenSecondsLater) {
    board();
    // What the drop-off point does: switch on while the ride flag is still set, then clear it.
    passenger->setEnabled(true);
    GlobalConstant::passengerInCar = false;
    ASSERT_TRUE(stepUntil([&] { return passenger->playerCarStatus == PlayerCarStatus::OutCar; }));
    EXPECT_TRUE(passenger->isRun);
    EXPECT_TRUE(carBody->isKinematic()) << "held still while the passenger gets out";
    EXPECT_EQ(cleanup->clearDistance, 150.0f);

    passenger->setEnabled(false);  // a second drop-off switch-on changes nothing
    passenger->setEnabled(true);
    step();
    EXPECT_EQ(passenger->playerCarStatus, PlayerCarStatus::OutCar);

    ASSERT_TRUE(stepUntil([&] { return passenger->isDestroy; }));
    // The car was kinematic during the exit. Giving it back with zero velocity keeps it from
    // shooting off with motion left over from before.
    EXPECT_FALSE(carBody->isKinematic()) << "released standing still";
    EXPECT_TRUE(Approximately(carBody->velocity(), Vector3(0.0f)));
    EXPECT_EQ(passenger->transform().parent(), nullptr);
    EXPECT_TRUE(Approximately(passenger->transform().position(), handle->position()));
    EXPECT_TRUE(capsule->enabled());
    EXPECT_TRUE(body->isKinematic());
    stepSeconds(0.5);
    EXPECT_NEAR(doorAngle(), 0.0f, 1e-2f);
    EXPECT_EQ(cleanup->clearDistance, 150.0f);

    // The Ref turns false once the component is destroyed, where a raw pointer would dangle.
    // Counted from isDestroy, 0.5 + 9.0 = 9.5 s have passed at the first check and 10.1 s at the
    // second, on either side of the ten seconds.
    platform::Ref<AIPassenger> gone(passenger);
    stepSeconds(9.0);
    EXPECT_TRUE(gone);
    stepSeconds(0.6);
    EXPECT_FALSE(gone);
}

}  // namespace
