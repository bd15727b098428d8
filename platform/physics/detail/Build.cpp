/*
 * Turns queued colliders, bodies and joints into Bullet objects and takes them apart when they
 * change. flush works in order of dependency: a collider gets its shape and becomes either a part
 * of a body or a standalone object, a body is assembled from its parts around their centre of
 * mass, and a joint then links bodies that are in the world. Changes run the other way first:
 * suspendBody removes the joints and the body and queues them again. Standalone objects and
 * kinematic bodies carry the number of the step through which they stay awake, so that resting
 * neighbours notice them.
 */
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/Impl.h"

namespace platform::physics {
namespace {

// Builds what `queue` holds now, leaving the queue free for records the builds queue anew.
template <class Record, class Build>
void drain(std::vector<Record*>& queue, Build&& build) {
    std::vector<Record*> batch;
    batch.swap(queue);
    for (Record* record : batch) {
        // Cleared before the build: if the build queues this same record again, clearing
        // afterwards would wipe the new mark.
        record->queued = false;
        build(*record);
    }
}

// Gives nullptr for a mesh, whose shape buildCollider makes from makeMesh's data instead.
std::unique_ptr<btCollisionShape> makeShape(const Primitive& p) {
    switch (p.kind) {
        case ColliderShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(toBt(p.halfExtents));
            // Bullet rounds boxes by their margin; keep it well inside thin boxes.
            const float thinnest = std::min({p.halfExtents.x, p.halfExtents.y, p.halfExtents.z});
            // A quarter of the smallest half extent, capped at 0.04: a half extent of 0.1 gives
            // 0.025, and from 0.16 up the cap applies.
            box->setMargin(std::min(0.04f, std::max(thinnest, 0.0f) * 0.25f));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(p.radius, 1e-4f));
        case ColliderShape::Kind::Capsule: {
            const float radius = std::max(p.radius, 1e-4f);
            // Bullet wants the distance between the cap centres, without the caps: half segment
            // 0.5 and radius 0.5 give length 1 and a total height of 2. Axes other than 0 and 2
            // get Bullet's y-aligned capsule.
            const float length = 2.0f * p.halfSegment;
            if (p.axis == 0) {
                return std::make_unique<btCapsuleShapeX>(radius, length);
            }
            if (p.axis == 2) {
                return std::make_unique<btCapsuleShapeZ>(radius, length);
            }
            return std::make_unique<btCapsuleShape>(radius, length);
        }
        case ColliderShape::Kind::Mesh:
            break;
    }
    return nullptr;
}

// Copies the mesh with its scale baked into the vertices. Returns nullptr when data is missing or
// there are too few indices for one triangle.
std::unique_ptr<MeshData> makeMesh(const ColliderShape& shape, const Vector3& scale) {
    if (!shape.vertices || !shape.indices || shape.indices->size() < 3) {
        return nullptr;
    }
    auto mesh = std::make_unique<MeshData>();
    mesh->vertices.reserve(shape.vertices->size() * 3);
    for (const Vector3& v : *shape.vertices) {
        const Vector3 scaled = v * scale;
        mesh->vertices.insert(mesh->vertices.end(), {scaled.x, scaled.y, scaled.z});
    }
    mesh->indices = *shape.indices;
    // Bullet stores these pointers and does not copy the arrays, so both vectors must be filled by
    // now and must not be resized while the shape lives. The integer division ignores leftover
    // indices: 7 make 2 triangles.
    mesh->arrays = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(mesh->indices.size() / 3), mesh->indices.data(),
        static_cast<int>(3 * sizeof(int)), static_cast<int>(shape.vertices->size()),
        mesh->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    return mesh;
}

// Weighs parts against each other for the centre of mass; the body's mass is set separately. For a
// box, half extents (1, 0.5, 0.5) give 8 · 0.25 = 2.
float volumeOf(const Primitive& p) {
    constexpr float kPi = 3.14159265f;
    switch (p.kind) {
        case ColliderShape::Kind::Box:
            return 8.0f * p.halfExtents.x * p.halfExtents.y * p.halfExtents.z;
        case ColliderShape::Kind::Sphere:
            return 4.0f / 3.0f * kPi * p.radius * p.radius * p.radius;
        case ColliderShape::Kind::Capsule:
            return kPi * p.radius * p.radius * (2.0f * p.halfSegment) +
                   4.0f / 3.0f * kPi * p.radius * p.radius * p.radius;
        case ColliderShape::Kind::Mesh:
            break;
    }
    return 0.0f;
}

// Layer 0 gives 1 and layer 5 gives 32. The layer must lie in 0 to 31, as a wider shift of a
// 32-bit value is undefined.
std::uint32_t layerBit(int layer) {
    return 1u << static_cast<unsigned>(layer);
}

// Awake standalone objects are flagged kinematic: Bullet then runs their pairs even against
// resting bodies and wakes the bodies they push.
void setAwake(btCollisionObject& object, bool awake) {
    int flags = object.getCollisionFlags();
    if (awake) {
        // Swaps just the static and kinematic flags, so that a trigger keeps its
        // CF_NO_CONTACT_RESPONSE.
        flags =
            (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        object.setCollisionFlags(flags);
        object.forceActivationState(ACTIVE_TAG);
    } else {
        flags =
            (flags & ~btCollisionObject::CF_KINEMATIC_OBJECT) | btCollisionObject::CF_STATIC_OBJECT;
        object.setCollisionFlags(flags);
        object.forceActivationState(ISLAND_SLEEPING);
    }
}

// Activates the dynamic bodies a box query finds and passes over everything else. Returning true
// keeps the query going to the next hit.
struct WakeVisitor final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (btRigidBody* body = btRigidBody::upcast(object)) {
            if (!body->isStaticOrKinematicObject()) {
                body->activate(true);
            }
        }
        return true;
    }
};

}  // namespace

