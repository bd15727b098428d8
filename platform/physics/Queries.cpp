// The queries of PhysicsWorld. Bullet's broadphase trees give the candidates; exact geometry
// (detail/ShapeMath.h, or Bullet's triangle routines for meshes) decides.

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/Impl.h"

namespace platform {
namespace {

using physics::ColliderRecord;
using physics::SurfaceHit;

bool finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Checks a cast's input; logs and refuses what cannot mean anything.
bool validCast(const char* what, const Vector3& origin, const Vector3& direction, float maxDistance,
               float radius) {
    // Only NaN is refused for maxDistance, because kInfinity is the normal way to ask for no
    // limit. Zero or negative distances pass here without a log; the callers answer them with no
    // hit.
    if (!finite(origin) || !finite(direction) || std::isnan(maxDistance) ||
        !std::isfinite(radius)) {
        Log::Error(std::string(what) + ": origin, direction and distances must be finite");
        return false;
    }
    // Compares the squared length, so directions shorter than about 1e-6 count as zero.
    // Normalising a zero vector would divide by zero and spread NaN through the whole cast.
    if (glm::dot(direction, direction) < 1e-12f) {
        Log::Error(std::string(what) + ": the direction is zero");
        return false;
    }
    if (radius < 0.0f) {
        Log::Error(std::string(what) + ": the radius is negative");
        return false;
    }
    return true;
}

// An explicit choice by the caller beats the world's setting; `global` counts only for UseGlobal.
bool wantsTriggers(QueryTriggerInteraction triggers, bool global) {
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && global);
}

// The layer is read from the game object at query time, so a layer changed since the last step
// already counts here.
bool accepts(const ColliderRecord& record, int layerMask, bool triggers) {
    return (triggers || !record.trigger) &&
           layerInMask(layerMask, record.collider->gameObject().layer());
}

// A shape frame in world space as a rotation matrix and an origin: cheaper than a
// quaternion to take from Bullet and to apply.
struct Frame {
    glm::mat3 basis{1.0f};
    // Equals the inverse only because the basis is a pure rotation; a scaled basis would break
    // toLocal and the distances measured in the local frame.
    glm::mat3 inverse{1.0f};  // the transpose
    Vector3 origin{0.0f};

    Vector3 toLocal(const Vector3& p) const { return inverse * (p - origin); }
    Vector3 toLocalDirection(const Vector3& d) const { return inverse * d; }
    Vector3 toWorldDirection(const Vector3& d) const { return basis * d; }
};

Frame frameOf(const btTransform& t) {
    Frame f;
    const btMatrix3x3& m = t.getBasis();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // glm indexes by column first and Bullet by row first, so the indices swap: Bullet's
            // m[0][2] lands in basis[2][0]. Copying them straight across would give the inverse
            // rotation.
            f.basis[column][row] = m[row][column];
        }
    }
    f.inverse = glm::transpose(f.basis);
    f.origin = physics::toGlm(t.getOrigin());
    return f;
}

// Each collider of a Bullet object, with the world frame of its shape.
template <class Fn>
void forEachCollider(const btCollisionObject& object, Fn&& fn) {
    // An object without info belongs to no collider and is passed over.
    const physics::ObjectInfo* info = physics::infoOf(&object);
    if (!info) {
        return;
    }
    if (info->collider) {
        fn(*info->collider, frameOf(object.getWorldTransform()));
    } else if (info->body) {
        // A rigid body is one Bullet object with several collider parts. Each part's frame is the
        // body's world transform times the part's local one, in that order, so `fn` sees every
        // part as if it stood alone.
        for (ColliderRecord* part : info->body->parts) {
            fn(*part, frameOf(object.getWorldTransform() * physics::toBt(part->local)));
        }
    }
}

// The cast is unchecked, so call this only for records whose `mesh` is set, as castMesh and
// meshTouchesSphere are.
btBvhTriangleMeshShape& meshShape(const ColliderRecord& record) {
    return static_cast<btBvhTriangleMeshShape&>(*record.shape);
}

