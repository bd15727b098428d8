#pragma once

#include <vector>

#include "game/state/StatusInGame.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Prefab.h"
#include "platform/kits/traffic/TrafficVehicle.h"
#include "platform/kits/vehicle/BikeController.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/kits/vehicle/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"

namespace scenes {

/// How the vehicle camera frames a vehicle: copied into it when the player gets in.
struct CameraViewParts {
    std::vector<platform::Ref<platform::Transform>> cameraViews;  ///< switchable viewpoints
    float distance = 5.0f;                                        ///< trailing distance, m
    float height = 1.0f;  ///< pivot and camera height above the vehicle's origin, m
    float Angle = 20.0f;  ///< the framing angle carried to the camera
};

/// The damage looks of a vehicle; all of them inactive until the game switches them on.
struct DamageParts {
    platform::Ref<platform::GameObject> carBody;  ///< the intact body, hidden when it blows up
    platform::Ref<platform::GameObject> smoke;    ///< smoke from the engine (a looping effect)
    platform::Ref<platform::GameObject> fire;     ///< flames from the engine (a looping effect)
    platform::Ref<platform::GameObject> wreck;    ///< the burnt-out wreck, a child, inactive
    platform::Prefab explosion;                   ///< spawned where the vehicle blows up
};

/// What the game wires on a car. Every car root is tagged "Vehicle" (the story car
/// "P_Vehicle"), on the vehicles layer, with a dynamic body, wheels, the driving controller
/// (driving only while its traffic component says the player drives), a hit-point record and
/// the traffic component. The game's own vehicle component (which derives from the traffic
/// one) is added by whoever places the car; see `CarBuild` for the hook.
struct CarParts {
    platform::Ref<platform::GameObject> root;
    platform::Ref<platform::Rigidbody> body;
    platform::Ref<platform::RaycastVehicle> wheels;
    platform::Ref<platform::CarController> controller;
    platform::Ref<game::StatusInGame> status;
    platform::Ref<platform::TrafficVehicle> traffic;  ///< null when built without one
    /// Driver-side door zone: its trigger (layer 2) is tagged "HandleTrigger". The point is
    /// where the player stands to get in, facing the car's way, and is put when getting out.
    platform::Ref<platform::Transform> handleTrigger;
    platform::Ref<platform::Transform> handleTrigger2;  ///< passenger-side door-zone point
    platform::Ref<platform::Transform> door;     ///< driver door hinge (opens to +45° about y)
    platform::Ref<platform::Transform> door2nd;  ///< passenger door hinge (opens to −45°)
    /// Driver seat point: a seated figure whose root is here, facing forward, has its feet on
    /// the floor and its head under the roof.
    platform::Ref<platform::Transform> sitPoint;
    platform::Ref<platform::Transform> sitPoint2;     ///< passenger seat point
    platform::Ref<platform::Transform> driver;        ///< the seated driver's body, or null
    platform::Ref<platform::GameObject> weaponBoxes;  ///< story car only: inactive boxes
    /// Story car only: trigger (layer 2) tagged "passengerSitPoint" at the passenger door.
    platform::Ref<platform::GameObject> passengerSitPoint;
    platform::Ref<platform::AudioSource> engineSound;  ///< looping engine, pitched by revs
    platform::Ref<platform::AudioSource> doorSound;    ///< door sounds, at the driver door
    std::vector<std::shared_ptr<const platform::AudioClip>> deathSoundClips;  ///< driver cries
    CameraViewParts cameraViewSetting;
    DamageParts damage;
};

/// What the game wires on a motorbike: tagged "Vehicle", no doors; the rider leans with the
/// frame.
struct BikeParts {
    platform::Ref<platform::GameObject> root;
    platform::Ref<platform::Rigidbody> body;
    platform::Ref<platform::RaycastVehicle> wheels;
    platform::Ref<platform::BikeController> controller;
    platform::Ref<game::StatusInGame> status;
    platform::Ref<platform::TrafficVehicle> traffic;  ///< null when built without one
    /// The door zone beside the bike (trigger on layer 2 tagged "HandleTrigger"): where the
    /// player stands to get on and is put when getting off.
    platform::Ref<platform::Transform> handleTrigger;
    platform::Ref<platform::Transform> sitPoint;      ///< rider seat point, on the leaning frame
    platform::Ref<platform::Transform> driver;        ///< the rider's body, or null
    platform::Ref<platform::GameObject> riderHitBox;  ///< the rider's hit collider, or null
    platform::Ref<platform::AudioSource> engineSound;
    std::vector<std::shared_ptr<const platform::AudioClip>> deathSoundClips;
    CameraViewParts cameraViewSetting;
    DamageParts damage;
};

}  // namespace scenes
