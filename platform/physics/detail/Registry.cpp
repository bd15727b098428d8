/*
 * Takes colliders, bodies and joints into the physics world and out again, with one heap record
 * each. Adding or changing one mostly sets a flag and lists its record; the next flush or pose
 * sync does the heavier work, so many changes between steps cost one rebuild. Raw pointers to a
 * record sit in queues, change lists and other records, so a removal clears those first and
 * destroys the record last. The flags on a record say which lists hold it and must change together
 * with them.
 */
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/Impl.h"

namespace platform::physics {
namespace {

// Removes the record in `slot` from its list in O(1), keeping the other slots in step.
template <class Record>
void swapRemove(std::vector<std::unique_ptr<Record>>& list, std::size_t slot) {
    // Assigning over the slot destroys the record there, so callers drop their pointers to it
    // first. From A, B, C with slot 0, C takes index 0 and slot 0 and the emptied tail goes,
    // leaving C, B.
    if (slot + 1 != list.size()) {
        list[slot] = std::move(list.back());
        list[slot]->slot = slot;
    }
    list.pop_back();
}

template <class Record>
void unqueue(std::vector<Record*>& queue, Record& record) {
    if (record.queued) {
        std::erase(queue, &record);
        record.queued = false;
    }
}

}  // namespace

// Takes a record that is going off the lists of records to visit (records go between steps,
// never while the lists are visited).
void Impl::unlist(ColliderRecord& record) {
    if (record.changed) {
        std::erase(changedColliders, &record);
        record.changed = false;
    }
    if (record.awake) {
        std::erase(awakeStandalones, &record);
        record.awake = false;
    }
}

void Impl::unlist(BodyRecord& record) {
    if (record.changed) {
        std::erase(changedBodies, &record);
        record.changed = false;
    }
    if (record.awakeListed) {
        std::erase(awakeKinematics, &record);
        record.awakeListed = false;
    }
}

void ColliderRecord::transformChanged(Transform&) {
    owner->noteChanged(*this);
}

void BodyRecord::transformChanged(Transform&) {
    owner->noteChanged(*this);
}

// However often a transform moves between two syncs, its record is listed once. syncPoses clears
// the flag before it visits the record, so a change during the visit is listed for the next sync.
void Impl::noteChanged(ColliderRecord& record) {
    if (!record.changed) {
        record.changed = true;
        changedColliders.push_back(&record);
    }
}

void Impl::noteChanged(BodyRecord& record) {
    if (!record.changed) {
        record.changed = true;
        changedBodies.push_back(&record);
    }
}

void Impl::queue(ColliderRecord& record) {
    if (!record.queued) {
        record.queued = true;
        colliderQueue.push_back(&record);
    }
}

void Impl::queue(BodyRecord& record) {
    if (!record.queued) {
        record.queued = true;
        bodyQueue.push_back(&record);
    }
}

void Impl::queue(JointRecord& record) {
    if (!record.queued) {
        record.queued = true;
        jointQueue.push_back(&record);
    }
}

// Colliders ------------------------------------------------------------------------------

void Impl::addCollider(Collider& collider) {
    if (collider.record_) {
        return;
    }
    auto record = std::make_unique<ColliderRecord>();
    record->owner = this;
    record->collider = &collider;
    record->id = collider.GetInstanceID();
    record->slot = colliders.size();
    collider.record_ = record.get();
    queue(*record);
    // The owner must be set by now, since transformChanged goes through it. Listing the record at
    // once makes the next sync read its pose version, which lets later changes be told.
    record->watch(&collider.transform());
    noteChanged(*record);
    colliders.push_back(std::move(record));
}

void Impl::removeCollider(Collider& collider) {
    ColliderRecord* record = collider.record_;
    if (!record) {
        return;
    }
    detachCollider(*record);
    unqueue(colliderQueue, *record);
    unlist(*record);
    forgetContacts(record->id);
    collider.record_ = nullptr;
    // Frees the record. The slot is passed by value, so it outlives the record it was read from.
    swapRemove(colliders, record->slot);
}

void Impl::colliderChanged(Collider& collider) {
    if (collider.record_) {
        queue(*collider.record_);
    }
}

// Bodies ---------------------------------------------------------------------------------

void Impl::queueCollidersBelow(Rigidbody& rigidbody) {
    // A body that joins may claim colliders that were static or belonged to an enclosing body, so
    // those below it are built again. Colliders without a record are not registered and are
    // skipped.
    for (Collider* collider : rigidbody.gameObject().GetComponentsInChildren<Collider>(true)) {
        if (collider->record_) {
            queue(*collider->record_);
        }
    }
}

void Impl::addBody(Rigidbody& rigidbody) {
    if (rigidbody.record_) {
        return;
    }
    auto record = std::make_unique<BodyRecord>();
    record->owner = this;
    record->rigidbody = &rigidbody;
    record->id = rigidbody.GetInstanceID();
    record->slot = bodies.size();
    rigidbody.record_ = record.get();
    queue(*record);
    record->watch(&rigidbody.transform());
    noteChanged(*record);
    bodies.push_back(std::move(record));
    writeOrderDirty = true;
    queueCollidersBelow(rigidbody);
    // A joint may be added before the body at either end, so the joints that name this one are
    // tried again.
    for (auto& joint : joints) {
        if (&joint->joint->gameObject() == &rigidbody.gameObject() ||
            joint->joint->connectedBody() == &rigidbody) {
            queue(*joint);
        }
    }
}

void Impl::removeBody(Rigidbody& rigidbody) {
    BodyRecord* record = rigidbody.record_;
    if (!record) {
        return;
    }
    suspendBody(*record);
    // Both ends are cleared even if only one pointed here, so no joint keeps a pointer to the
    // record freed below.
    for (auto& joint : joints) {
        if (joint->a == record || joint->b == record) {
            joint->a = nullptr;
            joint->b = nullptr;
        }
    }
    // Its colliders become static or join an enclosing body at the next flush.
    for (ColliderRecord* part : record->parts) {
        part->body = nullptr;
        part->part = false;
        part->built = false;
        part->shape.reset();
        queue(*part);
    }
    record->parts.clear();
    // A copy is walked, so detaching a rider may edit the body's own list.
    const std::vector<ColliderRecord*> riders = record->triggers;
    for (ColliderRecord* rider : riders) {
        detachCollider(*rider);
        queue(*rider);
    }
    unqueue(bodyQueue, *record);
    unlist(*record);
    // interpolate walks this list without looking at writeOrderDirty, so the pointer has to go
    // now. Erasing keeps the order of the rest.
    std::erase(writeOrder, record);
    rigidbody.record_ = nullptr;
    swapRemove(bodies, record->slot);
}

void Impl::bodyChanged(Rigidbody& rigidbody) {
    BodyRecord* record = rigidbody.record_;
    if (!record) {
        return;
    }
    // Compared with the kind kept on the record, so setting the same value again does not take the
    // body out of the world.
    if (rigidbody.isKinematic() != record->kinematic) {
        suspendBody(*record);  // rebuilt with new mass properties and pairs
    } else if (record->inWorld) {
        applySettings(*record);
    }
}

// Joints ---------------------------------------------------------------------------------

void Impl::addJoint(CharacterJoint& joint) {
    if (joint.record_) {
        return;
    }
    auto record = std::make_unique<JointRecord>();
    record->owner = this;
    record->joint = &joint;
    record->slot = joints.size();
    joint.record_ = record.get();
    queue(*record);
    joints.push_back(std::move(record));
}

void Impl::removeJoint(CharacterJoint& joint) {
    JointRecord* record = joint.record_;
    if (!record) {
        return;
    }
    removeConstraint(*record);
    unqueue(jointQueue, *record);
    joint.record_ = nullptr;
    swapRemove(joints, record->slot);
}

void Impl::jointChanged(CharacterJoint& joint) {
    if (joint.record_) {
        queue(*joint.record_);
    }
}

}  // namespace platform::physics