// Rays and sphere casts against a triangle mesh, in the mesh's frame.
std::optional<SurfaceHit> castMesh(const ColliderRecord& record, const Vector3& origin,
                                   const Vector3& direction, float maxDistance, float inflate) {
    // Bullet needs a finite end point, so an unlimited cast is cut to kMaxCastLength. Hits come
    // back as a fraction of this same length: 0.2 on a 50 unit cast is a distance of 10.
    const float length = std::min(maxDistance, physics::kMaxCastLength);
    const btVector3 from = physics::toBt(origin);
    const btVector3 to = physics::toBt(origin + direction * length);
    if (inflate <= 0.0f) {
        // For plain rays. Bullet takes the value returned from reportHit as the new bound, so the
        // last hit reported is the nearest one.
        struct Nearest final : btTriangleRaycastCallback {
            using btTriangleRaycastCallback::btTriangleRaycastCallback;
            btVector3 normal{0.0f, 0.0f, 0.0f};
            bool hit = false;
            btScalar reportHit(const btVector3& n, btScalar fraction, int, int) override {
                hit = true;
                normal = n;
                return fraction;  // keeps only nearer triangles coming
            }
        };
        Nearest nearest(from, to);
        meshShape(record).performRaycast(&nearest, from, to);
        if (!nearest.hit) {
            return std::nullopt;
        }
        return SurfaceHit{nearest.m_hitFraction * length,
                          glm::normalize(physics::toGlm(nearest.normal))};
    }
    struct Nearest final : btTriangleConvexcastCallback {
        using btTriangleConvexcastCallback::btTriangleConvexcastCallback;
        btVector3 normal{0.0f, 0.0f, 0.0f};
        bool hit = false;
        btScalar reportHit(const btVector3& n, const btVector3&, btScalar fraction, int,
                           int) override {
            // Returning the bound unchanged drops this triangle without hiding others further
            // along the sweep. Without this test a sphere resting against a wall would report that
            // wall at distance 0.
            if (fraction <= 1e-6f) {
                return m_hitFraction;  // touching at the start: not a hit, as for primitives
            }
            hit = true;
            normal = n;
            // Stored by hand because the convex-cast callback, unlike the ray one, does not take
            // over the returned fraction as its bound.
            m_hitFraction = fraction;
            return fraction;
        }
    };
    btSphereShape sphere(inflate);
    const btTransform start(btQuaternion::getIdentity(), from);
    const btTransform end(btQuaternion::getIdentity(), to);
    Nearest nearest(&sphere, start, end, btTransform::getIdentity(), 0.0f);
    // Starts the bound at the full sweep, so the first triangle met before the end is accepted and
    // later ones must be nearer.
    nearest.m_hitFraction = 1.0f;
    // The sphere's half extents widen the path searched for triangles; without them a triangle
    // that only the sphere's side touches would be missed.
    const btVector3 reach(inflate, inflate, inflate);
    meshShape(record).performConvexcast(&nearest, from, to, -reach, reach);
    if (!nearest.hit) {
        return std::nullopt;
    }
    btVector3 n = nearest.normal;
    // Turns the normal against the motion, so either face of a triangle gives a normal towards the
    // caster. Moving along (0, -1, 0) with a normal of (0, -1, 0), the dot product is 1 and the
    // normal becomes (0, 1, 0).
    if (n.dot(physics::toBt(direction)) > 0.0f) {
        n = -n;
    }
    return SurfaceHit{nearest.m_hitFraction * length, glm::normalize(physics::toGlm(n))};
}

// Tests the triangles themselves, not a volume: a sphere wholly inside a closed mesh that reaches
// no triangle does not touch it. `center` is in the mesh's frame.
bool meshTouchesSphere(const ColliderRecord& record, const Vector3& center, float radius) {
    struct Touch final : btTriangleCallback {
        Vector3 center;
        float radius = 0.0f;
        bool touching = false;
        void processTriangle(btVector3* t, int, int) override {
            // The callback has no way to end Bullet's walk, so once a triangle touches, the
            // remaining ones are just skipped.
            if (touching) {
                return;
            }
            const Vector3 q = physics::closestPointOnTriangle(
                center, physics::toGlm(t[0]), physics::toGlm(t[1]), physics::toGlm(t[2]));
            // Compares squared lengths to save a root, and exact contact counts: radius 2 at
            // distance 2 gives 4 <= 4.
            touching = glm::dot(center - q, center - q) <= radius * radius;
        }
    };
    Touch touch;
    touch.center = center;
    touch.radius = radius;
    const btVector3 c = physics::toBt(center);
    const btVector3 reach(radius, radius, radius);
    // Bullet offers only the triangles near the sphere's bounding box; the distance test above
    // decides.
    meshShape(record).processAllTriangles(&touch, c - reach, c + reach);
    return touch.touching;
}

