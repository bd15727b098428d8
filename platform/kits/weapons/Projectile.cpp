/*
 * Flies a shot and ends it at the first collider outside its owner or when its time runs out.
 * FixedUpdate ages it, works out the segment covered and sweeps it; both that sweep and
 * OnCollisionEnter lead into strike, which pushes the body, tells the Damage components and calls
 * finish. The spent_ flag stops one flight from ending twice, and OnEnable clears it for the next.
 * Launch has to come after OnEnable, which zeroes velocity.
 */
#include "platform/kits/weapons/Projectile.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/kits/weapons/Damage.h"
#include "platform/kits/weapons/ObjectPool.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

namespace {
// How far past an owner's collider a sweep starts again, and how often it may do so.
constexpr float kOwnerSkip = 0.01f;
constexpr int kMaxOwnerSkips = 4;
}  // namespace

void Projectile::Launch(const Vector3& force, const Vector3& inheritedVelocity) {
    Rigidbody* body = body_.get();
    if (body && !body->isKinematic()) {
        body->setVelocity(inheritedVelocity);
        body->AddForce(force);
        return;
    }
    // Force times step time over mass is a change of speed: 8000 N during a 0.02 s step on 1 kg
    // gives 160 m/s. Mass must not be zero.
    velocity = inheritedVelocity + force * (time().fixedDeltaTime / Mass);
}

bool Projectile::IsOwnedBy(const GameObject& object) const {
    GameObject* owner = Owner.get();
    // With no owner to compare against, nothing counts as owned and the shot can strike its
    // shooter too.
    return owner && object.transform().IsChildOf(owner->transform());
}

void Projectile::Awake() {
    physics_ = world().services().find<PhysicsWorld>();
    if (!physics_) {
        Log::Warning("Projectile " + name() + ": no physics in this world, it cannot hit");
    }
    body_ = GetComponent<Rigidbody>();
}

void Projectile::OnEnable() {
    // Pooled copies come back here: every shot starts its flight afresh.
    velocity = Vector3{0.0f};
    // Without this, a reused shot with a dynamic body would sweep from where its previous flight
    // ended.
    lastPosition_ = transform().position();
    age_ = 0.0f;
    spent_ = false;
}

void Projectile::FixedUpdate() {
    if (spent_) {
        return;
    }
    const float dt = time().deltaTime;
    age_ += dt;
    if (age_ >= LifeTime) {
        finish();
        return;
    }
    Rigidbody* body = body_.get();
    const bool physicsMoves = body && !body->isKinematic();
    // A dynamic body has already been moved by physics, so its sweep looks back from
    // lastPosition_; otherwise the sweep looks ahead along velocity and the move follows if
    // nothing is struck.
    const Vector3 from = physicsMoves ? lastPosition_ : transform().position();
    if (!physicsMoves && UseGravity && physics_) {
        velocity += physics_->gravity() * dt;
    }
    const Vector3 to = physicsMoves ? transform().position() : from + velocity * dt;
    RaycastHit hit;
    if (sweep(from, to, hit)) {
        const Vector3 direction = Normalized(to - from);
        // Placed at the impact before strike, so the damage parts find the projectile there.
        if (!physicsMoves) {
            transform().setPosition(hit.point);
        }
        strike({hit.collider, hit.rigidbody,
                hit.transform ? &hit.transform->gameObject() : &hit.collider->gameObject(),
                hit.point, hit.normal, direction});
        return;
    }
    if (!physicsMoves) {
        transform().setPosition(to);
    }
    lastPosition_ = to;
}

void Projectile::OnCollisionEnter(const Collision& collision) {
    if (spent_ || !collision.gameObject || IsOwnedBy(*collision.gameObject)) {
        return;
    }
    ProjectileHit hit;
    hit.collider = collision.collider;
    hit.rigidbody = collision.rigidbody;
    hit.gameObject = collision.gameObject;
    // A collision without contacts still counts: the projectile's own position stands in for the
    // point, and the normal stays zero.
    hit.point = collision.contacts.empty() ? transform().position() : collision.contacts[0].point;
    hit.normal = collision.contacts.empty() ? Vector3{0.0f} : collision.contacts[0].normal;
    Rigidbody* body = body_.get();
    hit.direction = Normalized(body ? body->velocity() : velocity);
    strike(hit);
}

bool Projectile::sweep(const Vector3& from, const Vector3& to, RaycastHit& hit) const {
    const Vector3 delta = to - from;
    float remaining = glm::length(delta);
    // Written as a negation so that NaN is rejected along with zero length, which would otherwise
    // divide by zero below.
    if (!physics_ || !(remaining > 0.0f) || !std::isfinite(remaining)) {
        return false;
    }
    const Vector3 direction = delta / remaining;
    Vector3 origin = from;
    // One first cast plus four restarts, so at most five casts a step. With 3 m left and the owner
    // struck at 0.5 m, the next cast starts 0.51 m further on with 2.49 m left.
    for (int skip = 0; skip <= kMaxOwnerSkips; ++skip) {
        auto found = physics_->Raycast(origin, direction, remaining, HitMask,
                                       QueryTriggerInteraction::Ignore);
        if (!found) {
            return false;
        }
        const GameObject& struck =
            found->transform ? found->transform->gameObject() : found->collider->gameObject();
        if (!IsOwnedBy(struck)) {
            hit = *found;
            // The cast measured from its last restart; callers get the distance from the start of
            // the segment.
            hit.distance = glm::length(hit.point - from);
            return true;
        }
        // Inside the owner's own collider the next cast passes through it.
        origin = found->point + direction * kOwnerSkip;
        remaining -= found->distance + kOwnerSkip;
        if (remaining <= 0.0f) {
            return false;
        }
    }
    return false;
}

void Projectile::strike(const ProjectileHit& hit) {
    // Set before any outside code runs, so a contact reported meanwhile is ignored by
    // OnCollisionEnter.
    spent_ = true;
    if (hit.rigidbody && !hit.rigidbody->isKinematic() && HitForce != 0.0f) {
        hit.rigidbody->AddForceAtPosition(hit.direction * HitForce, hit.point, ForceMode::Impulse);
    }
    for (const auto& component : gameObject().components()) {
        if (auto* damage = dynamic_cast<Damage*>(component.get())) {
            damage->OnHit(hit);
        }
    }
    // Last, because the damage parts above still need the projectile in place.
    finish();
}

void Projectile::finish() {
    spent_ = true;
    if (ObjectPool* pool = world().services().find<ObjectPool>()) {
        pool->Release(gameObject());
    } else {
        world().Destroy(gameObject());
    }
}

}  // namespace platform
