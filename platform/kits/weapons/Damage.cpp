/*
 * Plays a pooled effect at the point of impact, and shows nothing when the requested effect or the
 * world's pool is absent.
 */
#include "platform/kits/weapons/Damage.h"

#include "platform/core/World.h"
#include "platform/kits/weapons/ObjectPool.h"

namespace platform {

Damage::~Damage() = default;

void Damage::OnHit(const ProjectileHit& hit) {
    // A zero normal gives no direction to face, so the effect then looks back along the
    // projectile's path.
    const Vector3 outward = glm::length(hit.normal) > 0.0f ? hit.normal : -hit.direction;
    showEffect(0, hit.point, LookRotation(outward), EffectLifeTime);
}

bool Damage::showEffect(std::size_t index, const Vector3& position, const Quaternion& rotation,
                        float lifeTime) {
    if (index >= Effect.size() || !Effect[index]) {
        return false;
    }
    ObjectPool* pool = world().services().find<ObjectPool>();
    if (!pool) {
        return false;
    }
    return pool->Spawn(Effect[index], position, rotation, lifeTime) != nullptr;
}

}  // namespace platform