// A ray or sphere cast, keeping the nearest hit or every hit.
struct Cast {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f};
    Vector3 inverse{0.0f};  // 1 / direction, huge for zero components
    float inflate = 0.0f;
    // Shrinks only when a single nearest hit is wanted. With `all` set it stays at maxDistance, so
    // nothing behind the first hit is pruned.
    float limit = 0.0f;  // how far hits count; shrinks to the nearest hit found
    int layerMask = 0;
    bool triggers = true;
    bool all = false;
    std::optional<RaycastHit> nearest;
    // Id of the collider in `nearest`, kept to settle hits at equal distance.
    std::int64_t nearestId = 0;
    std::vector<std::pair<RaycastHit, std::int64_t>> hits;

    Cast(const Vector3& from, const Vector3& towardUnit, float maxDistance) {
        origin = from;
        direction = towardUnit;
        limit = maxDistance;
        for (int i = 0; i < 3; ++i) {
            // A large finite number instead of infinity, because an origin lying exactly on a box
            // face would give 0 times infinity, which is NaN. With 1e30 that product is 0 and the
            // slab test still works.
            inverse[i] = direction[i] == 0.0f ? 1e30f : 1.0f / direction[i];
        }
    }

    // Where the cast enters a box (0 when it starts inside), or a negative value when it
    // misses it within the limit.
    float enter(const btVector3& low, const btVector3& high) const {
        // Slab test: narrows the range [in, out] by one axis at a time. A cast along x from 0 with
        // inflate 1 against a box from 4 to 6 in x gets t0 = 3 and t1 = 7, so it enters at 3 if y
        // and z agree.
        float in = 0.0f;
        float out = std::min(limit, physics::kMaxCastLength);
        for (int i = 0; i < 3; ++i) {
            float t0 = (low[i] - inflate - origin[i]) * inverse[i];
            float t1 = (high[i] + inflate - origin[i]) * inverse[i];
            // A negative direction component meets the high face first, so the two distances come
            // out reversed.
            if (t0 > t1) {
                std::swap(t0, t1);
            }
            in = std::max(in, t0);
            out = std::min(out, t1);
        }
        // A zero component with the origin outside the slab pushes `in` or `out` to a huge value,
        // which leaves in > out and so a miss.
        return in <= out ? in : -1.0f;
    }

    void test(const btCollisionObject& object) {
        forEachCollider(object, [&](ColliderRecord& record, const Frame& frame) {
            if (!accepts(record, layerMask, triggers)) {
                return;
            }
            // The shape is tested in its own frame. A rotation keeps the direction at unit length,
            // so the distance found there is valid in world space and can be compared between
            // colliders.
            const Vector3 localOrigin = frame.toLocal(origin);
            const Vector3 localDirection = frame.toLocalDirection(direction);
            const std::optional<SurfaceHit> hit =
                record.mesh ? castMesh(record, localOrigin, localDirection, limit, inflate)
                            : physics::castPrimitive(record.primitive, localOrigin, localDirection,
                                                     limit, inflate);
            // Equality with the limit is let through on purpose: a second collider at the same
            // distance must still reach the id comparison below.
            if (!hit || hit->distance > limit) {
                return;
            }
            RaycastHit result;
            result.collider = record.collider;
            // A collider that is part of a rigid body reports the body's transform, not that of
            // its own object.
            result.rigidbody = record.body ? record.body->rigidbody : nullptr;
            result.transform =
                result.rigidbody ? &result.rigidbody->transform() : &record.collider->transform();
            result.normal = glm::normalize(frame.toWorldDirection(hit->normal));
            result.distance = hit->distance;
            // At the hit, the sphere's centre lies `distance` along the cast, and the surface is
            // one radius back along the normal. A sphere of radius 0.5 dropped from y = 5 on a
            // floor at 0 stops at distance 4.5 with its centre at 0.5, giving a point at y = 0.
            // For rays `inflate` is 0.
            result.point = origin + direction * hit->distance - result.normal * inflate;
            // In single-hit mode the lower id wins a tie, so the answer does not depend on the
            // order in which the tree is walked.
            if (all) {
                hits.emplace_back(result, record.id);
            } else if (!nearest || hit->distance < nearest->distance ||
                       (hit->distance == nearest->distance && record.id < nearestId)) {
                nearest = result;
                nearestId = record.id;
                limit = hit->distance;
            }
        });
    }

    // Walks one of the broadphase's trees nearest node first, skipping every node that
    // begins beyond the nearest hit found so far.
    void traverse(const btDbvtNode* root) {
        // A broadphase tree that holds no objects has no root.
        if (!root) {
            return;
        }
        std::vector<std::pair<const btDbvtNode*, float>>& stack = scratch();
        stack.clear();
        const float rootEntry = enter(root->volume.Mins(), root->volume.Maxs());
        if (rootEntry >= 0.0f) {
            stack.emplace_back(root, rootEntry);
        }
        while (!stack.empty()) {
            // Copied by value, because the entry is gone after pop_back and later pushes may move
            // the storage.
            const auto [node, entry] = stack.back();
            stack.pop_back();
            // The limit may have shrunk since this node was pushed: one entered at 8 is dropped
            // once a hit at 5 is known. Nodes at exactly the limit are still opened, for ties.
            if (entry > limit) {
                continue;
            }
            if (node->isleaf()) {
                const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
                test(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
                continue;
            }
            const btDbvtNode* a = node->childs[0];
            const btDbvtNode* b = node->childs[1];
            float ea = enter(a->volume.Mins(), a->volume.Maxs());
            float eb = enter(b->volume.Mins(), b->volume.Maxs());
            // Order matters only if both children are entered. Without the first two checks a
            // missed child's -1 would look like the nearer one.
            if (ea >= 0.0f && eb >= 0.0f && eb < ea) {
                std::swap(a, b);
                std::swap(ea, eb);
            }
            // The nearer child goes on top so that it is searched first.
            if (eb >= 0.0f) {
                stack.emplace_back(b, eb);
            }
            if (ea >= 0.0f) {
                stack.emplace_back(a, ea);
            }
        }
    }

    // Bullet's dynamic broadphase keeps its objects in two trees. Both are walked with the same
    // Cast, so a hit in the first already prunes the second.
    void run(const btDbvtBroadphase& broadphase) {
        traverse(broadphase.m_sets[0].m_root);
        traverse(broadphase.m_sets[1].m_root);
    }

    static std::vector<std::pair<const btDbvtNode*, float>>& scratch() {
        // Kept between casts to reuse its memory. Each traversal clears it, so one must finish
        // before another begins.
        static std::vector<std::pair<const btDbvtNode*, float>> stack;  // main thread only
        return stack;
    }
};