void Impl::flush() {
    if (refilterAll) {
        refilterAll = false;
        // Colliders that are parts have no object of their own; their new layer masks arrive
        // through the body rebuild queued below.
        for (auto& record : colliders) {
            if (record->object) {
                refilter(*record);
            }
        }
        for (auto& body : bodies) {
            if (body->inWorld) {
                suspendBody(*body);
            }
        }
    }
    // Building a collider may queue its body (or, through it, more colliders); building a body
    // may queue its joints.
    while (!colliderQueue.empty()) {
        drain(colliderQueue, [this](ColliderRecord& r) { buildCollider(r); });
    }
    // Runs once the collider queue is empty, so that part lists are complete. Joints follow
    // because buildJoint gives up on a body that is not in the world.
    drain(bodyQueue, [this](BodyRecord& r) { buildBody(r); });
    drain(jointQueue, [this](JointRecord& r) { buildJoint(r); });
    if (writeOrderDirty) {
        sortWriteOrder();
    }
}

// Colliders ------------------------------------------------------------------------------

void Impl::detachCollider(ColliderRecord& record) {
    // The body has to leave the world before the shape it uses is freed further down, and its
    // queued rebuild then works with the remaining parts. A trigger is no part of the body's
    // shape, so the body can stay.
    if (record.body) {
        if (record.part) {
            suspendBody(*record.body);
            std::erase(record.body->parts, &record);
        } else {
            std::erase(record.body->triggers, &record);
        }
    }
    if (record.object) {
        if (!record.trigger) {
            // Has to come before the removal and the reset, since it needs the object's shape and
            // transform.
            wakeAround(*record.object);  // what rested on it falls
        }
        dynamics.removeCollisionObject(record.object.get());
        record.object.reset();
    }
    // The shape goes before the mesh data, because a mesh shape refers to that memory.
    record.shape.reset();
    record.meshData.reset();
    record.body = nullptr;
    record.part = false;
    record.built = false;
}

