/*
 * Adds damage to a traffic vehicle. Collisions and other code lower the hit points in the
 * StatusInGame component, and damageStage reads them each frame to choose between smoke, fire and
 * explosion. A burning vehicle is finished by FireTimeOut, which only zeroes the hit points and
 * leaves the explosion to the next damageStage.
 */
#include "game/vehicles/AIVehicle.h"

#include "game/state/AIContoller.h"
#include "game/state/GlobalConstant.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"

namespace game {

namespace {

void setActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

}  // namespace

void AIVehicle::Start() {
    status = GetComponent<StatusInGame>();
    if (!status) {
        platform::Log::Error("AIVehicle " + name() +
                             " has no StatusInGame on its object, so it cannot be damaged");
    }
    if (!isAutoCar) {
        player = AIContoller::manager ? AIContoller::manager->player : nullptr;
    }
    TrafficVehicle::Start();
}

void AIVehicle::Update() {
    damageStage();
    TrafficVehicle::Update();
}

void AIVehicle::damageStage() {
    if (!status) {
        return;
    }
    const float hp = status->hp;
    if (hp <= 0.0f) {
        setActive(fire, false);
    }
    // Bikes stop here, so the smoke, timed fire and explosion below apply to other vehicles.
    if (isBike) {
        return;
    }
    // Smoke latches on the first frame spent between 20 and 600; a car that drops straight
    // below 20 never smokes.
    if (hp <= 600.0f && !isSmoke) {
        if (hp > 20.0f) {
            isSmoke = true;
            setActive(Smoke, true);
        } else {
            setActive(Smoke, false);
        }
    }
    // Every burning frame schedules another time-out; the first one to come due ends it.
    if (hp < 20.0f) {
        setActive(fire, true);
        Invoke("FireTimeOut", 7.0f);
    }
    // The latch keeps a vehicle that stays at 0 from exploding again on later frames, and nothing
    // explodes once the game is over.
    if (hp <= 0.0f && !GlobalConstant::isGameOver && !isExplosion) {
        isExplosion = true;
        explode();
    }
}

void AIVehicle::showWreck() {
    world().Instantiate(explosion, transform().position(), platform::kIdentity);
    if (explosionCarObj) {
        explosionCarObj->SetActive(true);
        // Detached from the car so that destroying or hiding the car does not take the wreck with
        // it.
        explosionCarObj->transform().SetParent(nullptr);
    }
}

void AIVehicle::explode() {
    // With the player in or boarding any vehicle, a vehicle blowing up ends the game.
    if (vehicleStatus == VehicleStatus::Player || GlobalConstant::isOnVehicle) {
        showWreck();
        // Only the body is hidden on this path; the vehicle object itself is not destroyed.
        setActive(carBody, false);
        if (platform::GameObject* playerObject = world().FindWithTag("Player")) {
            playerObject->SetActive(false);
        }
        GlobalConstant::isGameOver = true;
        return;
    }
    // An EmptyOff vehicle matches neither branch, so it leaves no wreck and stays in the world.
    if (vehicleStatus == VehicleStatus::EmptyOn || vehicleStatus == VehicleStatus::AI) {
        showWreck();
        world().Destroy(gameObject());
    }
}

void AIVehicle::FireTimeOut() {
    if (status) {
        // Several time-outs may be pending; the later ones just write 0 again.
        status->hp = 0.0f;
    }
}

void AIVehicle::OnCollisionEnter(const platform::Collision& collision) {
    // Crash damage needs the player at the wheel; traffic cars lose nothing here when they bump
    // into things.
    if (vehicleStatus != VehicleStatus::Player || !collision.gameObject || !status) {
        return;
    }
    const platform::GameObject& other = *collision.gameObject;
    if (other.CompareTag("building") || other.CompareTag("Vehicle")) {
        platform::Log::Info(other.tag());
        status->hp -= 10.0f;
    }
}

const platform::OperationTable* AIVehicle::operations() const {
    // The name must match the string given to Invoke in damageStage.
    static const platform::OperationTable table{{"FireTimeOut", &AIVehicle::FireTimeOut}};
    return &table;
}

}  // namespace game
