/*
 * Takes the player into and out of cars and bikes with two step machines paced by animation
 * progress. A door-zone contact picks the vehicle, and takeVehicle copies its fittings and raises
 * `gettingOnCar` or `gettingOnBike`. From then on Update advances the matching machine, and
 * trigger contacts are ignored until the player is on foot again. The steps steer other objects
 * through shared state: the vehicle's `vehicleStatus`, the fittings' `driving` flag, the two
 * cameras and the GlobalConstant flags. What hold does to the player must be undone by letGo on
 * every way out.
 */
#include "game/vehicles/DriveVehicle.h"

#include "game/cameras/PlayerCamera.h"
#include "game/cameras/VehicleCamera.h"
#include "game/frontend/SoundManger.h"
#include "game/player/ThirdPersonUserControl.h"
#include "game/state/AIContoller.h"
#include "game/state/GameControl.h"
#include "game/state/GlobalConstant.h"
#include "game/vehicles/AIVehicle.h"
#include "game/vehicles/BikeComponents.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/SequenceMotion.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/kits/motor/HeadLook.h"
#include "platform/kits/motor/ThirdPersonCharacter.h"
#include "platform/kits/vehicle/CarController.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {
namespace {

// Music and the police's "fresh vehicle" flag wait this long after getting in.
constexpr float kAfterEntry = 3.0f;

// False when no GameControl exists, so neither entering nor leaving can then be requested.
bool controlMode(ControlMode mode) {
    const GameControl* control = GameControl::manager.get();
    return control && control->controlMode == mode;
}

}  // namespace

void DriveVehicle::Start() {
    m_Animator = GetComponent<platform::Animator>();
    headLook_ = GetComponent<platform::HeadLook>();
    soundMangaer = world().FindObjectOfType<SoundManger>();
    if (!m_Animator) {
        platform::Log::Warning("DriveVehicle: no animator on the player; sequences will not pace");
    }
    GlobalConstant::isHumanFireOnCar = false;
    GlobalConstant::inCar = false;
    GlobalConstant::isOnVehicle = false;
}

// --- Entry detection ----------------------------------------------------------------------

bool DriveVehicle::entryRequested() const {
    if (controlMode(ControlMode::simple)) {
        const auto* input = world().services().find<platform::Input>();
        return input && input->GetKey(platform::KeyCode::F);
    }
    return controlMode(ControlMode::touch) && GameControl::driving;
}

bool DriveVehicle::leaveRequested() const {
    if (controlMode(ControlMode::simple)) {
        const auto* input = world().services().find<platform::Input>();
        return input && input->GetKey(platform::KeyCode::F);
    }
    // One flag serves both directions in touch input: set, it asks to get in; cleared, it asks to
    // get out. It therefore has to stay set for the whole ride.
    return controlMode(ControlMode::touch) && !GameControl::driving;
}

bool DriveVehicle::inSequence() const {
    // The flags stay raised while the player sits and drives, not just while climbing in, so this
    // covers the whole ride until the last step clears them.
    return gettingOnCar || gettingOnBike;
}

void DriveVehicle::OnTriggerStay(platform::Collider& other) {
    // The player's fists and feet are triggers on its body too; while a sequence runs they
    // must not start another entry or bring the gun back.
    if (inSequence() || !other.CompareTag("HandleTrigger")) {
        return;
    }
    showGetInButton(true);
    if (!entryRequested()) {
        return;
    }
    setHeadLook(false);
    // The vehicle is the nearest object above the door zone with the traffic component:
    // vehicles are grouped under holder objects, so the scene root is not the vehicle.
    auto* vehicle = other.GetComponentInParent<AIVehicle>();
    if (!vehicle) {
        platform::Log::Warning("DriveVehicle: the door zone \"" + other.gameObject().name() +
                               "\" belongs to no AIVehicle; it cannot be entered");
        return;
    }
    m_AIVehicle = vehicle;
    if (vehicle->isBike) {
        GlobalConstant::inCar = false;
    } else {
        Invoke("incarSoundPlay", kAfterEntry);
        GlobalConstant::inCar = true;
    }
    GlobalConstant::isHumanFireOnCar = true;
    Invoke("ResetFireHumanVeriable", kAfterEntry);
    gunShown(false);
    // Comes last because it raises the sequence flag, which makes the next contact return at the
    // top. That keeps the two delayed calls above from being queued again while the player stands
    // in the zone.
    takeVehicle(vehicle->gameObject());
}