// The exact test of the sphere overlaps: whether the collider, its shape at `frame`, touches
// the sphere.
bool touchesSphere(const ColliderRecord& record, const Frame& frame, const Vector3& center,
                   float radius) {
    const Vector3 local = frame.toLocal(center);
    return record.mesh ? meshTouchesSphere(record, local, radius)
                       : physics::sphereTouchesPrimitive(record.primitive, local, radius);
}

// The Bullet object a registered collider's shape lives in, with its shape's world frame, when
// the object is in the broadphase (what the queries walk); else nullptr.
const btCollisionObject* queriedObject(const ColliderRecord& record, Frame& frame) {
    // A part has no placement of its own in Bullet; its body's object is what the broadphase
    // knows, and the frame is built as in forEachCollider.
    if (record.part && record.body && record.body->body) {
        const btRigidBody& body = *record.body->body;
        // Without a broadphase handle the object is not in the simulation, and OverlapSphere would
        // not find it either. `frame` is left untouched whenever nullptr is returned.
        if (!body.getBroadphaseHandle()) {
            return nullptr;
        }
        frame = frameOf(body.getWorldTransform() * physics::toBt(record.local));
        return &body;
    }
    if (record.object && record.object->getBroadphaseHandle()) {
        frame = frameOf(record.object->getWorldTransform());
        return record.object.get();
    }
    return nullptr;
}

