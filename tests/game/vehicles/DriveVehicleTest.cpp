/*
 * Drives the player's entry into and exit from cars and bikes frame by frame and checks the state
 * that changes along the way. A test builds a vehicle, gives the vehicle input, puts the player in
 * the door zone and steps until the status it waits for is reached. The car tests record frames to
 * judge order, door angle and pace; the bike tests look at the shorter sequence and at what
 * happens to a rider. Both groups also follow the static GlobalConstant flags, the two cameras,
 * the player's body and the fate of the driver who sat there before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/state/GlobalConstant.h"
#include "game/vehicles/BikeRiderDeathController.h"
#include "tests/game/vehicles/DrivingFixture.h"

using game::GlobalConstant;
using game::PlayerBikeStatus;
using game::PlayerCarStatus;
using game::VehicleStatus;
using platform::Approximately;
using platform::KeyCode;
using platform::Vector3;

namespace {

class CarSequence : public driving_testing::DrivingFixture {
  protected:
    // One frame of the sequence as the player would see it.
    struct Frame {
        PlayerCarStatus step;
        float t;
        float door;
        bool onVehicle;
    };

    // Steps frames while recording them, until `until` holds.
    std::vector<Frame> record(const Vehicle& v, const std::function<bool()>& until,
                              double seconds = 10.0) {
        std::vector<Frame> frames;
        stepUntil(
            [&] {
                frames.push_back({drive->playerCarStatus, normalizedTime(), doorAngle(*v.door),
                                  GlobalConstant::isOnVehicle});
                return until();
            },
            seconds);
        return frames;
    }

    // Holds F in the door zone until the player sits.
    std::vector<Frame> getIn(const Vehicle& v) {
        key(KeyCode::F, true);
        step();
        standInDoorZone(v);
        key(KeyCode::F, false);
        return record(v, [&] { return drive->playerCarStatus == PlayerCarStatus::Sit; });
    }

    // R down for one frame, then up.
    void pressR() {
        key(KeyCode::R, true);
        step();
        key(KeyCode::R, false);
        step(2);
    }

    std::vector<Frame> getOut(const Vehicle& v) {
        key(KeyCode::F, true);
        step(2);
        key(KeyCode::F, false);
        // The exit is over when gettingOnCar clears. Waiting for the Idle status alone would say
        // less, since Idle is also the first step of an entry.
        return record(v, [&] { return !drive->gettingOnCar; });
    }
};

TEST_F(CarSequence, WalksThroughEveryStepInOrderWithTheDoorSwingingOnItsThresholds) {
    GlobalConstant::isOnVehicle = true;  // left over from an earlier play
    platform::GameObject& mask = world.CreateGameObject("Mask", &player->transform());
    drive->Mask = &mask;
    step();
    EXPECT_FALSE(GlobalConstant::isOnVehicle);
    const Vehicle v = car({0.0f, 0.0f, 0.0f});

    const std::vector<Frame> in = getIn(v);
    ASSERT_EQ(drive->playerCarStatus, PlayerCarStatus::Sit);
    PlayerCarStatus last = PlayerCarStatus::Idle;
    for (const Frame& f : in) {
        SCOPED_TRACE(std::to_string(static_cast<int>(f.step)) + " at t " + std::to_string(f.t));
        // The comparison relies on the enumerators of PlayerCarStatus being declared in the order
        // in which an entry passes through them. Reordering the enum would break this check
        // without any change in behaviour.
        EXPECT_GE(static_cast<int>(f.step), static_cast<int>(last)) << "steps only go forward";
        last = f.step;
        if (f.step == PlayerCarStatus::inCar || f.step == PlayerCarStatus::RollDoor) {
            EXPECT_TRUE(f.onVehicle) << "in the vehicle from the opening door on";
        }
        if (f.step == PlayerCarStatus::Idle) {
            EXPECT_FALSE(f.onVehicle);
            EXPECT_NEAR(f.door, 0.0f, 1e-3f);
        }
        // Here t is the normalized time of the animation, not seconds. Up to 0.6 of the clip the
        // door must still be shut, and the swing to 45 degrees has to fit into the rest, as the
        // next step expects it fully open.
        if (f.step == PlayerCarStatus::OpenDoor && f.t <= 0.6f) {
            EXPECT_NEAR(f.door, 0.0f, 1e-3f) << "the door waits for the hand";
        }
        if (f.step == PlayerCarStatus::inCar) {
            EXPECT_NEAR(f.door, 45.0f, 1e-2f) << "fully open while climbing in";
        }
    }
    EXPECT_NEAR(doorAngle(*v.door), 0.0f, 1e-2f) << "shut from inside";
    // One recorded entry is one frame at 60 per second, so the limits of 2.0 and 3.2 s mean more
    // than 120 and fewer than 192 frames.
    const double entrySeconds = static_cast<double>(in.size()) / 60.0;
    EXPECT_GT(entrySeconds, 2.0) << "a natural pace, not a jump into the seat";
    EXPECT_LT(entrySeconds, 3.2);
    EXPECT_TRUE(GlobalConstant::isOnVehicle);
    EXPECT_TRUE(GlobalConstant::inCar);
    EXPECT_FALSE(GlobalConstant::isOnBike);

    // Seated: held by the seat, own body off, the chase camera framing the car.
    step();
    EXPECT_EQ(player->transform().parent(), v.seat);
    EXPECT_TRUE(Approximately(player->transform().position(), v.seat->position()));
    EXPECT_FALSE(capsule->enabled());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(headLook->enabled());
    EXPECT_FALSE(followCamera->enabled());
    EXPECT_TRUE(chaseCamera->enabled());
    EXPECT_EQ(chaseCamera->target.get(), &v.root->transform());
    EXPECT_EQ(chaseCamera->distance, 6.5f);
    EXPECT_EQ(chaseCamera->height, 1.8f);
    EXPECT_EQ(chaseCamera->Angle, 14.0f);
    // The two extra views come on top of the chase framing, which makes three positions to step
    // through with the camera key.
    EXPECT_EQ(chaseCamera->cameraSwitchView.size(), 2u);
    EXPECT_EQ(v.traffic->vehicleStatus, VehicleStatus::Player);
    EXPECT_FALSE(mask.activeSelf()) << "hidden while seated";

    const std::vector<Frame> out = getOut(v);
    EXPECT_EQ(v.traffic->vehicleStatus, VehicleStatus::EmptyOn);
    float widest = 0.0f;
    for (const Frame& f : out) {
        // The door on the player's side opens towards positive angles, so the maximum over the
        // recorded frames is its widest swing.
        widest = std::max(widest, f.door);
        if (f.step == PlayerCarStatus::OutCar || f.step == PlayerCarStatus::CloseDoor) {
            EXPECT_TRUE(f.onVehicle) << "still in the vehicle until the door is shut";
        }
    }
    EXPECT_NEAR(widest, 45.0f, 1e-2f);
    EXPECT_LT(static_cast<double>(out.size()) / 60.0, 2.0)
        << "on foot as the door shuts, not after the standing clip has played on";
    EXPECT_FALSE(GlobalConstant::isOnVehicle);
    EXPECT_EQ(drive->playerCarStatus, PlayerCarStatus::Idle);
    // After the exit the player hangs under no parent and stands at the handle point. The capsule,
    // the body, the head look and the follow camera, which were off or held while seated, must all
    // be back.
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_TRUE(Approximately(player->transform().position(), v.handle->position()));
    EXPECT_TRUE(capsule->enabled());
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(headLook->enabled());
    EXPECT_TRUE(followCamera->enabled());
    EXPECT_FALSE(chaseCamera->enabled());
    EXPECT_TRUE(GlobalConstant::inCar) << "getting out leaves the last vehicle kind";
    EXPECT_TRUE(mask.activeSelf()) << "shown again once out";
}

TEST_F(CarSequence, LinesUpWithTheDoorZoneAtWalkingPaceFirst) {
    const Vehicle v = car({0.0f, 0.0f, 0.0f}, false);
    // The player starts 0.9 m from the handle. At 3 m/s one frame covers 3 / 60 = 0.05 m, so 0.85
    // m are left after the first step. The whole way takes 0.3 s, which is why the door step must
    // come within the 0.35 s allowed below.
    player->transform().setPosition(v.handle->position() + Vector3(0.0f, 0.0f, 0.9f));
    key(KeyCode::F, true);
    step();
    standInDoorZone(v);
    step();
    EXPECT_TRUE(logged("Idel"));
    // The seat becomes the parent and the capsule goes off as soon as the sequence starts, before
    // the player has reached the handle.
    EXPECT_EQ(player->transform().parent(), v.seat);
    EXPECT_FALSE(capsule->enabled());
    const float stepLength = 3.0f / 60.0f;
    EXPECT_NEAR(glm::distance(player->transform().position(), v.handle->position()),
                0.9f - stepLength, 1e-3f);
    EXPECT_TRUE(
        stepUntil([&] { return drive->playerCarStatus == PlayerCarStatus::OpenDoor; }, 0.35));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Drive Car"));
    EXPECT_EQ(animator->GetFloat("CarStatus"), 1.0f);
    EXPECT_TRUE(animator->GetBool("DriveCar"));
}

TEST_F(CarSequence, ThrowsTheDriverOutLimpWhenThePlayerClimbsIn) {
    const Vehicle v = car({0.0f, 0.0f, 0.0f});
    // The Ref notices when the driver object is destroyed. v.driver is a plain handle to the same
    // object and must not be used after that.
    platform::Ref<platform::GameObject> driver(v.driver);
    step(3);
    EXPECT_TRUE(Approximately(driver->transform().position(), v.seat->position()));
    key(KeyCode::F, true);
    step();
    standInDoorZone(v);
    // Reaching the inCar step is what throws the driver out; the extra frame lets the car act on
    // it before its state is read.
    ASSERT_TRUE(stepUntil([&] { return drive->playerCarStatus == PlayerCarStatus::inCar; }));
    step();
    EXPECT_FALSE(v.car->driving);
    EXPECT_FALSE(v.car->driver);
    ASSERT_TRUE(driver);
    EXPECT_EQ(driver->transform().parent(), nullptr);
    EXPECT_TRUE(Approximately(driver->transform().position(), v.handle->position()));
    EXPECT_FALSE(driver->GetComponent<platform::Rigidbody>()->isKinematic());
    EXPECT_TRUE(driver->GetComponent<platform::CapsuleCollider>()->enabled());
    EXPECT_TRUE(driver->GetComponent<platform::AudioSource>()->isPlaying());
    stepSeconds(10.1);
    EXPECT_FALSE(driver) << "removed 10 s later";
}

TEST_F(CarSequence, ADriverTheTrafficManagerTakesOnIsHandedOverAtTheDoorAndNeitherFallsNorCries) {
    struct Case {
        const char* name;
        bool takenOn;
    };
    const Case cases[] = {
        {"the people take it on", true},
        {"nobody takes it: it falls limp", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vehicle v = car({0.0f, 0.0f, 0.0f});
        platform::Ref<platform::GameObject> driver(v.driver);
        std::vector<Vector3> handedAt;
        // The callback answers whether somebody else takes charge of the figure. On true the body
        // stays kinematic and no cry is played; on false the figure falls limp and cries. Either
        // way it is called once, with the figure already moved to the handle point.
        registry->driverThrownOut = [&](platform::GameObject& figure) {
            handedAt.push_back(figure.transform().position());
            return c.takenOn;
        };
        step();
        // Clearing the driving flag directly throws the driver out without a player taking part,
        // which keeps the entry sequence out of this test.
        v.car->driving = false;
        step();
        EXPECT_FALSE(v.car->driver);
        ASSERT_EQ(handedAt.size(), 1u);
        EXPECT_TRUE(Approximately(handedAt[0], v.handle->position()));
        ASSERT_TRUE(driver);
        EXPECT_EQ(driver->GetComponent<platform::Rigidbody>()->isKinematic(), c.takenOn);
        EXPECT_EQ(driver->GetComponent<platform::AudioSource>()->isPlaying(), !c.takenOn);
        // The callback holds references to handedAt and to this round's case, so it has to go
        // before they leave scope.
        registry->driverThrownOut = nullptr;
        world.Destroy(*v.root);
        world.Destroy(*driver);
        step();
    }
}

TEST_F(CarSequence, TheFirstCarLeftIsRememberedAndLaterExitsRetagItUnlessAPassengerRides) {
    struct Case {
        const char* name;
        const char* tag;
        bool tagChanged;
        const char* firstCarTag;
    };
    // In the first row both exits run with no passenger: leaving the first car only stores it in
    // TopParent, and leaving the second turns the first car's tag from "Untagged" into "Vehicle".
    // In the second row isTagChanged blocks that, and in the third the tag "P_Vehicle" does.
    const Case cases[] = {
        {"a later exit gives the first car the traffic tag", "Untagged", false, "Vehicle"},
        {"a passenger aboard keeps its tag", "Untagged", true, "Untagged"},
        {"the story car keeps its tag", "P_Vehicle", false, "P_Vehicle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's player lives through all three rounds, so the car remembered in the round
        // before must be forgotten, or the next one wouldn't count as the first.
        drive->TopParent.reset();
        GlobalConstant::isTagChanged = c.tagChanged;
        const Vehicle first = car({0.0f, 0.0f, 0.0f}, false, c.tag);
        getIn(first);
        getOut(first);
        EXPECT_EQ(drive->TopParent.get(), &first.root->transform());
        EXPECT_EQ(first.root->tag(), c.tag) << "the first exit only remembers it";
        const Vehicle second = car({10.0f, 0.0f, 0.0f}, false);
        // The second car stands 10 m away. Without this move the player would have to line up from
        // the first car at 3 m/s, more than three seconds of walking before the door opens.
        player->transform().setPosition(second.handle->position());
        getIn(second);
        getOut(second);
        EXPECT_EQ(first.root->tag(), c.firstCarTag);
        EXPECT_EQ(drive->TopParent.get(), &first.root->transform());
        world.Destroy(*first.root);
        world.Destroy(*second.root);
        step();
    }
}

TEST_F(CarSequence, TouchInputEntersOnAnArmedDrivingFlagAndLeavesWhenItClears) {
    control->controlMode = game::ControlMode::touch;
    // In touch mode the request is a lasting flag rather than a key press. It survives 30 frames
    // away from any vehicle and takes effect on the first contact with a door zone. While it stays
    // set the player remains seated, and GetOutVehicle ends that a frame later.
    control->GetInVehicle();  // pressed away from any vehicle: stays armed
    step(30);
    const Vehicle v = car({0.0f, 0.0f, 0.0f}, false);
    standInDoorZone(v);
    EXPECT_TRUE(drive->gettingOnCar) << "walking into the zone later starts at once";
    EXPECT_FALSE(getInButton->activeSelf());
    ASSERT_TRUE(stepUntil([&] { return drive->playerCarStatus == PlayerCarStatus::Sit; }));
    step(30);
    EXPECT_EQ(drive->playerCarStatus, PlayerCarStatus::Sit) << "the flag still says drive";
    pressR();
    EXPECT_EQ(chaseCamera->Switch, 0) << "the on-screen button switches views here, not R";
    stepSeconds(3.0);
    control->GetOutVehicle();
    step();
    EXPECT_EQ(drive->playerCarStatus, PlayerCarStatus::OutCar);
}

TEST_F(CarSequence, InSimpleInputTheKeyRStepsTheCameraViewsOnlyWhileSeated) {
    const Vehicle v = car({0.0f, 0.0f, 0.0f}, false);
    pressR();
    // Switch counts 0, 1, 2 and back to 0, where 0 is the chase framing and the other two are the
    // extra views. On foot the key must leave it at 0.
    EXPECT_EQ(chaseCamera->Switch, 0) << "on foot";
    getIn(v);
    pressR();
    EXPECT_EQ(chaseCamera->Switch, 1);
    pressR();
    EXPECT_EQ(chaseCamera->Switch, 2);
    pressR();
    EXPECT_EQ(chaseCamera->Switch, 0) << "after the last view, the chase framing again";
}

// Entry and exit follow the "vehicle" action wherever it is bound: a rebound key and the
// game controller's button work, and F, once moved away from, does nothing.
TEST_F(CarSequence, TheVehicleActionGetsInAndOutOnItsReboundKeyAndItsGamepadButton) {
    // Only the key slot of the action is changed. The gamepad slot keeps its button, which is why
    // Y still works for getting out at the end.
    input->changeBindings([](platform::ActionBindings& bindings) {
        EXPECT_FALSE(bindings.bind("vehicle", platform::BindingSlot::Key,
                                   platform::BindingSource::ofKey(KeyCode::G)));
    });
    const Vehicle v = car({0.0f, 0.0f, 0.0f}, false);
    key(KeyCode::F, true);
    // F is held on entering the zone, just as in getIn, so the entry fails to start for one
    // reason: the action no longer listens to that key.
    step();
    standInDoorZone(v);
    key(KeyCode::F, false);
    EXPECT_FALSE(drive->gettingOnCar) << "F is no longer the vehicle key";

    key(KeyCode::G, true);
    step();
    standInDoorZone(v);
    key(KeyCode::G, false);
    EXPECT_TRUE(drive->gettingOnCar);
    ASSERT_TRUE(stepUntil([&] { return drive->playerCarStatus == PlayerCarStatus::Sit; }));
    stepSeconds(1.0);

    input->setGamepadButton(platform::GamepadButton::Y, true);
    step(2);
    input->setGamepadButton(platform::GamepadButton::Y, false);
    EXPECT_TRUE(stepUntil([&] { return !drive->gettingOnCar; })) << "out with the pad's Y";
}

TEST_F(CarSequence, TheDoorZoneShowsTheButtonAndLeavingItBringsItDown) {
    const Vehicle v = car({0.0f, 0.0f, 0.0f}, false);
    standInDoorZone(v);
    EXPECT_TRUE(getInButton->activeSelf());
    EXPECT_FALSE(drive->gettingOnCar) << "no key, no entry";
    // The exit is reported by calling the trigger method directly, so the player need not be moved
    // out of the zone.
    drive->OnTriggerExit(*v.doorZone);
    EXPECT_FALSE(getInButton->activeSelf());
    EXPECT_TRUE(logged("Trigger not Call"));
}

TEST_F(CarSequence, ADoorZoneOfNoVehicleStartsNothing) {
    platform::GameObject& stray = world.CreateGameObject("stray zone");
    // The stray zone carries the tag of a real door zone and F is held down, so the missing
    // vehicle above it is all that can stop the entry. It must end in a log message and leave both
    // entry flags clear.
    stray.setTag("HandleTrigger");
    auto& zone = stray.AddComponent<platform::BoxCollider>(Vector3(1.0f));
    zone.setIsTrigger(true);
    key(KeyCode::F, true);
    step();
    drive->OnTriggerStay(zone);
    EXPECT_FALSE(drive->gettingOnCar);
    EXPECT_FALSE(drive->gettingOnBike);
    EXPECT_TRUE(logged("belongs to no AIVehicle"));
}

TEST_F(CarSequence, TheFreshVehicleFlagLastsThreeSeconds) {
    const Vehicle v = car({0.0f, 0.0f, 0.0f}, false);
    key(KeyCode::F, true);
    step();
    standInDoorZone(v);
    EXPECT_TRUE(GlobalConstant::isHumanFireOnCar);
    // The checks fall at 2.9 s and 3.1 s, a tenth of a second to either side of the limit, which
    // leaves room for frame rounding.
    stepSeconds(2.9);
    EXPECT_TRUE(GlobalConstant::isHumanFireOnCar);
    stepSeconds(0.2);
    EXPECT_FALSE(GlobalConstant::isHumanFireOnCar);
}

class BikeSequence : public driving_testing::DrivingFixture {
  protected:
    void getOn(const Vehicle& v) {
        key(KeyCode::F, true);
        step();
        standInDoorZone(v);
        key(KeyCode::F, false);
        // The ASSERT ends only this helper. A test goes on after a timeout, and its later checks
        // then fail on a player who isn't sitting.
        ASSERT_TRUE(stepUntil([&] { return drive->playerBikeStatus == PlayerBikeStatus::Sit; }));
    }
};

TEST_F(BikeSequence, GetsOnRidesAndGetsOffOnlyAfterTheSitHasPlayedOnce) {
    const Vehicle v = bike({0.0f, 0.0f, 0.0f}, false);
    // Set on purpose, as if a car had been used before, so that the check below shows that getting
    // on a bike clears it.
    GlobalConstant::inCar = true;
    getOn(v);
    EXPECT_TRUE(GlobalConstant::isOnBike);
    EXPECT_FALSE(GlobalConstant::inCar);
    step();
    EXPECT_TRUE(GlobalConstant::isOnVehicle);
    EXPECT_TRUE(chaseCamera->enabled());
    EXPECT_EQ(chaseCamera->distance, 4.0f);
    EXPECT_EQ(v.traffic->vehicleStatus, VehicleStatus::Player);

    // F goes down early and stays down. The request must be ignored until the sit clip has run
    // through once and then be honoured without a second press, within the 1.2 s allowed.
    key(KeyCode::F, true);  // at once: the sit has not played through yet
    step(3);
    EXPECT_EQ(drive->playerBikeStatus, PlayerBikeStatus::Sit);
    ASSERT_TRUE(
        stepUntil([&] { return drive->playerBikeStatus == PlayerBikeStatus::GettingOff; }, 1.2));
    key(KeyCode::F, false);
    EXPECT_EQ(v.traffic->vehicleStatus, VehicleStatus::EmptyOn);
    step();
    // This differs from the car, where isOnVehicle stays set until the door is shut. On the bike
    // isOnBike outlasts it and clears only when the sequence ends.
    EXPECT_FALSE(GlobalConstant::isOnVehicle) << "off the vehicle from the first step down";
    EXPECT_TRUE(GlobalConstant::isOnBike);
    ASSERT_TRUE(stepUntil([&] { return !drive->gettingOnBike; }));
    EXPECT_FALSE(GlobalConstant::isOnBike);
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_TRUE(capsule->enabled());
    EXPECT_TRUE(followCamera->enabled());
    EXPECT_FALSE(chaseCamera->enabled());
}

TEST_F(BikeSequence, TheRiderCriesWhenThrownOffUnlessTheBikeWasLeftRunning) {
    struct Case {
        const char* name;
        VehicleStatus status;
        bool cries;
    };
    const Case cases[] = {
        {"a traffic rider", VehicleStatus::AI, true},
        {"a bike left with its engine on drops its rider silently", VehicleStatus::EmptyOn, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vehicle v = bike({0.0f, 0.0f, 0.0f});
        // The status is set by hand before the throw, as it alone decides between a cry and
        // silence. Both rows otherwise expect the same outcome: the rider comes off the bike with
        // a body that physics moves.
        v.traffic->vehicleStatus = c.status;
        platform::Ref<platform::GameObject> rider(v.driver);
        v.bike->driving = false;
        step();
        EXPECT_FALSE(v.bike->driver);
        ASSERT_TRUE(rider);
        EXPECT_EQ(rider->transform().parent(), nullptr);
        EXPECT_FALSE(rider->GetComponent<platform::Rigidbody>()->isKinematic());
        EXPECT_EQ(rider->GetComponent<platform::AudioSource>()->isPlaying(), c.cries);
        world.Destroy(*v.root);
        world.Destroy(*rider);
        step();
    }
}

TEST_F(BikeSequence, AShotRiderDropsAndTheBikeCanStillBeTaken) {
    const Vehicle v = bike({0.0f, 0.0f, 0.0f});
    platform::Ref<platform::GameObject> rider(v.driver);
    auto& hitBox = v.driver->AddComponent<game::BikeRiderDeathController>();
    // The hit box works on the bike's own status object, so a dead rider shows up as hp 0 on the
    // bike.
    hitBox.status = v.status;
    step();
    hitBox.isDead = true;
    step(2);
    // isDead acts as a request: it is taken up and cleared within two frames, while isRiderKill on
    // the bike stays set as the lasting record.
    EXPECT_FALSE(hitBox.isDead);
    EXPECT_EQ(v.status->hp, 0.0f);
    EXPECT_TRUE(v.bike->isRiderKill);
    EXPECT_FALSE(v.bike->driving);
    EXPECT_FALSE(v.bike->driver);
    EXPECT_EQ(v.traffic->vehicleStatus, VehicleStatus::EmptyOn);
    ASSERT_TRUE(rider);
    EXPECT_EQ(rider->transform().parent(), nullptr);
    EXPECT_FALSE(rider->GetComponent<platform::AudioSource>()->isPlaying());
    // hp 0 and a killed rider must not lock the bike: getting on has to run through to the sitting
    // step as usual.
    getOn(v);
    EXPECT_TRUE(drive->gettingOnBike);
}

TEST_F(BikeSequence, GameOverWhileRidingLeavesThePlayerALimpBody) {
    const Vehicle v = bike({0.0f, 0.0f, 0.0f}, false);
    getOn(v);
    step();
    // The seated body must be kinematic at this point, or the check after game over would pass
    // without anything having changed.
    ASSERT_TRUE(body->isKinematic());
    GlobalConstant::isGameOver = true;
    step();
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(capsule->enabled());
    // With the animator off no clip poses the figure any more, so the body that was just released
    // can fall freely.
    EXPECT_FALSE(animator->enabled());
}

}  // namespace
