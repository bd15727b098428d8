/*
 * Decides what happens to a bike's AI rider from two inputs, the bike's hit points and the
 * `driving` flag, which DriveVehicle clears while the player gets on. While the flag holds, the
 * rider is pinned to the seat; after that it is made limp, detached and forgotten. Resetting
 * `driver` is what makes either exit happen once, because Update stops early when it finds no
 * rider.
 */
#include "game/vehicles/BikeComponents.h"

#include "game/state/GlobalConstant.h"
#include "game/vehicles/LimpBody.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void BikeComponents::Start() {
    status = GetComponent<StatusInGame>();
    aiVechicle = GetComponent<AIVehicle>();
    if (!status) {
        platform::Log::Warning("BikeComponents on \"" + gameObject().name() +
                               "\": no StatusInGame; the rider cannot be killed");
    }
    if (!aiVechicle) {
        platform::Log::Warning("BikeComponents on \"" + gameObject().name() +
                               "\": no AIVehicle; the bike cannot be taken over");
    }
}

void BikeComponents::Update() {
    const bool wrecked = status && status->hp <= 0.0f;
    // `isRiderKill` latches, so a bike that stays at 0 hit points kills its rider once. Without
    // it, deadRider would force the status back to `EmptyOn` every frame.
    if (wrecked && !isRiderKill) {
        isRiderKill = true;
        deadRider();
        driving = false;
    }
    if (GlobalConstant::isGameOver && aiVechicle &&
        aiVechicle->vehicleStatus == VehicleStatus::Player) {
        playerFallsOff();
    }
    platform::Transform* rider = driver.get();
    if (!rider) {
        return;
    }
    if (driving) {
        if (const platform::Transform* seat = sitPoint.get()) {
            rider->SetPositionAndRotation(seat->position(), seat->rotation());
        }
        return;
    }
    if (wrecked) {
        return;
    }
    throwRiderOff(rider->gameObject());
}

void BikeComponents::deadRider() {
    if (aiVechicle) {
        aiVechicle->vehicleStatus = VehicleStatus::EmptyOn;
    }
    platform::Transform* rider = driver.get();
    if (!rider) {
        return;
    }
    platform::GameObject& figure = rider->gameObject();
    makeLimp(figure);
    dropFromVehicle(figure);
    driver.reset();
}

void BikeComponents::playerFallsOff() {
    platform::GameObject* player = world().FindWithTag("Player");
    if (!player) {
        return;
    }
    if (auto* own = player->GetComponent<platform::Rigidbody>()) {
        own->setIsKinematic(true);
    }
    if (auto* animator = player->GetComponent<platform::Animator>()) {
        // An animator left on would keep posing the figure and work against the limp body.
        animator->setEnabled(false);
    }
    makeLimp(*player);
}

void BikeComponents::throwRiderOff(platform::GameObject& rider) {
    makeLimp(rider);
    // A bike left running by the player has nobody to cry out: its rider drops silently.
    if (!aiVechicle || aiVechicle->vehicleStatus != VehicleStatus::EmptyOn) {
        // deadRider sets `EmptyOn` itself and does not come through here, so the killed rider
        // makes no cry either.
        cry(rider, deathSoundClips);
    }
    dropFromVehicle(rider);
    driver.reset();
}

}  // namespace game
