#pragma once

#include "game/state/StatusInGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/kits/traffic/TrafficVehicle.h"

namespace platform {
struct Collision;
}

namespace game {

/// Who has a vehicle: `EmptyOff` 0, `EmptyOn` 1, `AI` 2, `Player` 3.
using VehicleStatus = platform::VehicleStatus;

/// A traffic vehicle with the game's additions: hit points, smoke and fire as it is damaged,
/// its explosion (which ends the game when the player is in or boarding a vehicle), and crash
/// damage while the player drives it. The damage stage runs at the start of every frame's
/// update, before the traffic driving, whatever the driving does.
class AIVehicle : public platform::TrafficVehicle {
  public:
    using VehicleStatus = platform::VehicleStatus;

    platform::Ref<StatusInGame> status;  ///< hit points, found on this object at start
    platform::Prefab explosion;          ///< effect spawned when the vehicle blows up
    platform::Ref<platform::GameObject>
        explosionCarObj;  ///< the wreck, a child, inactive until then
    platform::Ref<platform::GameObject>
        carBody;  ///< the intact body, hidden when the player's car blows up
    platform::Ref<platform::GameObject> fire;  ///< fire effect
    bool isAutoCar = false;    ///< keeps its own player reference instead of the registry's
    bool isBike = false;       ///< a bike: no smoke, fire or explosion here
    bool isExplosion = false;  ///< the vehicle has blown up
    platform::Ref<platform::GameObject> Smoke;  ///< smoke effect
    bool isSmoke = false;                       ///< smoke has been switched on

    /// Takes the hit points on this object and, unless `isAutoCar`, the registry's player.
    void Start() override;
    /// The damage stage, then the traffic driving.
    void Update() override;
    /// Hit points to 0 (the fire has burnt long enough).
    void FireTimeOut();
    /// Crash damage while the player drives.
    void OnCollisionEnter(const platform::Collision& collision) override;

    const platform::OperationTable* operations() const override;

  private:
    void damageStage();
    void explode();
    void showWreck();
};

}  // namespace game