// Every collider touching a sphere.
struct OverlapVisitor final : btBroadphaseAabbCallback {
    Vector3 center{0.0f};
    float radius = 0.0f;
    int layerMask = 0;
    bool triggers = true;
    bool any = false;  // stop at the first one
    // Carries the record id beside each collider, because the tree walk has no useful order and
    // callers sort by id afterwards.
    std::vector<std::pair<std::int64_t, Collider*>> found;

    bool process(const btBroadphaseProxy* proxy) override {
        // With `any` set, one find is enough. The same check in the lambda below stops between the
        // parts of a single body.
        if (any && !found.empty()) {
            return false;
        }
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        forEachCollider(*object, [&](ColliderRecord& record, const Frame& frame) {
            if ((any && !found.empty()) || !accepts(record, layerMask, triggers)) {
                return;
            }
            if (touchesSphere(record, frame, center, radius)) {
                found.emplace_back(record.id, record.collider);
            }
        });
        return true;
    }
};

// Adds one query's time to the profile while profiling.
class QueryTimer {
  public:
    // Create it first in a query: the time runs until the function returns, so the flush and
    // refused input count as well.
    explicit QueryTimer(physics::Impl& impl) : impl_(impl), start_(impl.profileClock()) {}
    ~QueryTimer() {
        if (impl_.profiling) {
            ++impl_.profile.queries;
            impl_.profile.queryTime += impl_.profileClock() - start_;
        }
    }
    QueryTimer(const QueryTimer&) = delete;
    QueryTimer& operator=(const QueryTimer&) = delete;

  private:
    physics::Impl& impl_;
    double start_;
};

