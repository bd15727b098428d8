// The queries of PhysicsWorld: Bullet's broadphase finds the candidates, exact geometry
// (detail/ShapeMath.h, or Bullet's triangle routines for meshes) decides.

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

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
using physics::Pose;
using physics::SurfaceHit;

bool finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Checks a cast's input; logs and refuses what cannot mean anything.
bool validCast(const char* what, const Vector3& origin, const Vector3& direction, float maxDistance,
               float radius) {
    if (!finite(origin) || !finite(direction) || std::isnan(maxDistance) ||
        !std::isfinite(radius)) {
        Log::Error(std::string(what) + ": origin, direction and distances must be finite");
        return false;
    }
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

bool wantsTriggers(QueryTriggerInteraction triggers, bool global) {
    return triggers == QueryTriggerInteraction::Collide ||
           (triggers == QueryTriggerInteraction::UseGlobal && global);
}

bool accepts(const ColliderRecord& record, int layerMask, bool triggers) {
    return (triggers || !record.trigger) &&
           layerInMask(layerMask, record.collider->gameObject().layer());
}

// Each collider of a Bullet object, with the world pose of its shape frame.
template <class Fn>
void forEachCollider(const btCollisionObject& object, Fn&& fn) {
    const physics::ObjectInfo* info = physics::infoOf(&object);
    if (!info) {
        return;
    }
    const Pose objectPose = physics::toPose(object.getWorldTransform());
    if (info->collider) {
        fn(*info->collider, objectPose);
    } else if (info->body) {
        for (ColliderRecord* part : info->body->parts) {
            fn(*part, objectPose * part->local);
        }
    }
}

btBvhTriangleMeshShape& meshShape(const ColliderRecord& record) {
    return static_cast<btBvhTriangleMeshShape&>(*record.shape);
}

// Rays and sphere casts against a triangle mesh, in the mesh's frame.
std::optional<SurfaceHit> castMesh(const ColliderRecord& record, const Vector3& origin,
                                   const Vector3& direction, float maxDistance, float inflate) {
    const float length = std::min(maxDistance, physics::kMaxCastLength);
    const btVector3 from = physics::toBt(origin);
    const btVector3 to = physics::toBt(origin + direction * length);
    if (inflate <= 0.0f) {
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
            if (fraction <= 1e-6f) {
                return m_hitFraction;  // touching at the start: not a hit, as for primitives
            }
            hit = true;
            normal = n;
            m_hitFraction = fraction;
            return fraction;
        }
    };
    btSphereShape sphere(inflate);
    const btTransform start(btQuaternion::getIdentity(), from);
    const btTransform end(btQuaternion::getIdentity(), to);
    Nearest nearest(&sphere, start, end, btTransform::getIdentity(), 0.0f);
    nearest.m_hitFraction = 1.0f;
    const btVector3 reach(inflate, inflate, inflate);
    meshShape(record).performConvexcast(&nearest, from, to, -reach, reach);
    if (!nearest.hit) {
        return std::nullopt;
    }
    btVector3 n = nearest.normal;
    if (n.dot(physics::toBt(direction)) > 0.0f) {
        n = -n;
    }
    return SurfaceHit{nearest.m_hitFraction * length, glm::normalize(physics::toGlm(n))};
}

bool meshTouchesSphere(const ColliderRecord& record, const Vector3& center, float radius) {
    struct Touch final : btTriangleCallback {
        Vector3 center;
        float radius = 0.0f;
        bool touching = false;
        void processTriangle(btVector3* t, int, int) override {
            if (touching) {
                return;
            }
            const Vector3 q = physics::closestPointOnTriangle(
                center, physics::toGlm(t[0]), physics::toGlm(t[1]), physics::toGlm(t[2]));
            touching = glm::dot(center - q, center - q) <= radius * radius;
        }
    };
    Touch touch;
    touch.center = center;
    touch.radius = radius;
    const btVector3 c = physics::toBt(center);
    const btVector3 reach(radius, radius, radius);
    meshShape(record).processAllTriangles(&touch, c - reach, c + reach);
    return touch.touching;
}

// Entry distance of a ray into a box (0 when it starts inside), or a negative value for a
// miss: lets the nearest-hit search skip objects beyond what it has found.
float boxEntry(const btVector3& low, const btVector3& high, const Vector3& origin,
               const Vector3& direction) {
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(direction[i]) < 1e-12f) {
            if (origin[i] < low[i] || origin[i] > high[i]) {
                return -1.0f;
            }
            continue;
        }
        float t0 = (low[i] - origin[i]) / direction[i];
        float t1 = (high[i] - origin[i]) / direction[i];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) {
            return -1.0f;
        }
    }
    return enter;
}