// Starts a sequence by copying the vehicle's fittings. Raising one flag always lowers the other,
// so at most one machine runs; an object with both kinds of fittings ends up treated as a bike,
// because that block runs second. The step variables are not touched here, so both must already be
// at Idle.
void DriveVehicle::takeVehicle(platform::GameObject& root) {
    if (auto* car = root.GetComponent<CarComponents>()) {
        carComponents = car;
        m_AIVehicle = root.GetComponent<AIVehicle>();
        m_VehicleControl = root.GetComponent<platform::CarController>();
        door = car->door;
        handleTrigger = car->handleTrigger;
        sitPoint = car->sitPoint;
        gettingOnCar = true;
        gettingOnBike = false;
        GlobalConstant::isOnBike = false;
        showGetInButton(false);
    }
    if (auto* bike = root.GetComponent<BikeComponents>()) {
        bikeComponents = bike;
        m_AIVehicle = root.GetComponent<AIVehicle>();
        handleTrigger = bike->handleTrigger;
        sitPoint = bike->sitPoint;
        GlobalConstant::isOnBike = true;
        gettingOnCar = false;
        gettingOnBike = true;
        showGetInButton(false);
    }
}

void DriveVehicle::OnTriggerExit(platform::Collider& other) {
    // Getting in moves the player and switches its collider off, which can end the contact. Acting
    // on that would bring the gun back in the middle of the sequence.
    if (inSequence() || !other.CompareTag("HandleTrigger")) {
        return;
    }
    platform::Log::Info("Trigger not Call");
    showGetInButton(false);
    gunShown(true);
}

void DriveVehicle::Update() {
    if (gettingOnCar) {
        GetinCar();
    } else if (gettingOnBike) {
        GetinBike();
    }
    // In simple input the camera-switch key (R, or what the player bound to it) steps the
    // vehicle camera's views while seated; in touch input the on-screen "VIEW" button does.
    const bool seated = (gettingOnCar && playerCarStatus == PlayerCarStatus::Sit) ||
                        (gettingOnBike && playerBikeStatus == PlayerBikeStatus::Sit);
    if (seated && controlMode(ControlMode::simple)) {
        const auto* input = world().services().find<platform::Input>();
        if (input && input->GetKeyDown(platform::KeyCode::R)) {
            // The manager needs no null test here, because controlMode returns true only when it
            // exists.
            GameControl::manager->CameraSwitch();
        }
    }
}

// --- The player's own parts ----------------------------------------------------------------

void DriveVehicle::ComponentsStatus(bool active) {
    CharacterComponents& parts = characterComponents;
    if (auto* control = parts.myThirdPersonUserControl.get()) {
        control->setEnabled(active);
    }
    if (auto* motor = parts.myThirdPersonCharacter.get()) {
        motor->setEnabled(active);
    }
    if (auto* obstacle = parts.myNavMeshObstacle.get()) {
        obstacle->setEnabled(active);
    }
    auto* body = parts.myRigidbody.get();
    if (body) {
        // The inverse of `active`: a kinematic body is not pushed by forces, so the seated player
        // follows the seat it is parented to instead of being moved by the physics.
        body->setIsKinematic(!active);
    }
    if (auto* collider = parts.myCollider.get()) {
        collider->setEnabled(active);
    }
    if (body) {
        body->setInterpolation(active ? platform::RigidbodyInterpolation::Interpolate
                                      : platform::RigidbodyInterpolation::None);
    }
}

void DriveVehicle::showGetInButton(bool shown) const {
    if (GameControl* control = GameControl::manager.get()) {
        if (platform::GameObject* button = control->getInVehicle.get()) {
            button->SetActive(shown);
        }
    }
}

void DriveVehicle::setHeadLook(bool on) const {
    if (platform::HeadLook* head = headLook_.get()) {
        head->setEnabled(on);
    }
}

void DriveVehicle::gunShown(bool shown) const {
    if (ThirdPersonUserControl* control = characterComponents.myThirdPersonUserControl.get()) {
        if (shown) {
            control->GunShow();
        } else {
            control->GunHide();
        }
    }
}

// Called on each frame of the Idle step, before the player has reached the door. Being a child of
// the seat from the start lets the player keep up with a vehicle that is still rolling.
void DriveVehicle::hold(platform::Transform& seat) {
    transform().SetParent(&seat, true);
    ComponentsStatus(false);
}

void DriveVehicle::letGo() {
    transform().SetParent(nullptr, true);
    ComponentsStatus(true);
    // Levelled after the parent is gone, since the player may have taken on the tilt of a vehicle
    // standing on a slope or lying over.
    sequence::levelKeepingHeading(transform());
}

