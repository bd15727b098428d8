#pragma once

// The Bullet side of PhysicsWorld. Private to platform/physics: nothing outside this folder
// includes it.
//
// Every registered collider, rigid body and joint has a record here. Changes (a component
// joining or leaving, new sizes, a collider becoming a trigger, a body turning kinematic)
// only queue the record; `flush` rebuilds the queued ones before the next step or query, so
// any number of changes in a frame costs one rebuild. A body's solid colliders are parts of
// one Bullet shape (a compound when there are several or they sit on other objects); every
// other collider (static ones and triggers, attached or not) is a standalone Bullet object.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/ShapeMath.h"

namespace platform {
class CharacterJoint;
class Collider;
class GameObject;
class Rigidbody;
class Transform;
class World;
}  // namespace platform

namespace platform::physics {

struct BodyRecord;
struct ColliderRecord;
struct Impl;

/// Touching closer than this counts as a collision contact (m); triggers need overlap.
inline constexpr float kContactOffset = 0.01f;
/// Casts without a limit are cut at this length (m).
inline constexpr float kMaxCastLength = 100000.0f;

/// What the pair filter, the contact gathering and the queries read from a Bullet object
/// (its user pointer).
struct ObjectInfo {
    ColliderRecord* collider = nullptr;  ///< a standalone object's collider
    BodyRecord* body = nullptr;          ///< the body it is, or the body a trigger rides on
    std::uint32_t group = 0;             ///< layer bits of its colliders
    std::uint32_t mask = 0;              ///< layers its colliders may touch
    bool trigger = false;                ///< a trigger volume
    bool dynamic = false;                ///< a simulated body that is not kinematic
};

/// Scaled triangles a mesh shape reads; Bullet keeps pointers into them.
struct MeshData {
    std::vector<btScalar> vertices;  // x, y, z per vertex
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
};

/// A registered collider. It watches its object's transform, which lists it for the next sync
/// whenever the transform changes.
struct ColliderRecord final : TransformWatch {
    void transformChanged(Transform& transform) override;

    Impl* owner = nullptr;
    Collider* collider = nullptr;
    std::int64_t id = 0;         // instance id: the order of contacts and overlaps
    std::size_t slot = 0;        // index in Impl::colliders
    bool queued = false;         // waits in Impl::colliderQueue
    bool changed = false;        // waits in Impl::changedColliders
    bool built = false;          // has geometry in the simulation
    bool excluded = false;       // refused (a mesh on a body, an empty mesh)
    bool trigger = false;        // as built
    BodyRecord* body = nullptr;  // the body it belongs to (as a part, or a riding trigger)
    bool part = false;           // a solid part of `body`'s shape
    // Geometry
    Primitive primitive;
    bool mesh = false;
    Pose centre;    // shape frame in the object's unscaled frame
    Pose local;     // shape frame relative to its Bullet object
    Pose relative;  // a part's object frame relative to the body's object
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<MeshData> meshData;
    // A standalone object
    std::unique_ptr<btCollisionObject> object;
    ObjectInfo info;
    bool awake = false;  // active for the steps up to `activeThrough`; in Impl::awakeStandalones
    std::uint64_t activeThrough = 0;
    // What the transform looked like when last carried over
    Matrix4 matrix{1.0f};
    std::uint64_t version = 0;  // the transform's pose version when `matrix` was read
    Vector3 scale{1.0f};
    const Transform* parent = nullptr;
    int layer = 0;
};

/// A registered rigid body; it watches its object's transform like a collider record.
struct BodyRecord final : TransformWatch {
    void transformChanged(Transform& transform) override;

