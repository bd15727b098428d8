#pragma once

#include <optional>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace platform {

/// Shorthands that find a world's physics service and ask it; without one they log an
/// error and report nothing.
struct Physics {
    /// See PhysicsWorld::Raycast.
    static std::optional<RaycastHit> Raycast(
        World& world, const Vector3& origin, const Vector3& direction,
        float maxDistance = PhysicsWorld::kInfinity, int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// See PhysicsWorld::RaycastAll.
    static std::vector<RaycastHit> RaycastAll(
        World& world, const Vector3& origin, const Vector3& direction,
        float maxDistance = PhysicsWorld::kInfinity, int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// See PhysicsWorld::SphereCast.
    static std::optional<RaycastHit> SphereCast(
        World& world, const Vector3& origin, float radius, const Vector3& direction,
        float maxDistance = PhysicsWorld::kInfinity, int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// See PhysicsWorld::OverlapSphere.
    static std::vector<Collider*> OverlapSphere(
        World& world, const Vector3& center, float radius, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// See PhysicsWorld::CheckSphere.
    static bool CheckSphere(World& world, const Vector3& center, float radius,
                            int layerMask = kDefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// See PhysicsWorld::OverlapPoint2D.
    static Collider2D* OverlapPoint2D(World& world, const Vector2& point,
                                      int layerMask = kDefaultRaycastLayers);
    /// See PhysicsWorld::IgnoreLayerCollision.
    static void IgnoreLayerCollision(World& world, int a, int b, bool ignore = true);
    /// See PhysicsWorld::GetIgnoreLayerCollision.
    static bool GetIgnoreLayerCollision(World& world, int a, int b);
};

}  // namespace platform
