#pragma once

#include <string>

#include "game/state/StatusInGame.h"
#include "game/vehicles/AIVehicle.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/GameFixture.h"

namespace testing_support {

/// A game world with physics and a car carrying the game's traffic component and effects.
class VehicleGameFixture : public GameFixture {
  protected:
    /// The parts of a test car.
    struct Car {
        platform::Ref<game::AIVehicle> vehicle;
        platform::Ref<game::StatusInGame> status;
        platform::Ref<platform::GameObject> object;
    };

    /// A car tagged "Vehicle" at the origin with `hp` hit points, inactive smoke, fire and
    /// wreck children, a body child and an explosion template that makes "boom" objects.
    Car car(float hp, const std::string& name = "car") {
        platform::GameObject& object = world.CreateGameObject(name);
        object.setTag("Vehicle");
        auto& status = object.AddComponent<game::StatusInGame>();
        status.hp = hp;
        auto& vehicle = object.AddComponent<game::AIVehicle>();
        vehicle.Smoke = &child(object, "smoke", false);
        vehicle.fire = &child(object, "fire", false);
        vehicle.explosionCarObj = &child(object, "wreck", false);
        vehicle.carBody = &child(object, "body", true);
        vehicle.explosion = platform::Prefab(
            "Boom",
            [](platform::World& w) -> platform::GameObject& { return w.CreateGameObject("boom"); });
        return {&vehicle, &status, &object};
    }

    platform::GameObject& child(platform::GameObject& parent, const std::string& name,
                                bool active) {
        platform::GameObject& object = world.CreateGameObject(name, &parent.transform());
        object.SetActive(active);
        return object;
    }

    platform::PhysicsWorld& physics = platform::PhysicsWorld::install(world);
};

}  // namespace testing_support
