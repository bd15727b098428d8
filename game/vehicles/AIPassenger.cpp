/*
 * Drives a passenger through boarding, riding and leaving a car as a state machine stepped once
 * per frame. Until the door trigger sets isStop, each update only steers the navigation agent;
 * after that, each update runs one step of the sequence, paced mostly by animation progress.
 * GlobalConstant::passengerInCar decides which half is played: while it is set, the end of the
 * sitting step disables this behaviour, and once it is cleared the same step leads on to getting
 * out. The state survives being disabled, so the next switch-on resumes in the seat. The car is
 * found through the passenger's parent, so work on the car must come before the passenger is
 * detached.
 */
#include "game/vehicles/AIPassenger.h"

#include "game/state/GlobalConstant.h"
#include "game/vehicles/SequenceMotion.h"
#include "game/vehicles/WayToDoor.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/kits/traffic/TrafficCleanup.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace game {
namespace {

// The passenger door opens the other way from the driver's.
constexpr float kDoorOpen = -45.0f;
// At this rate the 45 degree swing takes 45 / 250 = 0.18 s.
constexpr float kDoorSwing = 250.0f;  // degrees per second
// A car carrying a passenger is never cleared away; once the passenger is out, the usual
// distance applies again.
constexpr float kRideClearDistance = 50000.0f;
constexpr float kUsualClearDistance = 150.0f;
constexpr float kRemoveAfter = 10.0f;
// Room kept from the car's body on the walk round it, and how far past its corners she turns.
constexpr float kWalkClearance = 0.6f;
constexpr float kPastCorner = 0.4f;

}  // namespace

void AIPassenger::Awake() {
    capsule_ = GetComponent<platform::CapsuleCollider>();
}

// The step and isStop are not reset here. A second switch-on after boarding therefore skips the
// walk and continues from the sitting step.
void AIPassenger::OnEnable() {
    if (platform::Rigidbody* body = rigidBody.get()) {
        body->setIsKinematic(false);
    }
    if (GlobalConstant::passengerInCar) {
        if (platform::NavMeshAgent* agent = navMeshAgent.get()) {
            agent->setEnabled(true);
        }
        if (platform::Animator* a = animator.get()) {
            a->SetBool("walk", true);
        }
    } else if (platform::Animator* a = animator.get()) {
        a->applyRootMotion = true;
    }
}

void AIPassenger::Update() {
    const platform::Transform* door = doorPoint.get();
    if (!door) {
        return;
    }
    if (!isStop) {
        if (platform::NavMeshAgent* agent = navMeshAgent.get()) {
            // The target is worked out anew each frame, because the next corner to head for
            // changes as the passenger moves round the car.
            if (agent->isActiveAndEnabled()) {
                agent->SetDestination(wayToDoor(*door));
            }
        }
        return;
    }
    // From here the sequence alone places the passenger, so physics, navigation and the capsule
    // are switched off. Repeating this each frame also undoes the freeing of the body in OnEnable.
    if (platform::Rigidbody* body = rigidBody.get()) {
        body->setIsKinematic(true);
    }
    if (platform::NavMeshAgent* agent = navMeshAgent.get()) {
        agent->setEnabled(false);
    }
    if (platform::CapsuleCollider* capsule = capsule_.get()) {
        capsule->setEnabled(false);
    }
    GetinCar();
}

void AIPassenger::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag("passengerSitPoint")) {
        return;
    }
    // Nothing in this class clears the flag again, so the walk happens once.
    isStop = true;
    if (platform::Animator* a = animator.get()) {
        a->SetBool("walk", false);
    }
}

void AIPassenger::GetinCar() {
    platform::Animator* a = animator.get();
    platform::Transform* seat = sitPoint.get();
    platform::Transform* handle = triggerHandle.get();
    platform::Transform* door = doorPoint.get();
    if (!seat || !handle || !door) {
        return;
    }
    const float dt = time().deltaTime;
    const float t = sequence::normalizedTime(a);
    // Moves the animator and the field together; changing only one would pair a step with another
    // step's animation progress.
    auto advance = [&](PlayerCarStatus next) {
        sequence::advance(a, "CarStatus", static_cast<float>(next));
        playerCarStatus = next;
    };
    switch (playerCarStatus) {
        case PlayerCarStatus::Idle:
            // Hanging the passenger under the seat makes the car reachable through the parent,
            // which carBody and setClearDistance rely on later.
            transform().SetParent(seat, true);
            if (a) {
                a->SetFloat("CarStatus", 1.0f);
            }
            sequence::moveTo(transform(), *handle, dt);
            // This step ends on reaching the handle point, not on animation progress.
            if (sequence::atPoint(transform(), *handle)) {
                if (a) {
                    a->Play("", 0, 0.0f);
                }
                playerCarStatus = PlayerCarStatus::OpenDoor;
            }
            break;
        case PlayerCarStatus::OpenDoor:
            // The end is tested first, so progress 0.1 waits, 0.5 swings the door and 1.0 moves
            // on. The later steps follow the same pattern with their own thresholds.
            if (t >= 1.0f) {
                advance(PlayerCarStatus::inCar);
            } else if (t > 0.2f) {
                sequence::swingDoor(*door, kDoorOpen, kDoorSwing, dt);
            }
            break;
        case PlayerCarStatus::inCar:
            if (t >= 1.0f) {
                advance(PlayerCarStatus::RollDoor);
            } else if (t > 0.3f) {
                sequence::moveTo(transform(), *seat, dt);
            }
            break;
        case PlayerCarStatus::RollDoor:
            if (t >= 1.0f) {
                advance(PlayerCarStatus::Sit);
            } else if (t > 0.5f) {
                sequence::swingDoor(*door, 0.0f, kDoorSwing, dt);
            }
            break;
        // The passenger also rests in this step during the ride, while the behaviour is disabled.
        case PlayerCarStatus::Sit:
            if (t >= 1.0f) {
                sitEnd();
            }
            break;
        case PlayerCarStatus::OutCar:
            // Progress 0.2 swings the door and 0.6 moves the passenger to the handle point. The
            // door has only the stretch from 0.1 to 0.3 to open, since the move takes over after
            // that.
            if (t >= 1.0f) {
                advance(PlayerCarStatus::CloseDoor);
            } else if (t > 0.3f) {
                sequence::moveTo(transform(), *handle, dt);
            } else if (t > 0.1f) {
                sequence::swingDoor(*door, kDoorOpen, kDoorSwing, dt);
            }
            break;
        case PlayerCarStatus::CloseDoor:
            // No step follows this one, so closeDoor runs on every frame past the halfway mark.
            if (t > 0.5f) {
                closeDoor(dt);
            }
            break;
    }
}