// The nearest hit of a ray (radius 0) or sphere cast.
std::optional<RaycastHit> castNearest(physics::Impl& impl, const char* what, const Vector3& origin,
                                      float radius, const Vector3& direction, float maxDistance,
                                      int layerMask, QueryTriggerInteraction triggers) {
    const QueryTimer timer(impl);
    // The negated comparison makes a distance of 0 or less a quiet "no hit", unlike the logged
    // errors of validCast.
    if (!validCast(what, origin, direction, maxDistance, radius) || !(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    // Must come before the walk, so that colliders added or changed since the last step are in the
    // broadphase.
    impl.flush();
    // The Cast needs a unit direction, since its distances are lengths along it; validCast has
    // already ruled out a zero vector.
    Cast cast(origin, glm::normalize(direction), maxDistance);
    cast.inflate = radius;
    cast.layerMask = layerMask;
    cast.triggers = wantsTriggers(triggers, impl.queriesHitTriggers);
    cast.run(impl.broadphase);
    return cast.nearest;
}

}  // namespace

// Gives the queries access to the collider's private record. The result can be null, which
// OverlapSphereAmong treats as "not a candidate".
physics::ColliderRecord* physics::Impl::recordOf(const Collider& collider) {
    return collider.record_;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, int layerMask,
                                                QueryTriggerInteraction triggers) {
    return castNearest(*impl_, "Raycast", origin, 0.0f, direction, maxDistance, layerMask,
                       triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    const QueryTimer timer(*impl_);
    std::vector<RaycastHit> result;
    if (!validCast("RaycastAll", origin, direction, maxDistance, 0.0f) || !(maxDistance > 0.0f)) {
        return result;
    }
    impl_->flush();
    Cast cast(origin, glm::normalize(direction), maxDistance);
    cast.layerMask = layerMask;
    cast.triggers = wantsTriggers(triggers, impl_->queriesHitTriggers);
    // Set before run, as it keeps the limit from shrinking and collects each hit instead of the
    // nearest.
    cast.all = true;
    cast.run(impl_->broadphase);
    // Equal distances fall back to the record id, which gives the same order on every call.
    std::sort(cast.hits.begin(), cast.hits.end(), [](const auto& a, const auto& b) {
        return a.first.distance != b.first.distance ? a.first.distance < b.first.distance
                                                    : a.second < b.second;
    });
    result.reserve(cast.hits.size());
    for (const auto& hit : cast.hits) {
        result.push_back(hit.first);
    }
    return result;
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const Vector3& origin, float radius,
                                                   const Vector3& direction, float maxDistance,
                                                   int layerMask,
                                                   QueryTriggerInteraction triggers) {
    return castNearest(*impl_, "SphereCast", origin, radius, direction, maxDistance, layerMask,
                       triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius,
                                                   int layerMask,
                                                   QueryTriggerInteraction triggers) {
    const QueryTimer timer(*impl_);
    std::vector<Collider*> result;
    if (!finite(center) || !std::isfinite(radius) || radius < 0.0f) {
        Log::Error("OverlapSphere: the centre must be finite and the radius 0 or more");
        return result;
    }
    impl_->flush();
    OverlapVisitor visitor;
    visitor.center = center;
    visitor.radius = radius;
    visitor.layerMask = layerMask;
    visitor.triggers = wantsTriggers(triggers, impl_->queriesHitTriggers);
    const btVector3 c = physics::toBt(center);
    const btVector3 reach(radius, radius, radius);
    // Finds objects whose bounds meet the sphere's box; the visitor then applies the layer,
    // trigger and exact shape tests.
    impl_->broadphase.aabbTest(c - reach, c + reach, visitor);
    // The walk follows the tree's layout, so sorting by record id is what gives the promised
    // creation order.
    std::sort(visitor.found.begin(), visitor.found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    result.reserve(visitor.found.size());
    for (const auto& entry : visitor.found) {
        result.push_back(entry.second);
    }
    return result;
}

std::vector<Collider*> PhysicsWorld::OverlapSphereAmong(std::span<Collider* const> candidates,
                                                        const Vector3& center, float radius,
                                                        int layerMask,
                                                        QueryTriggerInteraction triggers) {
    const QueryTimer timer(*impl_);
    std::vector<Collider*> result;
    if (!finite(center) || !std::isfinite(radius) || radius < 0.0f) {
        Log::Error("OverlapSphereAmong: the centre must be finite and the radius 0 or more");
        return result;
    }
    impl_->flush();
    const bool withTriggers = wantsTriggers(triggers, impl_->queriesHitTriggers);
    std::vector<std::pair<std::int64_t, Collider*>> found;
    for (Collider* collider : candidates) {
        const ColliderRecord* record = collider ? physics::Impl::recordOf(*collider) : nullptr;
        // The owner check keeps out colliders registered with another world, whose poses mean
        // nothing here. It follows the flush above, so the record is looked at in its current
        // state.
        if (!record || record->owner != impl_.get() || !accepts(*record, layerMask, withTriggers)) {
            continue;
        }
        Frame frame;
        // queriedObject fills `frame`, so it has to stand on the left of the &&. A candidate
        // listed twice is also returned twice.
        if (queriedObject(*record, frame) && touchesSphere(*record, frame, center, radius)) {
            found.emplace_back(record->id, record->collider);
        }
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    result.reserve(found.size());
    for (const auto& entry : found) {
        result.push_back(entry.second);
    }
    return result;
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, int layerMask,
                               QueryTriggerInteraction triggers) {
    const QueryTimer timer(*impl_);
    if (!finite(center) || !std::isfinite(radius) || radius < 0.0f) {
        Log::Error("CheckSphere: the centre must be finite and the radius 0 or more");
        return false;
    }
    impl_->flush();
    OverlapVisitor visitor;
    visitor.center = center;
    visitor.radius = radius;
    visitor.layerMask = layerMask;
    visitor.triggers = wantsTriggers(triggers, impl_->queriesHitTriggers);
    // Stops testing shapes after the first touch, so no sorting is needed: only whether the list
    // is empty counts.
    visitor.any = true;
    const btVector3 c = physics::toBt(center);
    const btVector3 reach(radius, radius, radius);
    impl_->broadphase.aabbTest(c - reach, c + reach, visitor);
    return !visitor.found.empty();
}

}  // namespace platform