// A null `framing` means on foot. The seated steps call this every frame, so distance, height,
// angle and views written to the chase camera elsewhere last only until the next step; lasting
// changes belong in the vehicle's own CameraViewSetting.
void DriveVehicle::switchCameras(const CameraViewSetting* framing) {
    AIContoller* registry = AIContoller::manager.get();
    if (!registry) {
        return;
    }
    const bool inVehicle = framing != nullptr;
    if (PlayerCamera* follow = registry->playerCamera.get()) {
        follow->setEnabled(!inVehicle);
    }
    VehicleCamera* chase = registry->vehicleCamera.get();
    if (!chase) {
        return;
    }
    if (framing) {
        chase->cameraSwitchView = framing->cameraViews;
        chase->distance = framing->distance;
        chase->height = framing->height;
        chase->Angle = framing->Angle;
        if (AIVehicle* vehicle = m_AIVehicle.get()) {
            chase->target = &vehicle->transform();
        }
    }
    // Enabled after the framing and target are filled in, so the camera does not start with the
    // previous vehicle's values.
    chase->setEnabled(inVehicle);
}

void DriveVehicle::vehicleGone() {
    // The vehicle went away under the player (removed or blown up): back on foot.
    platform::Log::Warning("DriveVehicle: the vehicle being entered or driven is gone");
    // Has to be tested before the flags are cleared below, because it reads `gettingOnBike`.
    if (gettingOnBike) {
        GlobalConstant::isOnBike = false;
    }
    gettingOnCar = false;
    gettingOnBike = false;
    playerCarStatus = PlayerCarStatus::Idle;
    playerBikeStatus = PlayerBikeStatus::Idle;
    letGo();
    switchCameras(nullptr);
    GlobalConstant::isOnVehicle = false;
}

void DriveVehicle::playDoor(const char* operation) const {
    // The sounds are operations called by name on the car's controller; a car without one goes
    // through the same steps silently.
    if (platform::CarController* car = m_VehicleControl.get()) {
        car->callOperation(operation);
    }
}

// --- Car sequence -------------------------------------------------------------------------

void DriveVehicle::GetinCar() {
    platform::Animator* animator = m_Animator.get();
    platform::Transform* handle = handleTrigger.get();
    platform::Transform* seat = sitPoint.get();
    // The handle and seat belong to the vehicle, so they double as the test that it still exists.
    // The steps move the player relative to these points, so losing either one ends the sequence.
    if (!handle || !seat) {
        vehicleGone();
        return;
    }
    const float dt = time().deltaTime;
    const float t = sequence::normalizedTime(animator);
    // Keeps the animator's number and the step variable in agreement. The enum value itself is
    // sent as "CarStatus", so renumbering PlayerCarStatus changes what the animator receives.
    auto advance = [&](PlayerCarStatus next) {
        sequence::advance(animator, "CarStatus", static_cast<float>(next));
        playerCarStatus = next;
    };
    switch (playerCarStatus) {
        case PlayerCarStatus::Idle:
            platform::Log::Info("Idel");
            hold(*seat);
            sequence::moveTo(transform(), *handle, dt);
            // There is no time limit here: the step lasts until the player has arrived at the door
            // point.
            if (sequence::atPoint(transform(), *handle)) {
                if (animator) {
                    animator->Play("", 0, 0.0f);
                    animator->SetFloat("CarStatus", 1.0f);
                    animator->SetBool("DriveCar", true);
                    animator->Play("Drive Car", 0, 0.0f);
                }
                playDoor("OpenDoorSound");
                playerCarStatus = PlayerCarStatus::OpenDoor;
            }
            break;
        case PlayerCarStatus::OpenDoor:
            GlobalConstant::isOnVehicle = true;
            // The end of the clip is tested first, and the door swings only in its last part. At t
            // = 0.5 nothing moves, at 0.7 the door opens, and at 1.0 the next step begins. A car
            // with no door still advances.
            if (t >= 1.0f) {
                advance(PlayerCarStatus::inCar);
            } else if (t > 0.6f && door) {
                sequence::swingDoor(*door, 45.0f, 300.0f, dt);
            }
            break;
        case PlayerCarStatus::inCar:
            GlobalConstant::isOnVehicle = true;
            if (CarComponents* car = carComponents.get()) {
                // This is what evicts the AI driver: CarComponents sees the cleared flag in its
                // own Update and throws the driver out. Repeating it on later frames changes
                // nothing, as the driver is gone by then.
                car->driving = false;
            }
            if (t >= 1.0f) {
                advance(PlayerCarStatus::RollDoor);
            } else if (t > 0.3f) {
                sequence::moveTo(transform(), *seat, dt);
            } else {
                // The player is a child of the seat, so the identity local rotation means facing
                // the way the seat faces. The turn per frame is capped: with dt = 0.02 it is at
                // most 500 * 0.02 = 10 degrees. Past t = 0.3 the move to the seat takes over.
                transform().setLocalRotation(platform::RotateTowards(
                    transform().localRotation(), platform::kIdentity, 500.0f * dt));
            }
            break;
        case PlayerCarStatus::RollDoor:
            if (t >= 1.0f) {
                advance(PlayerCarStatus::Sit);
                // Played once, on the frame the step ends, after the door has had the second half
                // of the clip to swing shut.
                playDoor("CloseDoorSound");
            } else if (t > 0.5f && door) {
                sequence::swingDoor(*door, 0.0f, 250.0f, dt);
            }
            break;
        case PlayerCarStatus::Sit:
            carSit();
            break;
        case PlayerCarStatus::OutCar:
            setHeadLook(true);
            if (platform::GameObject* mask = Mask.get()) {
                mask->SetActive(true);
            }
            if (SoundManger* sounds = soundMangaer.get()) {
                sounds->GamePlay();
            }
            // Thresholds run from the highest down, so one action applies per frame: at t = 0.2
            // the door opens, at 0.5 the player moves to the door point. Opening has to come
            // first, or the player would pass through a closed door.
            if (t >= 1.0f) {
                advance(PlayerCarStatus::CloseDoor);
            } else if (t > 0.3f) {
                sequence::moveTo(transform(), *handle, dt);
            } else if (t > 0.1f && door) {
                sequence::swingDoor(*door, 45.0f, 250.0f, dt);
            }
            break;
        case PlayerCarStatus::CloseDoor:
            carCloseDoor(t);
            break;
    }
}

