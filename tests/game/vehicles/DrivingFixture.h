#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/cameras/PlayerCamera.h"
#include "game/cameras/VehicleCamera.h"
#include "game/state/AIContoller.h"
#include "game/state/GameControl.h"
#include "game/state/StatusInGame.h"
#include "game/vehicles/AIVehicle.h"
#include "game/vehicles/BikeComponents.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/DriveVehicle.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/kits/motor/HeadLook.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/GameFixture.h"

namespace driving_testing {

/// A player who can drive, the two cameras in the registry, and cars and bikes to take:
/// each vehicle has its door zone 1.5 m to its left, a door hinge (cars), a seat and, when
/// asked, a seated driver with a rigid body, a capsule and an audio source. Input is fed in
/// the input phase; the door zone's trigger is handed to the player directly, as the physics
/// step would while the player stands in it.
class DrivingFixture : public testing_support::GameFixture {
  protected:
    /// A vehicle built for a test.
    struct Vehicle {
        platform::GameObject* root = nullptr;
        game::AIVehicle* traffic = nullptr;
        game::StatusInGame* status = nullptr;
        platform::BoxCollider* doorZone = nullptr;
        platform::Transform* handle = nullptr;
        platform::Transform* seat = nullptr;
        platform::Transform* door = nullptr;  ///< cars only
        platform::GameObject* driver = nullptr;
        game::CarComponents* car = nullptr;
        game::BikeComponents* bike = nullptr;
    };

    DrivingFixture();

    /// A car at `at` facing +z, tagged `tag`, with or without a seated driver.
    Vehicle car(const platform::Vector3& at, bool withDriver = true,
                const std::string& tag = "Vehicle");
    /// A bike at `at` facing +z, its rider seated.
    Vehicle bike(const platform::Vector3& at, bool withRider = true);

    /// Holds or lets go of a key from the next frame on.
    void key(platform::KeyCode code, bool down);
    /// The player stands in `vehicle`'s door zone for one physics step.
    void standInDoorZone(const Vehicle& vehicle) { drive->OnTriggerStay(*vehicle.doorZone); }
    /// Steps frames until `done` holds or `seconds` have passed; whether it held.
    bool stepUntil(const std::function<bool()>& done, double seconds = 10.0);
    /// The animator's normalised time on layer 0.
    float normalizedTime() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }
    /// A door's opening angle about its vertical axis, in (-180, 180].
    static float doorAngle(const platform::Transform& door);

    platform::PhysicsWorld& physics;
    platform::Input* input = nullptr;
    game::GameControl* control = nullptr;
    game::AIContoller* registry = nullptr;
    game::PlayerCamera* followCamera = nullptr;
    game::VehicleCamera* chaseCamera = nullptr;
    platform::GameObject* getInButton = nullptr;
    platform::GameObject* player = nullptr;
    platform::Rigidbody* body = nullptr;
    platform::CapsuleCollider* capsule = nullptr;
    platform::Animator* animator = nullptr;
    platform::HeadLook* headLook = nullptr;
    game::DriveVehicle* drive = nullptr;

  private:
    Vehicle vehicle(const std::string& name, const platform::Vector3& at, bool withDriver,
                    const std::string& tag);
    std::vector<std::function<void(platform::Input&)>> events_;
};

}  // namespace driving_testing
