#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/Services.h"
#include "platform/math/Math.h"
#include "platform/physics/Layers.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;
class Collider2D;
class World;
namespace physics {
struct Impl;
}  // namespace physics

/// The physics of one world, on Bullet: rigid bodies, colliders, layers and their collision
/// matrix, contact callbacks and queries.
///
/// Each fixed step: kinematic bodies and static colliders whose transforms moved are carried
/// over, the simulation advances exactly one `fixedDeltaTime`, dynamic bodies write their
/// pose back to their transforms (parents before children), then trigger and collision
/// callbacks run (enter or stay for each touching pair in a fixed order, then exits).
///
/// Queries see colliders added or changed since the last step, at their pose of the last step
/// (transforms moved since then count from the next step, or after `SyncTransforms`).
class PhysicsWorld final : public Service {
  public:
    /// A length that means "no limit" for casts.
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Creates the world's physics service and plugs its step into the fixed step and its
    /// interpolation into the render phase. Returns the existing service if there is one.
    static PhysicsWorld& install(World& world);

    // Settings -------------------------------------------------------------------------
    /// World gravity in m/s² (0, −9.81, 0 by default).
    Vector3 gravity() const;
    void setGravity(const Vector3& gravity);
    /// Whether queries report triggers when asked to use the global setting (true).
    bool queriesHitTriggers() const;
    void setQueriesHitTriggers(bool hit);
    /// Makes colliders of layers `a` and `b` pass through each other (or collide again).
    /// Triggers between them stay silent too. Numbers outside 0..31 are refused with a log.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    /// Whether layers `a` and `b` ignore each other.
    bool GetIgnoreLayerCollision(int a, int b) const;

    // Queries ----------------------------------------------------------------------------
    /// Nearest collider along a ray from `origin` in `direction` (any length; normalised
    /// here) within `maxDistance`, among `layerMask`. Colliders the origin lies inside are
    /// not hit. Bad input (not finite, zero direction, negative radius) is logged.
    std::optional<RaycastHit> Raycast(
        const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
        int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider along the ray, nearest first (one hit per collider).
    std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
        int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// First collider a sphere of `radius` meets when moved from `origin` along `direction`;
    /// colliders it overlaps at the start are not hit.
    std::optional<RaycastHit> SphereCast(
        const Vector3& origin, float radius, const Vector3& direction,
        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider touching or inside the sphere, in creation order.
    std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Those of `candidates` that OverlapSphere would return, in creation order: the same
    /// test without the broadphase walk, for callers that already know the few colliders
    /// they care about. Null candidates and colliders outside this world are left out.
    std::vector<Collider*> OverlapSphereAmong(
        std::span<Collider* const> candidates, const Vector3& center, float radius,
        int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Whether any collider touches the sphere.
    bool CheckSphere(const Vector3& center, float radius, int layerMask = kDefaultRaycastLayers,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// The first (in creation order) enabled 2D collider containing the point, or nullptr.
    Collider2D* OverlapPoint2D(const Vector2& point, int layerMask = kDefaultRaycastLayers) const;
    /// Every enabled 2D collider containing the point, in creation order.
    std::vector<Collider2D*> OverlapPointAll2D(const Vector2& point,
                                               int layerMask = kDefaultRaycastLayers) const;

    // Stepping ---------------------------------------------------------------------------
    /// Runs one physics step of `step` seconds with its contact callbacks (the fixed-step
    /// hook calls this with `fixedDeltaTime`).
    void Simulate(float step);
    /// Carries transforms moved since the last step over to physics now, for queries.
    void SyncTransforms();

    /// What the simulation holds, for tests and the developer overlay.
    struct Stats {
        int bodies = 0;     ///< rigid bodies simulated
        int colliders = 0;  ///< 3D colliders registered
        int contacts = 0;   ///< touching collider pairs after the last step that a
                            ///< behaviour listens to (others are not gathered)
    };
    Stats stats() const;

    /// Where the fixed steps' time went, for benchmarks: Bullet's own work beside the work
    /// this layer does around it. Kept only while profiling is on, when each phase reads the
    /// clock; seconds summed over every step since profiling was turned on.
    struct StepProfile {
        std::uint64_t steps = 0;
        double bullet = 0.0;  ///< Bullet's own step, less `bounds`
        /// Broadphase bounds of what moved, refreshed once a step each (Bullet's broadphase
        /// work, wherever it is called from: after the step for what it moved, and where this
        /// layer moves an object between steps)
        double bounds = 0.0;
        double sync = 0.0;         ///< rebuilds, moved transforms and forces carried into Bullet
        double writeBack = 0.0;    ///< simulated poses written to transforms
        double contacts = 0.0;     ///< contacts gathered, paired and delivered
        double listeners = 0.0;    ///< game code run by contact callbacks (not in `contacts`)
        double interpolate = 0.0;  ///< poses shown between steps, in the render phase
        std::uint64_t queries = 0;
        double queryTime = 0.0;  ///< casts and overlaps, called by the game between steps
        /// The layer's own work on the steps: everything above but Bullet, bounds, listeners
        /// and queries.
        double bridge() const { return sync + writeBack + contacts + interpolate; }
        /// Bullet's whole share of the steps.
        double bulletWithBounds() const { return bullet + bounds; }
    };
    /// Turning profiling on starts the sums from zero.
    void setProfiling(bool on);
    const StepProfile& profile() const;

  private:
    friend class Collider;
    friend class Collider2D;
    friend class Rigidbody;
    friend class CharacterJoint;

    physics::Impl& impl() { return *impl_; }
    void add2D(Collider2D& collider);
    void remove2D(Collider2D& collider);

    std::unique_ptr<physics::Impl> impl_;
    std::vector<Collider2D*> colliders2D_;  // by instance id
};

}  // namespace platform