void DriveVehicle::carSit() {
    GlobalConstant::isOnVehicle = true;
    if (CarComponents* car = carComponents.get()) {
        switchCameras(&car->cameraViewSetting);
    }
    if (platform::GameObject* mask = Mask.get()) {
        mask->SetActive(false);
    }
    AIVehicle* vehicle = m_AIVehicle.get();
    if (vehicle) {
        // Written on every seated frame, so a status set elsewhere is overwritten at the next step
        // while the player stays in.
        vehicle->vehicleStatus = VehicleStatus::Player;
    }
    if (!leaveRequested()) {
        return;
    }
    sequence::advance(m_Animator.get(), "CarStatus", static_cast<float>(PlayerCarStatus::OutCar));
    if (vehicle) {
        vehicle->vehicleStatus = VehicleStatus::EmptyOn;
        // Only the first car left is remembered, and it is that car which gets retagged. Leaving
        // car A stores A and changes no tag; leaving car B later tags A, not B, as "Vehicle",
        // unless `isTagChanged` is set or A carries "P_Vehicle".
        if (!TopParent) {
            TopParent = &vehicle->transform();
        } else if (!GlobalConstant::isTagChanged &&
                   !TopParent->gameObject().CompareTag("P_Vehicle")) {
            // The story car keeps its tag: the story's car points know it by that tag alone,
            // so a player who had got in and out of it twice could never pick up the passenger.
            TopParent->gameObject().setTag("Vehicle");
        }
    }
    playDoor("OpenDoorSound");
    playerCarStatus = PlayerCarStatus::OutCar;
}

// The follow camera returns at once and the rest goes by progress `t`: at 0.1 nothing more
// happens, at 0.3 the door swings shut and "DriveCar" is lowered, and at 0.6 the player is
// released and the sequence ends.
void DriveVehicle::carCloseDoor(float t) {
    switchCameras(nullptr);
    if (t > 0.5f) {
        gettingOnCar = false;
        letGo();
        playDoor("CloseDoorSound");
        // Needed for the next entry, which raises only the sequence flag and continues from
        // whatever step is stored here.
        playerCarStatus = PlayerCarStatus::Idle;
        GlobalConstant::isOnVehicle = false;
    } else if (t > 0.2f) {
        // The door as the car's own fittings name it, in case the one kept was replaced.
        platform::Transform* hinge = door.get();
        if (const platform::Transform* handle = handleTrigger.get()) {
            if (auto* car = handle->GetComponentInParent<CarComponents>()) {
                // The fittings' answer wins even when it is null, in which case no door is swung.
                hinge = car->door.get();
            }
        }
        if (hinge) {
            sequence::swingDoor(*hinge, 0.0f, 250.0f, time().deltaTime);
        }
        if (platform::Animator* animator = m_Animator.get()) {
            animator->SetBool("DriveCar", false);
        }
    }
}

