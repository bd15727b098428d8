/*
 * Forwards physics queries and layer settings to the PhysicsWorld registered among a world's
 * services, so callers need only the World. Each function looks the service up through physicsOf
 * on every call and passes its other arguments on unchanged. When the service is absent, an error
 * is logged and a query returns the result that means nothing was found, so a miss and an absent
 * service differ only in the log.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {
namespace {

// The name in `what` goes into the message so the log shows which call failed; callers must check
// the result for null.
PhysicsWorld* physicsOf(World& world, const char* what) {
    PhysicsWorld* physics = world.services().find<PhysicsWorld>();
    if (!physics) {
        Log::Error(std::string("Physics.") + what +
                   ": this world has no physics service (PhysicsWorld::install)");
    }
    return physics;
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(World& world, const Vector3& origin,
                                           const Vector3& direction, float maxDistance,
                                           int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = physicsOf(world, "Raycast");
    // The conditional takes the optional's type, so nullopt becomes an empty result.
    return physics ? physics->Raycast(origin, direction, maxDistance, layerMask, triggers)
                   : std::nullopt;
}

std::vector<RaycastHit> Physics::RaycastAll(World& world, const Vector3& origin,
                                            const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = physicsOf(world, "RaycastAll");
    // An empty list lets callers loop over the hits even without a service.
    return physics ? physics->RaycastAll(origin, direction, maxDistance, layerMask, triggers)
                   : std::vector<RaycastHit>{};
}

std::optional<RaycastHit> Physics::SphereCast(World& world, const Vector3& origin, float radius,
                                              const Vector3& direction, float maxDistance,
                                              int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = physicsOf(world, "SphereCast");
    return physics
               ? physics->SphereCast(origin, radius, direction, maxDistance, layerMask, triggers)
               : std::nullopt;
}

std::vector<Collider*> Physics::OverlapSphere(World& world, const Vector3& center, float radius,
                                              int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = physicsOf(world, "OverlapSphere");
    return physics ? physics->OverlapSphere(center, radius, layerMask, triggers)
                   : std::vector<Collider*>{};
}

bool Physics::CheckSphere(World& world, const Vector3& center, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
    PhysicsWorld* physics = physicsOf(world, "CheckSphere");
    // Short-circuiting keeps a null pointer from being used and makes the answer false, the same
    // as for a sphere that touches nothing.
    return physics && physics->CheckSphere(center, radius, layerMask, triggers);
}

Collider2D* Physics::OverlapPoint2D(World& world, const Vector2& point, int layerMask) {
    PhysicsWorld* physics = physicsOf(world, "OverlapPoint2D");
    return physics ? physics->OverlapPoint2D(point, layerMask) : nullptr;
}

void Physics::IgnoreLayerCollision(World& world, int a, int b, bool ignore) {
    // Without a service the setting is dropped after the log line; it is not kept for a service
    // installed later.
    if (PhysicsWorld* physics = physicsOf(world, "IgnoreLayerCollision")) {
        physics->IgnoreLayerCollision(a, b, ignore);
    }
}

bool Physics::GetIgnoreLayerCollision(World& world, int a, int b) {
    PhysicsWorld* physics = physicsOf(world, "GetIgnoreLayerCollision");
    // Without a service every pair of layers reads as not ignored.
    return physics && physics->GetIgnoreLayerCollision(a, b);
}

}  // namespace platform