    Impl* owner = nullptr;
    Rigidbody* rigidbody = nullptr;
    std::int64_t id = 0;
    std::size_t slot = 0;  // index in Impl::bodies
    bool queued = false;
    bool changed = false;    // waits in Impl::changedBodies
    bool inWorld = false;    // added to the Bullet world
    bool kinematic = false;  // as built
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderRecord*> parts;     // solid colliders, in id order (compound children)
    std::vector<ColliderRecord*> triggers;  // trigger colliders riding on the body
    ObjectInfo info;
    Vector3 com{0.0f};  // centre of mass in the object's unscaled frame
    Matrix4 matrix{1.0f};
    std::uint64_t version = 0;  // the transform's pose version when `matrix` was read
    Vector3 scale{1.0f};
    const Transform* parent = nullptr;
    int depth = 0;                 // number of ancestors: parents write back before children
    Pose previous;                 // object pose one step ago (interpolation)
    Pose current;                  // object pose at the last step
    bool shownBetween = false;     // the transform shows an interpolated pose
    Vector3 velocityBefore{0.0f};  // linear velocity at the start of the last step
    bool writeMove = false;        // a kinematic move to write to the transform after the step
    Pose moveTarget;
    // A kinematic body that stood still for a whole step rests: Bullet then neither saves its
    // motion nor refreshes its bounds each step. It is awake for the steps up to
    // `awakeThrough`, and wakes again when it is moved.
    bool resting = false;
    std::uint64_t awakeThrough = 0;
    bool awakeListed = false;  // in Impl::awakeKinematics
};

/// A registered joint.
struct JointRecord {
    Impl* owner = nullptr;
    CharacterJoint* joint = nullptr;
    std::size_t slot = 0;
    bool queued = false;
    bool warned = false;  // logged that its own object has no rigid body
    std::unique_ptr<btTypedConstraint> constraint;
    BodyRecord* a = nullptr;
    BodyRecord* b = nullptr;
};

/// A touching collider pair of the last step; `a` has the lower instance id.
struct ContactState {
    std::int64_t a = 0;
    std::int64_t b = 0;
    Ref<Collider> colliderA;
    Ref<Collider> colliderB;
    bool trigger = false;
};

/// One touching point found after a step, oriented from `b` toward `a`.
struct GatheredPoint {
    std::int64_t a = 0;
    std::int64_t b = 0;
    ColliderRecord* recordA = nullptr;
    ColliderRecord* recordB = nullptr;
    bool trigger = false;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};  // toward a
    float separation = 0.0f;
    float impulse = 0.0f;
    std::size_t order = 0;  // place in Bullet's order
};

/// A contact callback to deliver, with everything it needs copied (callbacks may change the
/// simulation under it).
struct ContactEvent {
    enum class Kind { Enter, Stay, Exit };
    Kind kind = Kind::Enter;
    bool trigger = false;
    Ref<Collider> a;
    Ref<Collider> b;
    Vector3 velocityA{0.0f};
    Vector3 velocityB{0.0f};
    std::size_t firstPoint = 0;  // into Impl::eventPoints
    std::size_t pointCount = 0;
};

/// Decides which Bullet objects may touch: the layer matrix, not a body with itself, triggers
/// only where a rigid body is involved, solids only where one side is dynamic.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
};

/// Bullet's world with its bounds refresh moved. Bullet refreshes the bounds of every active
/// object at the start of each step's collision detection, and queries between steps need
/// them where the step left the bodies: one refresh of the bodies the step moved, right after
/// it moves them (before actions such as vehicles cast their rays), serves both, since this
/// layer refreshes whatever it moves itself between steps where it moves it.
struct DynamicsWorld final : btDiscreteDynamicsWorld {
    DynamicsWorld(Impl& impl, btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                  btConstraintSolver* solver, btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), impl(impl) {}
    void updateAabbs() override {}
    void integrateTransforms(btScalar step) override;

    Impl& impl;
};

/// The simulation state of one PhysicsWorld.
struct Impl {
    explicit Impl(World& world);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Registration (Registry.cpp) ---------------------------------------------------------
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void colliderChanged(Collider& collider);
    void addBody(Rigidbody& rigidbody);
    void removeBody(Rigidbody& rigidbody);
    void bodyChanged(Rigidbody& rigidbody);
    void addJoint(CharacterJoint& joint);
    void removeJoint(CharacterJoint& joint);
    void jointChanged(CharacterJoint& joint);
    void queue(ColliderRecord& record);
    void queue(BodyRecord& record);
    void queue(JointRecord& record);
    void queueCollidersBelow(Rigidbody& rigidbody);
    /// Lists a record for the next sync (its transform changed, or a move was asked for).
    void noteChanged(ColliderRecord& record);
    void noteChanged(BodyRecord& record);
    void unlist(ColliderRecord& record);
    void unlist(BodyRecord& record);
    /// The record of a rigid body while it is registered, else nullptr (NativeBody.cpp).
    static BodyRecord* recordOf(const Rigidbody& rigidbody);
    /// The record of a collider while it is registered, else nullptr (Queries.cpp).
    static ColliderRecord* recordOf(const Collider& collider);

