/*
 * Installs one physics service per world and drives it from the world's frame phases: the
 * fixed-step hook runs Simulate, the render hook shows interpolated poses. The 3D state lives in
 * physics::Impl, and the methods here check their input, log and refuse what is unusable, then
 * read or change that state. A layer change only raises a flag on the Impl, whereas new gravity is
 * handed to the bodies at once. 2D colliders stay outside Bullet, in a list ordered by instance id
 * that the point queries walk. That list and each collider's registeredIn_ pointer must change
 * together.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/Impl.h"
#include "platform/physics/detail/Service.h"

namespace platform {
namespace {

// Must pass before a layer number is used as an index or a shift count: shifting a 32-bit value by
// a negative number or by 32 is undefined.
bool validLayer(int layer) {
    return layer >= 0 && layer < kLayerCount;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<physics::Impl>(world)) {}

PhysicsWorld::~PhysicsWorld() {
    // The list does not own the colliders, and they may outlive the service. Clearing their back
    // pointer keeps them from reaching into a destroyed world later.
    for (Collider2D* collider : colliders2D_) {
        collider->registeredIn_ = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::install(World& world) {
    // Returning before the hooks are added matters: a second pair of hooks would step the
    // simulation twice per fixed step.
    if (PhysicsWorld* existing = world.services().find<PhysicsWorld>()) {
        return *existing;
    }
    PhysicsWorld& physics = world.services().emplace<PhysicsWorld>(world);
    // The hooks look the service up each time, so they never outlive it.
    world.addHook(FramePhase::FixedStep, [&world] {
        if (PhysicsWorld* p = world.services().find<PhysicsWorld>()) {
            p->Simulate(world.time().fixedDeltaTime);
        }
    });
    world.addHook(FramePhase::Render, [&world] {
        if (PhysicsWorld* p = world.services().find<PhysicsWorld>()) {
            physics::Impl& impl = p->impl();
            const double start = impl.profileClock();
            impl.interpolate();
            impl.profile.interpolate += impl.profileClock() - start;
        }
    });
    return physics;
}

// Settings ---------------------------------------------------------------------------------

Vector3 PhysicsWorld::gravity() const {
    return impl_->gravity;
}

void PhysicsWorld::setGravity(const Vector3& gravity) {
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
        Log::Error("Physics gravity refused: it must be finite");
        return;
    }
    physics::Impl& im = *impl_;
    im.gravity = gravity;
    im.dynamics.setGravity(physics::toBt(gravity));
    // Bullet gives resting bodies the new gravity only when they wake; give it to all.
    for (auto& body : im.bodies) {
        // Bodies that are not in the simulation are skipped here; they have nothing to wake.
        if (body->inWorld) {
            im.applySettings(*body);
            body->body->activate(true);
        }
    }
}

bool PhysicsWorld::queriesHitTriggers() const {
    return impl_->queriesHitTriggers;
}

void PhysicsWorld::setQueriesHitTriggers(bool hit) {
    impl_->queriesHitTriggers = hit;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!validLayer(a) || !validLayer(b)) {
        Log::Error("IgnoreLayerCollision: layers " + std::to_string(a) + " and " +
                   std::to_string(b) + " must both be 0 to 31");
        return;
    }
    auto& masks = impl_->layerMasks;
    // A set bit means "these layers collide", and the pair is stored on both sides. Ignoring 3 and
    // 5 clears bit 5 (32) in the mask of layer 3 and bit 3 (8) in the mask of layer 5. With a
    // equal to b both references name the same mask, and the result is still right.
    const std::uint32_t bitA = 1u << static_cast<unsigned>(a);
    const std::uint32_t bitB = 1u << static_cast<unsigned>(b);
    auto& maskA = masks[static_cast<std::size_t>(a)];
    auto& maskB = masks[static_cast<std::size_t>(b)];
    const std::uint32_t oldA = maskA;
    const std::uint32_t oldB = maskB;
    if (ignore) {
        maskA &= ~bitB;
        maskB &= ~bitA;
    } else {
        maskA |= bitB;
        maskB |= bitA;
    }
    // Repeating a setting that already holds leaves the flag alone, so existing pairs are not
    // filtered again for nothing.
    if (maskA != oldA || maskB != oldB) {
        impl_->refilterAll = true;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (!validLayer(a) || !validLayer(b)) {
        Log::Error("GetIgnoreLayerCollision: layers " + std::to_string(a) + " and " +
                   std::to_string(b) + " must both be 0 to 31");
        return false;
    }
    // The mask stores who collides, so a cleared bit is the "ignored" answer. Refused layer
    // numbers report false, the same as a colliding pair.
    return (impl_->maskOfLayer(a) & (1u << static_cast<unsigned>(b))) == 0;
}

// Stepping ---------------------------------------------------------------------------------

void PhysicsWorld::Simulate(float step) {
    // Written as a negated comparison so that NaN is refused too, since NaN > 0 is false; infinity
    // needs the second test.
    if (!(step > 0.0f) || !std::isfinite(step)) {
        Log::Error("Physics step of " + std::to_string(step) + " s refused: it must be above 0");
        return;
    }
    impl_->simulate(step);
}

void PhysicsWorld::SyncTransforms() {
    impl_->flush();
    // Poses are taken under the number after the current stepIndex, with a flush on either side;
    // the queries call the same flush before they search.
    impl_->syncPoses(impl_->stepIndex + 1);
    impl_->flush();
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
    Stats s;
    for (const auto& body : impl_->bodies) {
        s.bodies += body->inWorld ? 1 : 0;
    }
    s.colliders = static_cast<int>(impl_->colliders.size());
    s.contacts = static_cast<int>(impl_->contacts.size());
    return s;
}

void PhysicsWorld::setProfiling(bool on) {
    // Only the change from off to on clears the sums. Turning it on twice keeps them, and after
    // turning it off they can still be read.
    if (on && !impl_->profiling) {
        impl_->profile = StepProfile{};
    }
    impl_->profiling = on;
}

const PhysicsWorld::StepProfile& PhysicsWorld::profile() const {
    return impl_->profile;
}

// 2D colliders -----------------------------------------------------------------------------

void PhysicsWorld::add2D(Collider2D& collider) {
    if (collider.registeredIn_) {
        return;
    }
    // Inserted by id rather than appended, because a collider can register later than ones with
    // higher ids. With 3 and 9 in the list, 5 goes between them, so the point queries keep their
    // fixed order.
    auto at = std::lower_bound(colliders2D_.begin(), colliders2D_.end(), &collider,
                               [](const Collider2D* a, const Collider2D* b) {
                                   return a->GetInstanceID() < b->GetInstanceID();
                               });
    colliders2D_.insert(at, &collider);
    collider.registeredIn_ = this;
}

void PhysicsWorld::remove2D(Collider2D& collider) {
    std::erase(colliders2D_, &collider);
    collider.registeredIn_ = nullptr;
}

Collider2D* PhysicsWorld::OverlapPoint2D(const Vector2& point, int layerMask) const {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        Log::Error("OverlapPoint2D: the point is not finite");
        return nullptr;
    }
    // The list is sorted by instance id, so where colliders overlap, the one with the lowest id
    // wins. The layer is tested first, so geometry is only computed for colliders in the mask.
    for (Collider2D* collider : colliders2D_) {
        const int layer = collider->gameObject().layer();
        if (layerInMask(layerMask, layer) && collider->OverlapPoint(point)) {
            return collider;
        }
    }
    return nullptr;
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll2D(const Vector2& point,
                                                         int layerMask) const {
    std::vector<Collider2D*> found;
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        Log::Error("OverlapPointAll2D: the point is not finite");
        return found;
    }
    for (Collider2D* collider : colliders2D_) {
        const int layer = collider->gameObject().layer();
        if (layerInMask(layerMask, layer) && collider->OverlapPoint(point)) {
            found.push_back(collider);
        }
    }
    return found;
}

namespace physics {

PhysicsWorld* serviceFor(const Component& component, const char* kind) {
    PhysicsWorld* physics = component.world().services().find<PhysicsWorld>();
    if (!physics) {
        // One flag serves the whole process, so only the first component without a service is
        // reported, whatever its kind or world. Callers still get nullptr each time and must
        // handle it.
        static bool warned = false;
        if (!warned) {
            warned = true;
            Log::Warning(std::string(kind) + " on " + component.gameObject().name() +
                         " takes no part in physics: its world has no physics service "
                         "(PhysicsWorld::install)");
        }
    }
    return physics;
}

}  // namespace physics
}  // namespace platform
