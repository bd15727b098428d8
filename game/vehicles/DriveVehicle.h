#pragma once

#include "game/vehicles/CameraViewSetting.h"
#include "game/vehicles/CharacterComponents.h"
#include "game/vehicles/PlayerCarStatus.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace platform {
class Animator;
class CarController;
class Collider;
class HeadLook;
}  // namespace platform

namespace game {

class AIVehicle;
class BikeComponents;
class CarComponents;
class SoundManger;

/// On the player: notices the player in a vehicle's door zone, starts the entry when asked
/// (key F in simple input, the get-in button's driving flag in touch input) and walks the
/// character through the car's seven steps or the bike's four, one step per frame, into the
/// seat and out again. While seated the character's own movement, body and collider are off,
/// it is held by the seat, the vehicle camera replaces the follow camera and the vehicle's
/// traffic component says the player drives.
class DriveVehicle : public platform::Behaviour {
  public:
    CharacterComponents characterComponents;  ///< parts switched off while seated (scene)
    PlayerCarStatus playerCarStatus = PlayerCarStatus::Idle;     ///< car step
    PlayerBikeStatus playerBikeStatus = PlayerBikeStatus::Idle;  ///< bike step
    bool gettingOnCar = false;                                   ///< a car sequence runs
    bool gettingOnBike = false;                                  ///< a bike sequence runs
    platform::Ref<platform::Animator> m_Animator;                ///< found at start
    platform::Ref<CarComponents> carComponents;    ///< fittings of the car being entered
    platform::Ref<BikeComponents> bikeComponents;  ///< fittings of the bike being entered
    platform::Ref<AIVehicle> m_AIVehicle;          ///< traffic component of that vehicle
    platform::Ref<platform::CarController> m_VehicleControl;  ///< the car's door sounds
    platform::Ref<platform::Transform> handleTrigger;         ///< door zone point: in and out here
    platform::Ref<platform::Transform> door;                  ///< the car's driver door hinge
    platform::Ref<platform::Transform> sitPoint;              ///< the driver's seat point
    platform::Ref<SoundManger> soundMangaer;                  ///< found at start
    platform::Ref<platform::GameObject> Mask;  ///< hidden while the player sits in a car (scene)
    platform::Ref<platform::Transform> TopParent;  ///< the first car the player got out of

    /// Takes the animator, head-look and sound manager; clears the vehicle flags that an
    /// earlier play left set.
    void Start() override;
    /// Entry detection in a door zone.
    void OnTriggerStay(platform::Collider& other) override;
    /// Leaving a door zone: the get-in button goes, the gun comes back.
    void OnTriggerExit(platform::Collider& other) override;
    /// One step of the running sequence; seated, in simple input, the key R switches the
    /// vehicle camera's view.
    void Update() override;

    /// One step of the car sequence.
    void GetinCar();
    /// One step of the bike sequence.
    void GetinBike();
    /// Switches the player's own parts on (on foot) or off (seated).
    void ComponentsStatus(bool active);

    const platform::OperationTable* operations() const override;

  private:
    // Run 3 s after getting into a car: the next in-car music track, unless the game is over.
    void incarSoundPlay();
    // Run 3 s after getting into a vehicle: the police stop treating it as fresh.
    void ResetFireHumanVeriable();

    bool inSequence() const;
    bool entryRequested() const;
    bool leaveRequested() const;
    void showGetInButton(bool shown) const;
    void takeVehicle(platform::GameObject& root);
    void setHeadLook(bool on) const;
    void gunShown(bool shown) const;
    void hold(platform::Transform& seat);
    void letGo();
    // The chase camera framing the vehicle as `framing` says, or (null) the follow camera.
    void switchCameras(const CameraViewSetting* framing);
    void vehicleGone();
    void playDoor(const char* operation) const;
    void carSit();
    void carCloseDoor(float t);

    platform::Ref<platform::HeadLook> headLook_;  // turns the head; off while in a vehicle
};

}  // namespace game