// Starts from a detached record, so it serves first builds and rebuilds alike. It ends in one of
// three ways: excluded with no shape, a part that only lends its shape to a body, or a standalone
// object, which covers triggers as well as solid colliders without a body.
void Impl::buildCollider(ColliderRecord& record) {
    detachCollider(record);
    Collider& collider = *record.collider;
    const Transform& transform = collider.transform();
    Rigidbody* rigidbody = collider.GetComponentInParent<Rigidbody>();
    // A rigid body that is not registered has no record, so its solid colliders are built as
    // standalone objects.
    BodyRecord* body = rigidbody ? rigidbody->record_ : nullptr;
    const ColliderShape shape = collider.shape();
    record.matrix = transform.localToWorldMatrix();
    record.version = transform.poseVersion();
    record.scale = transform.lossyScale();
    record.parent = transform.parent();
    record.layer = collider.gameObject().layer();
    record.trigger = collider.isTrigger();
    record.excluded = false;
    record.mesh = shape.kind == ColliderShape::Kind::Mesh;

    if (record.mesh) {
        if (body) {
            Log::Error("MeshCollider on " + collider.gameObject().name() +
                       " belongs to the rigid body of " + body->rigidbody->gameObject().name() +
                       ": triangle meshes are static only, so it is left out of physics");
            record.excluded = true;
            return;
        }
        record.meshData = makeMesh(shape, record.scale);
        if (!record.meshData) {
            record.excluded = true;  // an empty mesh: nothing to collide with
            return;
        }
        record.shape =
            std::make_unique<btBvhTriangleMeshShape>(record.meshData->arrays.get(), true);
        // The vertices are already in the collider's scaled frame, so the shape needs no offset.
        record.centre = Pose{};
    } else {
        Vector3 centre(0.0f);
        record.primitive = scaledPrimitive(shape, record.scale, centre);
        record.centre = Pose{centre, kIdentity};
        record.shape = makeShape(record.primitive);
    }
    record.built = true;

    if (body && !record.trigger) {
        record.body = body;
        record.part = true;
        body->parts.push_back(&record);
        // The body's shape is out of date now. Suspending it also queues it, and flush rebuilds it
        // after the colliders, so several new parts cost one rebuild.
        suspendBody(*body);
        return;
    }

    // Only a trigger can have a body here. It keeps an object of its own and is listed with the
    // body, without adding to its shape or mass.
    record.body = body;
    if (body) {
        body->triggers.push_back(&record);
    }
    record.local = Pose{};
    record.info = ObjectInfo{
        &record, body, layerBit(record.layer), maskOfLayer(record.layer), record.trigger, false};
    record.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *record.object;
    object.setCollisionShape(record.shape.get());
    // The shape's offset is applied in the collider's frame: an unrotated collider at (5, 0, 0)
    // with centre (0, 1, 0) puts the object at (5, 1, 0).
    object.setWorldTransform(toBt(poseOf(transform) * record.centre));
    object.setInterpolationWorldTransform(object.getWorldTransform());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (record.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object.setCollisionFlags(flags);
    object.setUserPointer(&record.info);
    // Group and mask -1 have every bit set, so Bullet's default group test passes; the layer bits
    // travel in the ObjectInfo behind the user pointer.
    dynamics.addCollisionObject(&object, -1, -1);
    // Awake for the coming step, so that resting bodies it overlaps are found.
    keepAwake(record, stepIndex + 1);
    if (!record.trigger) {
        wakeAround(object);
    }
}

// Requires a standalone object, which flush checks. Removing and adding it again makes Bullet
// discard its overlapping pairs and find them afresh, after the new bits are in place.
void Impl::refilter(ColliderRecord& record) {
    btCollisionObject& object = *record.object;
    record.info.group = layerBit(record.layer);
    record.info.mask = maskOfLayer(record.layer);
    dynamics.removeCollisionObject(&object);
    dynamics.addCollisionObject(&object, -1, -1);
    keepAwake(record, stepIndex + 1);
    if (!record.trigger) {
        wakeAround(object);
    }
}

// Wakes neighbours twice because wakeAround looks at the object's current transform: once before
// the move for the old place, once after it for the new.
void Impl::moveStandalone(ColliderRecord& record, std::uint64_t activeThrough) {
    btCollisionObject& object = *record.object;
    const btTransform pose = toBt(poseOf(record.collider->transform()) * record.centre);
    if (!record.trigger) {
        wakeAround(object);  // what rested at the old place
    }
    object.setWorldTransform(pose);
    object.setInterpolationWorldTransform(pose);
    refreshBounds(object);
    keepAwake(record, activeThrough);
    if (!record.trigger) {
        wakeAround(object);  // what the new place touches
    }
}

void Impl::keepAwake(ColliderRecord& record, std::uint64_t activeThrough) {
    setAwake(*record.object, true);
    // The later step wins, so a short request cannot cut a longer one: with 12 stored, asking for
    // 11 leaves 12. The `awake` flag below keeps a record from being listed twice.
    record.activeThrough = std::max(record.activeThrough, activeThrough);
    if (!record.awake) {
        record.awake = true;
        awakeStandalones.push_back(&record);
    }
}

// Standalone objects that stood still for a whole step are static again.
void Impl::settleStill() {
    // An object built at step 7 is awake through 8: it stays listed while stepIndex is 8 and is
    // settled at 9. A record that has lost its object also leaves the list, with its flag cleared
    // so that it can be listed again.
    std::erase_if(awakeStandalones, [this](ColliderRecord* record) {
        if (record->object && record->activeThrough >= stepIndex) {
            return false;
        }
        if (record->object) {
            setAwake(*record->object, false);
        }
        record->awake = false;
        return true;
    });
}

// Works on bounding boxes, so it may wake a body that is near but not touching. The slack widens
// the box on each side to catch bodies resting just off the surface.
void Impl::wakeAround(const btCollisionObject& object) {
    btVector3 low;
    btVector3 high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    const btVector3 slack(2.0f * kContactOffset, 2.0f * kContactOffset, 2.0f * kContactOffset);
    WakeVisitor visitor;
    broadphase.aabbTest(low - slack, high + slack, visitor);
}

// Bodies ---------------------------------------------------------------------------------

void Impl::suspendBody(BodyRecord& record) {
    // Constraints refer to the Bullet bodies they join, so they go before the body does. Queueing
    // them lets buildJoint restore them once the body is back.
    for (auto& joint : joints) {
        if (joint->constraint && (joint->a == &record || joint->b == &record)) {
            removeConstraint(*joint);
            queue(*joint);
        }
    }
    if (record.inWorld) {
        // Only taken out of the world, not destroyed: the Bullet body carries its velocities over
        // to the rebuild.
        dynamics.removeRigidBody(record.body.get());
        record.inWorld = false;
    }
    queue(record);
}

// Assembles the shape around the centre of mass, creates or reuses the Bullet body, then sets
// pose, filters and settings before adding it to the world. It finishes by resetting the tracked
// pose and queueing the joints that depend on the body.
void Impl::buildBody(BodyRecord& record) {
    if (record.inWorld) {
        suspendBody(record);
        // suspendBody has just queued this record, but the rebuild is happening now, so the entry
        // is taken back.
        record.queued = false;
        std::erase(bodyQueue, &record);
    }
    Rigidbody& rigidbody = *record.rigidbody;
    const Transform& transform = rigidbody.transform();
    const Pose bodyObject = poseOf(transform);
    const Pose toBodyObject = bodyObject.inverse();
    // Ordering by id makes the sum and the compound's child order independent of the order in
    // which colliders were built.
    std::sort(record.parts.begin(), record.parts.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });

    // Centre of mass: the volume-weighted centre of the parts, in the object's frame.
    Vector3 weighted(0.0f);
    float volume = 0.0f;
    for (ColliderRecord* part : record.parts) {
        part->relative = toBodyObject * poseOf(part->collider->transform());
        const Pose shapeFrame = part->relative * part->centre;
        const float v = volumeOf(part->primitive);
        weighted += shapeFrame.position * v;
        volume += v;
    }
    // A part of volume 1 at x = 0 and one of volume 3 at x = 4 give 12 / 4 = 3. Without volume the
    // object's origin is used, which avoids dividing by zero.
    record.com = volume > 0.0f ? weighted / volume : Vector3(0.0f);

    btCollisionShape* shape = &emptyShape;
    // A lone collider on the body's own object shares its axes, so its shape can be used as it is.
    // One on a descendant may be turned or offset and needs a compound to hold that pose.
    const bool direct = record.parts.size() == 1 &&
                        &record.parts[0]->collider->gameObject() == &rigidbody.gameObject();
    auto compound = std::unique_ptr<btCompoundShape>();
    if (direct) {
        ColliderRecord& part = *record.parts[0];
        part.local = Pose{part.centre.position - record.com, part.centre.rotation};
        shape = part.shape.get();
    } else if (!record.parts.empty()) {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(record.parts.size()));
        for (ColliderRecord* part : record.parts) {
            const Pose shapeFrame = part->relative * part->centre;
            // Children are placed relative to the centre of mass, since Bullet takes the body's
            // origin to be that point.
            part->local = Pose{shapeFrame.position - record.com, shapeFrame.rotation};
            compound->addChildShape(toBt(part->local), part->shape.get());
        }
        shape = compound.get();
    }

    // Stored velocities are handed over on creation only; later rebuilds keep those of the
    // existing body. The mass of 1 is provisional, as applySettings sets the real one before the
    // body is added.
    if (!record.body) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape);
        record.body = std::make_unique<btRigidBody>(info);
        record.body->setLinearVelocity(toBt(rigidbody.velocity_));
        record.body->setAngularVelocity(toBt(rigidbody.angularVelocity_));
    }
    btRigidBody& body = *record.body;
    body.setCollisionShape(shape);
    record.compound = std::move(compound);  // the previous compound goes only now

    record.kinematic = rigidbody.isKinematic();
    // The Bullet body sits at the centre of mass with the object's rotation: an unrotated object
    // at (0, 2, 0) with centre (0, 0.5, 0) gives (0, 2.5, 0).
    const btTransform pose = toBt(bodyObject * Pose{record.com, kIdentity});
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (record.kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    body.setCollisionFlags(flags);

    // The body has one filter for all its parts, so their bits are merged: parts on layers 0 and 3
    // give group 1 | 8 = 9.
    std::uint32_t group = 0;
    std::uint32_t mask = 0;
    for (ColliderRecord* part : record.parts) {
        group |= layerBit(part->layer);
        mask |= maskOfLayer(part->layer);
    }
    if (record.parts.empty()) {
        const int layer = rigidbody.gameObject().layer();
        group = layerBit(layer);
        mask = maskOfLayer(layer);
    }
    record.info = ObjectInfo{nullptr, &record, group, mask, false, !record.kinematic};
    body.setUserPointer(&record.info);

    applySettings(record);  // mass first: Bullet sorts bodies by it when they are added
    dynamics.addRigidBody(&body, -1, -1);
    // Bullet does not put a body in DISABLE_DEACTIVATION to sleep by itself, so a kinematic one
    // stays active; a dynamic one starts active with its rest timer at zero.
    body.forceActivationState(record.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setDeactivationTime(0.0f);
    applySettings(record);  // gravity again: adding a body gives it the world's
    record.inWorld = true;
    // Awake for the coming step, so that resting bodies it overlaps are found.
    record.resting = false;
    record.awakeThrough = stepIndex + 1;
    if (record.kinematic && !record.awakeListed) {
        record.awakeListed = true;
        awakeKinematics.push_back(&record);
    }
    noteChanged(record);  // a move asked for while it was being rebuilt is made at the next sync

    record.matrix = transform.localToWorldMatrix();
    record.version = transform.poseVersion();
    record.scale = transform.lossyScale();
    record.parent = transform.parent();
    // Both poses start out equal, so a blend between them shows no motion left over from before
    // the rebuild.
    record.previous = record.current = bodyObject;
    writeOrderDirty = true;
    // Catches joints that gave up earlier because this body was not simulated, besides those
    // already built on it.
    for (auto& joint : joints) {
        if (&joint->joint->gameObject() == &rigidbody.gameObject() ||
            joint->joint->connectedBody() == &rigidbody || joint->a == &record ||
            joint->b == &record) {
            queue(*joint);
        }
    }
}

void Impl::applySettings(BodyRecord& record) {
    const Rigidbody& rigidbody = *record.rigidbody;
    btRigidBody& body = *record.body;
    // Bullet's damping is a fraction lost per second, while drag is defined per step, so the
    // conversion needs the step length.
    const float step = dampingStep > 0.0f ? dampingStep : world.time().fixedDeltaTime;
    body.setDamping(dampingFor(rigidbody.drag(), step), dampingFor(rigidbody.angularDrag(), step));
    const int c = rigidbody.constraints();
    // A set bit becomes 0 and a clear one 1: constraints of 4 give the linear factor (1, 0, 1).
    auto factor = [c](int bit) { return (c & bit) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(factor(RigidbodyConstraints::FreezePositionX),
                                   factor(RigidbodyConstraints::FreezePositionY),
                                   factor(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(factor(RigidbodyConstraints::FreezeRotationX),
                                    factor(RigidbodyConstraints::FreezeRotationY),
                                    factor(RigidbodyConstraints::FreezeRotationZ)));
    const bool falls = rigidbody.useGravity() && !record.kinematic;
    if (falls) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(toBt(gravity));
    } else {
        // The flag stops Bullet from giving the body the world's gravity when it is added; the
        // zero vector clears what it had before.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0.0f, 0.0f, 0.0f));
    }
    if (record.kinematic) {
        // Bullet treats mass 0 as infinite, so contacts and forces cannot move the body.
        body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    } else {
        const float mass = rigidbody.mass();
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        btCollisionShape* shape = body.getCollisionShape();
        if (shape == &emptyShape) {
            // Without colliders there is no shape to derive inertia from, and Bullet reads zero
            // inertia as infinite, so torques would not turn the body. For side 1, m/12 · (1 + 1)
            // = m/6.
            inertia.setValue(mass / 6.0f, mass / 6.0f, mass / 6.0f);  // a unit cube's
        } else {
            shape->calculateLocalInertia(mass, inertia);
        }
        body.setMassProps(mass, inertia);
    }
    // Refreshes the world-space inertia, which setMassProps leaves as it was.
    body.updateInertiaTensor();
}

void Impl::sortWriteOrder() {
    writeOrderDirty = false;
    writeOrder.clear();
    for (auto& body : bodies) {
        int depth = 0;
        for (const Transform* t = body->rigidbody->transform().parent(); t; t = t->parent()) {
            ++depth;
        }
        body->depth = depth;
        writeOrder.push_back(body.get());
    }
    // Ancestors come before descendants, since moving a parent afterwards would carry its children
    // along. A root has depth 0 and its child 1; ids settle ties so that the order is repeatable.
    std::sort(writeOrder.begin(), writeOrder.end(), [](const BodyRecord* a, const BodyRecord* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->id < b->id;
    });
}

// Joints ---------------------------------------------------------------------------------

void Impl::removeConstraint(JointRecord& record) {
    if (record.constraint) {
        dynamics.removeConstraint(record.constraint.get());
        record.constraint.reset();
    }
    record.a = nullptr;
    record.b = nullptr;
}

// Drops the old constraint first, so a return on any path below leaves the joint without one.
// buildBody queues the joint again when a body it depends on is built.
void Impl::buildJoint(JointRecord& record) {
    removeConstraint(record);
    CharacterJoint& joint = *record.joint;
    Rigidbody* own = joint.GetComponent<Rigidbody>();
    if (!own) {
        // Joints are rebuilt repeatedly, so the message is logged once per record.
        if (!record.warned) {
            record.warned = true;
            Log::Error("CharacterJoint on " + joint.gameObject().name() +
                       " needs a Rigidbody on the same object");
        }
        return;
    }
    BodyRecord* a = own->record_;
    if (!a || !a->inWorld) {
        return;  // waits until its body is simulated
    }
    BodyRecord* b = nullptr;
    // The flag tells a joint whose other body is gone from one that was meant to hang from the
    // world; without it the former would become fixed in space. A joint to its own body is skipped
    // too.
    if (joint.hasConnectedBody_) {
        Rigidbody* other = joint.connectedBody_.get();
        if (!other || !other->record_ || !other->record_->inWorld || other->record_ == a) {
            return;  // destroyed (the joint has ended) or not simulated
        }
        b = other->record_;
    }

    // The joint frame in world space: x along the twist axis, y along the swing axis.
    const Transform& t = joint.transform();
    const Vector3 anchor = t.TransformPoint(joint.anchor());
    Vector3 x = Normalized(t.TransformDirection(joint.axis()));
    // A unit vector has length 1, so anything under 0.5 means the axis had no usable direction.
    if (glm::length(x) < 0.5f) {
        x = vec3::right;
    }
    // Removes the part along x, so the two axes are at right angles even if the given ones are
    // not.
    Vector3 y = ProjectOnPlane(t.TransformDirection(joint.swingAxis()), x);
    if (glm::length(y) < 1e-4f) {
        // The swing axis was parallel to x. Up replaces it unless x is itself nearly vertical: for
        // x = (0, 1, 0) up would project to zero, so forward is taken.
        y = ProjectOnPlane(std::fabs(x.y) < 0.9f ? vec3::up : vec3::forward, x);
    }
    y = glm::normalize(y);
    // This order gives a right-handed frame, as a quaternion can express a rotation but not a
    // mirroring.
    const Vector3 z = glm::cross(x, y);
    const Pose frame{anchor, glm::quat_cast(glm::mat3(x, y, z))};

    // The same world frame is expressed in each body's space, so the two coincide at this moment
    // and the limits are measured from the pose in which the joint is built.
    const btTransform frameA = toBt(toPose(a->body->getWorldTransform()).inverse() * frame);
    std::unique_ptr<btConeTwistConstraint> constraint;
    if (b) {
        const btTransform frameB = toBt(toPose(b->body->getWorldTransform()).inverse() * frame);
        constraint = std::make_unique<btConeTwistConstraint>(*a->body, *b->body, frameA, frameB);
    } else {
        constraint = std::make_unique<btConeTwistConstraint>(*a->body, frameA);
    }
    // Bullet's first span limits swing about the frame's z axis, the second about its y axis.
    constraint->setLimit(joint.swing2Limit() * kDeg2Rad, joint.swing1Limit() * kDeg2Rad,
                         joint.twistLimit() * kDeg2Rad);
    // Bullet's second argument turns collisions between the linked bodies off, hence the negation.
    dynamics.addConstraint(constraint.get(), !joint.enableCollision());
    record.constraint = std::move(constraint);
    // suspendBody finds the joints of a body through these two, so they are set together with the
    // constraint.
    record.a = a;
    record.b = b;
}

}  // namespace platform::physics
