#pragma once

#include "platform/core/GameObject.h"
#include "scenes/city/CityPlan.h"
#include "scenes/gameplay/GameplayVehicles.h"
#include "scenes/prefabs/CharacterBody.h"
#include "scenes/vehicles/VehicleParts.h"

namespace game {
class GameControl;
}

namespace scenes {

/// Makes a built car enterable: its fittings (door zones, doors, seats, driver, framing).
void fitCar(CarParts& parts);

/// Makes a built bike enterable: its fittings, and a shot on its rider kills the rider.
void fitBike(BikeParts& parts);

/// Gives the player character the way into and out of vehicles, wired to its own parts.
void addDriving(const CharacterBody& body);

/// The story car parked at the kerb a few steps up the street from the player's start, with
/// its passenger door, seat and door zone points, and the story passenger waiting on the
/// pavement nearest the first mission target, switched off until a pick-up point hands it
/// the car. Both go under `parent`.
void placeStoryCarAndPassenger(const CityPlan& plan, platform::Transform& parent,
                               const GameplayVehicleData& data = {});

/// The get-in button: shown while the player stands in a door zone; in touch input its click
/// raises the driving flag, in simple input it says which key to hold.
platform::GameObject& addGetInButton(platform::GameObject& canvas, game::GameControl& control);

}  // namespace scenes