    // Building (Build.cpp) ----------------------------------------------------------------
    void flush();
    void buildCollider(ColliderRecord& record);
    void detachCollider(ColliderRecord& record);
    void buildBody(BodyRecord& record);
    void suspendBody(BodyRecord& record);
    void applySettings(BodyRecord& record);
    void buildJoint(JointRecord& record);
    void removeConstraint(JointRecord& record);
    void refilter(ColliderRecord& record);
    void wakeAround(const btCollisionObject& object);
    void sortWriteOrder();
    std::uint32_t maskOfLayer(int layer) const {
        return layerMasks[static_cast<std::size_t>(layer)];
    }

    // Stepping (Step.cpp) -------------------------------------------------------------------
    void simulate(float step);
    void syncPoses(std::uint64_t activeThrough);
    void syncCollider(ColliderRecord& record, std::uint64_t activeThrough);
    void syncBody(BodyRecord& record, std::uint64_t activeThrough);
    void keepAwake(ColliderRecord& record, std::uint64_t activeThrough);
    void settleStill();
    void restStill();
    void applyForces();
    void writeBack();
    void interpolate();
    void moveStandalone(ColliderRecord& record, std::uint64_t activeThrough);
    void wakeKinematic(BodyRecord& record, std::uint64_t movedAt);
    void teleport(BodyRecord& record, const Pose& objectPose);
    /// Brings an object's broadphase bounds to where it stands now.
    void refreshBounds(btCollisionObject& object);
    Pose objectPose(const BodyRecord& record) const;

    // Contacts (Contacts.cpp) ---------------------------------------------------------------
    void gatherContacts();
    void dispatchContacts();
    void deliver(const std::vector<ContactEvent>& batch, const std::vector<GatheredPoint>& points,
                 Collision& collision);
    void forgetContacts(std::int64_t colliderId);

    World& world;
    // Declared before the Bullet world, which refers to them, so they outlive it.
    PairFilter filter;
    btEmptyShape emptyShape;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld dynamics{*this, &dispatcher, &broadphase, &solver, &configuration};

    std::array<std::uint32_t, 32> layerMasks{};  // bit j of entry i: layers i and j collide
    bool queriesHitTriggers = true;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    float dampingStep = 0.0f;     // step length the bodies' damping was computed for
    std::uint64_t stepIndex = 0;  // physics steps run

    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<JointRecord>> joints;
    std::vector<ColliderRecord*> colliderQueue;
    std::vector<BodyRecord*> bodyQueue;
    std::vector<JointRecord*> jointQueue;
    bool refilterAll = false;
    bool writeOrderDirty = false;
    std::vector<BodyRecord*> writeOrder;  // by depth, then id
    // Records told of a change since the last sync: only these are visited then. Each list is
    // swapped with its spare while visited, so that records listed meanwhile wait for the
    // next sync and neither allocates once grown.
    std::vector<ColliderRecord*> changedColliders;
    std::vector<ColliderRecord*> visitingColliders;
    std::vector<BodyRecord*> changedBodies;
    std::vector<BodyRecord*> visitingBodies;
    std::vector<ColliderRecord*> awakeStandalones;  // standalone objects awake until they settle
    std::vector<BodyRecord*> awakeKinematics;       // kinematic bodies awake until they rest

    std::vector<ContactState> contacts;  // touching pairs of the last step, by (a, b)
    std::vector<GatheredPoint> gathered;
    std::vector<ContactState> nextContacts;
    std::vector<ContactEvent> events;
    std::vector<GatheredPoint> eventPoints;
    std::vector<ContactEvent> exits;
    std::vector<ContactPoint> collisionPoints;  // storage the delivered collisions reuse

    bool profiling = false;
    PhysicsWorld::StepProfile profile;
    /// Seconds on a steady clock while profiling, else 0 (no clock read).
    double profileClock() const;
};

/// The object info behind a Bullet object, or nullptr.
inline ObjectInfo* infoOf(const btCollisionObject* object) {
    return object ? static_cast<ObjectInfo*>(object->getUserPointer()) : nullptr;
}

/// World pose of a transform (scale left out).
Pose poseOf(const Transform& transform);
/// Damping coefficient Bullet needs so a drag acts as 1/(1 + drag·dt) per step.
float dampingFor(float drag, float step);
/// Whether the object or one of its ancestors is on its way out.
bool doomed(const GameObject& object);

}  // namespace platform::physics