// Runs at the end of boarding and again at the drop-off. At the drop-off both halves run in one
// call: the car is released and then held again, and the clear distance goes to 50000 and then
// back to 150.
void AIPassenger::sitEnd() {
    if (GlobalConstant::passengerInCar) {
        // Disabling does not leave the method; the car must still be released below for the ride.
        setEnabled(false);  // the ride begins; the passenger stays in the seat
    }
    if (platform::Animator* a = animator.get()) {
        a->applyRootMotion = false;
    }
    platform::Rigidbody* car = carBody();
    if (car) {
        car->setIsKinematic(false);
    }
    setClearDistance(kRideClearDistance);
    if (GlobalConstant::passengerInCar || isRun) {
        return;
    }
    // The drop-off point has ended the ride: the car is held still while the passenger gets
    // out.
    isRun = true;
    sequence::advance(animator.get(), "CarStatus", static_cast<float>(PlayerCarStatus::OutCar));
    if (car) {
        car->setIsKinematic(true);
    }
    setClearDistance(kUsualClearDistance);
    playerCarStatus = PlayerCarStatus::OutCar;
}

void AIPassenger::closeDoor(float dt) {
    if (platform::Transform* door = doorPoint.get()) {
        sequence::swingDoor(*door, 0.0f, kDoorSwing, dt);
    }
    // On the first such frame the body above the passenger is the car, released standing
    // still; later frames find the passenger's own.
    if (platform::Rigidbody* root = carBody()) {
        root->setIsKinematic(false);
        root->setVelocity(platform::vec3::zero);
    } else if (platform::Rigidbody* own = rigidBody.get()) {
        own->setIsKinematic(false);
        own->setVelocity(platform::vec3::zero);
    }
    if (platform::CapsuleCollider* capsule = capsule_.get()) {
        capsule->setEnabled(true);
    }
    if (platform::Rigidbody* body = rigidBody.get()) {
        body->setIsKinematic(true);
    }
    // Detaching comes after the car has been released, because carBody looks through the parent.
    // From the next frame on it finds no car, so a car that has driven off is not stopped again.
    transform().SetParent(nullptr, true);
    // The flag keeps the repeated calls from scheduling the removal more than once.
    if (!isDestroy) {
        isDestroy = true;
        DestroyObject();
    }
}

platform::Vector3 AIPassenger::wayToDoor(const platform::Transform& door) const {
    const platform::Rigidbody* car = door.GetComponentInParent<platform::Rigidbody>();
    if (!car) {
        return door.position();
    }
    // The route is worked out in the car's own frame, so the outline stays valid whichever way the
    // car faces, and the chosen step is turned back into world space at the end.
    const platform::Transform& frame = car->transform();
    const platform::Vector3 step = nextStepToDoor(
        carOutline(frame, kWalkClearance), frame.InverseTransformPoint(transform().position()),
        frame.InverseTransformPoint(door.position()), kPastCorner);
    return frame.TransformPoint(step);
}

// The search starts at the parent, because starting at the passenger could find the passenger's
// own body instead of the car's.
platform::Rigidbody* AIPassenger::carBody() const {
    const platform::Transform* parent = transform().parent();
    return parent ? parent->GetComponentInParent<platform::Rigidbody>() : nullptr;
}

// Does nothing once the passenger is detached, so the usual distance has to be restored while
// still seated.
void AIPassenger::setClearDistance(float metres) const {
    const platform::Transform* parent = transform().parent();
    if (!parent) {
        return;
    }
    if (auto* cleanup = parent->GetComponentInParent<platform::TrafficCleanup>()) {
        cleanup->clearDistance = metres;
    }
}

void AIPassenger::DestroyObject() {
    world().Destroy(gameObject(), kRemoveAfter);
}

const platform::OperationTable* AIPassenger::operations() const {
    static const platform::OperationTable table{
        {"GetinCar", &AIPassenger::GetinCar},
        {"DestroyObject", &AIPassenger::DestroyObject},
    };
    return &table;
}

}  // namespace game
