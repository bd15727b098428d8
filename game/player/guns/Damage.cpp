/*
 * Sorts a projectile's hit by the struck object's tag and takes the damage from shared player
 * health or from the vehicle's own StatusInGame. The effect is spawned only after the damage is
 * applied, so it can depend on the result. An object with neither tag leaves every field as the
 * previous hit set it.
 */
#include "game/player/guns/Damage.h"

#include "game/state/GlobalConstant.h"
#include "game/state/StatusInGame.h"
#include "game/vehicles/AIVehicle.h"
#include "platform/core/Log.h"

namespace game {

void Damage::OnHit(const platform::ProjectileHit& hit) {
    platform::GameObject& struck = *hit.gameObject;
    platform::Log::Info(struck.name());
    platform::Transform& struckTransform = struck.transform();
    if (struck.CompareTag("Player")) {
        inVehicle = false;
        GlobalConstant::playerHealth -= GlobalConstant::HpDecRatioPlayer;
        effectPosition = struckTransform.position() + platform::vec3::up;
        // Health is tested after the loss, so the hit that brings it to 0 or below shows no blood.
        // The child count guards GetChild(0).
        if (GlobalConstant::playerHealth > 0.0f && struckTransform.childCount() > 0) {
            platform::Transform& child = struckTransform.GetChild(0);
            showEffect(0, child.position(), child.rotation(), kEffectLifeTime);
        }
    } else if (struck.CompareTag("Vehicle")) {
        inVehicle = true;
        if (const AIVehicle* vehicle = struck.GetComponent<AIVehicle>();
            vehicle && vehicle->isBike) {
            // Only the bike the player rides passes the hit on to the rider; a bike standing
            // or in traffic takes no harm from shots (bikes are wrecked by their fittings).
            if (vehicle->vehicleStatus == VehicleStatus::Player) {
                GlobalConstant::playerHealth -= kBikeHitDamage;
            }
            // Leaves before the hit-point loss, the spark and the new effectPosition.
            return;
        }

        if (StatusInGame* status = struck.GetComponent<StatusInGame>()) {
            status->hp -= GlobalConstant::HpDecRatioEnemy;
        } else {
            platform::Log::Warning("Vehicle " + struck.name() + " has no StatusInGame to lower");
        }
        effectPosition = struckTransform.position() + platform::vec3::up;
        // The spark appears at the projectile's own transform, not at the vehicle's origin.
        showEffect(1, transform().position(), transform().rotation(), kEffectLifeTime);
    }
}

}  // namespace game
