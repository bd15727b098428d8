/*
 * Reads a rigid body's physics record through Impl::recordOf and hands out its Bullet body, centre
 * of mass or world, with a null or zero answer when there is no record.
 */
#include "platform/physics/detail/NativeBody.h"

#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Impl.h"

namespace platform::physics {

BodyRecord* Impl::recordOf(const Rigidbody& rigidbody) {
    return rigidbody.record_;
}

btRigidBody* nativeBody(const Rigidbody& rigidbody) {
    const BodyRecord* record = Impl::recordOf(rigidbody);
    return record ? record->body.get() : nullptr;
}

Vector3 nativeCentreOfMass(const Rigidbody& rigidbody) {
    const BodyRecord* record = Impl::recordOf(rigidbody);
    return record ? record->com : Vector3(0.0f);
}

btDiscreteDynamicsWorld* nativeWorld(const Rigidbody& rigidbody) {
    const BodyRecord* record = Impl::recordOf(rigidbody);
    // Points into the record's owner, so the caller must not delete it.
    return record ? &record->owner->dynamics : nullptr;
}

}  // namespace platform::physics