// --- Bike sequence ------------------------------------------------------------------------

void DriveVehicle::GetinBike() {
    platform::Animator* animator = m_Animator.get();
    platform::Transform* handle = handleTrigger.get();
    platform::Transform* seat = sitPoint.get();
    if (!handle || !seat) {
        vehicleGone();
        return;
    }
    const float dt = time().deltaTime;
    const float t = sequence::normalizedTime(animator);
    // The bike has no door, so four steps are enough. Here the "BikeStatus" numbers are written
    // out as 1, 2 and 3 rather than taken from the enum, so a new step needs its number chosen by
    // hand.
    switch (playerBikeStatus) {
        case PlayerBikeStatus::Idle:
            hold(*seat);
            sequence::moveTo(transform(), *handle, dt);
            if (sequence::atPoint(transform(), *handle)) {
                if (animator) {
                    animator->Play("", 0, 0.0f);
                    animator->SetFloat("BikeStatus", 1.0f);
                    animator->SetBool("DriveBike", true);
                    animator->Play("Drive Bike", 0, 0.0f);
                }
                playerBikeStatus = PlayerBikeStatus::GettingOn;
            }
            break;
        case PlayerBikeStatus::GettingOn:
            if (BikeComponents* bike = bikeComponents.get()) {
                // Makes BikeComponents throw off the AI rider in its own Update, while the player
                // is still beside the bike; the move to the seat waits until t passes 0.4.
                bike->driving = false;
            }
            if (t >= 1.0f) {
                sequence::advance(animator, "BikeStatus", 2.0f);
                playerBikeStatus = PlayerBikeStatus::Sit;
            } else if (t > 0.4f) {
                sequence::moveTo(transform(), *seat, dt);
            }
            break;
        case PlayerBikeStatus::Sit: {
            // A bike raises this flag only once the player is seated and lowers it as soon as
            // getting off begins, whereas a car keeps it raised from OpenDoor until CloseDoor
            // ends.
            GlobalConstant::isOnVehicle = true;
            if (BikeComponents* bike = bikeComponents.get()) {
                switchCameras(&bike->cameraViewSetting);
            }
            AIVehicle* vehicle = m_AIVehicle.get();
            if (vehicle) {
                vehicle->vehicleStatus = VehicleStatus::Player;
            }
            // A request to leave is ignored until the clip has played through once, so the player
            // cannot get off halfway through settling on the seat.
            if (t >= 1.0f && leaveRequested()) {
                sequence::advance(animator, "BikeStatus", 3.0f);
                if (vehicle) {
                    vehicle->vehicleStatus = VehicleStatus::EmptyOn;
                }
                playerBikeStatus = PlayerBikeStatus::GettingOff;
            }
            break;
        }
        case PlayerBikeStatus::GettingOff:
            GlobalConstant::isOnVehicle = false;
            setHeadLook(true);
            switchCameras(nullptr);
            // At t = 0.6 the player slides from the seat to the door point, still attached to the
            // bike; past 0.8 it is detached. Releasing it earlier would leave it standing inside
            // the bike with its collider on.
            if (t > 0.8f) {
                GlobalConstant::isOnBike = false;
                gettingOnBike = false;
                letGo();
                playerBikeStatus = PlayerBikeStatus::Idle;
            } else if (t > 0.4f) {
                sequence::moveTo(transform(), *handle, dt);
                if (animator) {
                    animator->SetBool("DriveBike", false);
                }
            }
            break;
    }
}

// --- Delayed calls ------------------------------------------------------------------------

void DriveVehicle::incarSoundPlay() {
    // Tested when the delayed call fires, not when it is queued, because the game can end during
    // the wait.
    if (GlobalConstant::isGameOver) {
        return;
    }
    if (SoundManger* sounds = soundMangaer.get()) {
        sounds->InCarSound();
    }
}

void DriveVehicle::ResetFireHumanVeriable() {
    GlobalConstant::isHumanFireOnCar = false;
}

const platform::OperationTable* DriveVehicle::operations() const {
    // Built once, on the first call, and shared by all instances. The last two names must match
    // the strings given to Invoke in OnTriggerStay, so renaming either method means changing both
    // places.
    static const platform::OperationTable table{
        {"GetinCar", &DriveVehicle::GetinCar},
        {"GetinBike", &DriveVehicle::GetinBike},
        {"incarSoundPlay", &DriveVehicle::incarSoundPlay},
        {"ResetFireHumanVeriable", &DriveVehicle::ResetFireHumanVeriable},
    };
    return &table;
}

}  // namespace game