// A ray or sphere cast over the broadphase, keeping the nearest hit or every hit.
struct CastVisitor final : btBroadphaseRayCallback {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f};
    float maxDistance = 0.0f;
    float inflate = 0.0f;
    int layerMask = 0;
    bool triggers = true;
    bool all = false;
    std::optional<RaycastHit> nearest;
    std::int64_t nearestId = 0;
    std::vector<std::pair<RaycastHit, std::int64_t>> hits;

    void setUp(const Vector3& from, const Vector3& towardUnit, float distance) {
        origin = from;
        direction = towardUnit;
        maxDistance = distance;
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = std::min(distance, physics::kMaxCastLength);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!all && nearest) {
            const btVector3 slack(inflate, inflate, inflate);
            const float entry =
                boxEntry(proxy->m_aabbMin - slack, proxy->m_aabbMax + slack, origin, direction);
            if (entry < 0.0f || entry > nearest->distance) {
                return true;
            }
        }
        forEachCollider(*object, [&](ColliderRecord& record, const Pose& shapePose) {
            if (!accepts(record, layerMask, triggers)) {
                return;
            }
            const Vector3 localOrigin = shapePose.applyInverse(origin);
            const Vector3 localDirection = glm::conjugate(shapePose.rotation) * direction;
            const float reach = !all && nearest ? nearest->distance : maxDistance;
            const std::optional<SurfaceHit> hit =
                record.mesh ? castMesh(record, localOrigin, localDirection, reach, inflate)
                            : physics::castPrimitive(record.primitive, localOrigin, localDirection,
                                                     reach, inflate);
            if (!hit || hit->distance > reach) {
                return;
            }
            RaycastHit result;
            result.collider = record.collider;
            result.rigidbody = record.body ? record.body->rigidbody : nullptr;
            result.transform =
                result.rigidbody ? &result.rigidbody->transform() : &record.collider->transform();
            result.normal = glm::normalize(shapePose.rotation * hit->normal);
            result.distance = hit->distance;
            result.point = origin + direction * hit->distance - result.normal * inflate;
            if (all) {
                hits.emplace_back(result, record.id);
            } else if (!nearest || hit->distance < nearest->distance ||
                       (hit->distance == nearest->distance && record.id < nearestId)) {
                nearest = result;
                nearestId = record.id;
            }
        });
        return true;
    }
};

// Every collider touching a sphere.
struct OverlapVisitor final : btBroadphaseAabbCallback {
    Vector3 center{0.0f};
    float radius = 0.0f;
    int layerMask = 0;
    bool triggers = true;
    bool any = false;  // stop at the first one
    std::vector<std::pair<std::int64_t, Collider*>> found;

    bool process(const btBroadphaseProxy* proxy) override {
        if (any && !found.empty()) {
            return false;
        }
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        forEachCollider(*object, [&](ColliderRecord& record, const Pose& shapePose) {
            if ((any && !found.empty()) || !accepts(record, layerMask, triggers)) {
                return;
            }
            const Vector3 local = shapePose.applyInverse(center);
            const bool touching =
                record.mesh ? meshTouchesSphere(record, local, radius)
                            : physics::sphereTouchesPrimitive(record.primitive, local, radius);
            if (touching) {
                found.emplace_back(record.id, record.collider);
            }
        });
        return true;
    }
};

// The nearest hit of a ray (radius 0) or sphere cast.
std::optional<RaycastHit> castNearest(physics::Impl& impl, const char* what, const Vector3& origin,
                                      float radius, const Vector3& direction, float maxDistance,
                                      int layerMask, QueryTriggerInteraction triggers) {
    if (!validCast(what, origin, direction, maxDistance, radius) || !(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    impl.flush();
    CastVisitor visitor;
    visitor.setUp(origin, glm::normalize(direction), maxDistance);
    visitor.inflate = radius;
    visitor.layerMask = layerMask;
    visitor.triggers = wantsTriggers(triggers, impl.queriesHitTriggers);
    const Vector3 to = origin + visitor.direction * visitor.m_lambda_max;
    const btVector3 reach(radius, radius, radius);
    impl.broadphase.rayTest(physics::toBt(origin), physics::toBt(to), visitor, -reach, reach);
    return visitor.nearest;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, int layerMask,
                                                QueryTriggerInteraction triggers) {
    return castNearest(*impl_, "Raycast", origin, 0.0f, direction, maxDistance, layerMask,
                       triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> result;
    if (!validCast("RaycastAll", origin, direction, maxDistance, 0.0f) || !(maxDistance > 0.0f)) {
        return result;
    }
    impl_->flush();
    CastVisitor visitor;
    visitor.setUp(origin, glm::normalize(direction), maxDistance);
    visitor.layerMask = layerMask;
    visitor.triggers = wantsTriggers(triggers, impl_->queriesHitTriggers);
    visitor.all = true;
    const Vector3 to = origin + visitor.direction * visitor.m_lambda_max;
    impl_->broadphase.rayTest(physics::toBt(origin), physics::toBt(to), visitor);
    std::sort(visitor.hits.begin(), visitor.hits.end(), [](const auto& a, const auto& b) {
        return a.first.distance != b.first.distance ? a.first.distance < b.first.distance
                                                    : a.second < b.second;
    });
    result.reserve(visitor.hits.size());
    for (const auto& hit : visitor.hits) {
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
    impl_->broadphase.aabbTest(c - reach, c + reach, visitor);
    std::sort(visitor.found.begin(), visitor.found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    result.reserve(visitor.found.size());
    for (const auto& entry : visitor.found) {
        result.push_back(entry.second);
    }
    return result;
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, int layerMask,
                               QueryTriggerInteraction triggers) {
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
    visitor.any = true;
    const btVector3 c = physics::toBt(center);
    const btVector3 reach(radius, radius, radius);
    impl_->broadphase.aabbTest(c - reach, c + reach, visitor);
    return !visitor.found.empty();
}

}  // namespace platform
