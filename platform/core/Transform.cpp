/*
 * Keeps each object's local pose as the source of truth and derives the world pose from it on
 * demand, walking up the parents. Setters write local values and call markDirty, which flags the
 * subtree and tells the watches; the next read of the world pose recomputes what is dirty. World
 * setters convert to local values first and go through the same path. The whole scheme rests on
 * one rule: below a dirty transform, everything is dirty too.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

// Unlinks itself so that the transform is not left with a pointer to a dead watch.
TransformWatch::~TransformWatch() {
    watch(nullptr);
}

void TransformWatch::watch(Transform* transform) {
    if (transform == watched_) {
        return;
    }
    if (watched_) {
        // `link` points at the pointer that leads to the current watch, so the head of the list
        // and a later node are unlinked the same way. The walk finds this watch because `watched_`
        // is set only while it is on that list.
        TransformWatch** link = &watched_->watches_;
        while (*link != this) {
            link = &(*link)->next_;
        }
        *link = next_;
        next_ = nullptr;
    }
    watched_ = transform;
    if (transform) {
        next_ = transform->watches_;
        transform->watches_ = this;
    }
}

Transform::~Transform() {
    // Each call unlinks the head, so the loop ends with an empty list and no watch still pointing
    // here.
    while (watches_) {
        watches_->watch(nullptr);
    }
}

void Transform::tellWatches() {
    for (TransformWatch* w = watches_; w;) {
        // Read before the callback, since a watch that leaves the transform there resets its own
        // `next_`.
        TransformWatch* next = w->next_;
        w->transformChanged(*this);
        w = next;
    }
}

void Transform::markDirty() {
    if (dirty_) {
        // Descendants of a dirty transform are dirty already: nothing below can be clean, and
        // their watches heard of it when they turned dirty.
        return;
    }
    // The flag goes up once until the next read, so two position writes with no read between them
    // move `poseVersion_` by 1 and tell the watches once.
    dirty_ = true;
    ++poseVersion_;
    tellWatches();
    for (Transform* child : children_) {
        child->markDirty();
    }
}

// Animation and motors write every pose each frame whether it changed or not; a write of the
// value already there leaves the pose clean, so nothing below is recomputed or re-synced.
void Transform::setLocalPosition(const Vector3& p) {
    if (p == localPosition_) {
        return;
    }
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(const Quaternion& q) {
    // Normalising a unit quaternion again can move it by a rounding step, so the value read
    // back is compared before it is normalised.
    if (q == localRotation_) {
        return;
    }
    const Quaternion unit = glm::normalize(q);
    // Catches a scaled copy of the held rotation: (2, 0, 0, 0) normalises to the identity (1, 0,
    // 0, 0) and leaves the pose clean.
    if (unit == localRotation_) {
        return;
    }
    localRotation_ = unit;
    markDirty();
}

void Transform::setLocalScale(const Vector3& s) {
    if (s == localScale_) {
        return;
    }
    localScale_ = s;
    markDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        // Scale applies first, then rotation, then translation. With scale 2, no rotation and
        // position (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
        Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) *
                        glm::mat4_cast(localRotation_) * glm::scale(Matrix4(1.0f), localScale_);
        if (parent_) {
            // Reading the parent's matrix also brings every dirty ancestor up to date, so this
            // transform does not turn clean below a dirty one. The rotation is kept apart from the
            // matrix, which mixes in scale, and is normalised so that rounding does not build up
            // along deep chains.
            localToWorld_ = parent_->localToWorldMatrix() * local;
            worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        } else {
            localToWorld_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
    }
    return localToWorld_;
}

Vector3 Transform::position() const {
    // The fourth column of the matrix holds the translation.
    return Vector3(localToWorldMatrix()[3]);
}

Quaternion Transform::rotation() const {
    // Called for its side effect of refreshing `worldRotation_`.
    localToWorldMatrix();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    // Multiplied per axis up the chain and not cached: a local scale of 3 under a parent of scale
    // 2 gives 6.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

// Under a parent the round trip through its inverse rounds, so a world pose equal to the one
// held is caught before it turns into a slightly different local one.
void Transform::setPosition(const Vector3& p) {
    if (parent_ && p == position()) {
        return;
    }
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quaternion& q) {
    if (parent_ && (q == rotation() || glm::normalize(q) == rotation())) {
        return;
    }
    // Solves parent rotation * local = `q` for the local rotation.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    setPosition(p);
    setRotation(q);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // The inverse is computed anew on each call, so converting many points repeats that work. It
    // exists only while no scale up the chain is 0.
    return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(world, 1.0f));
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    // In the object's own axes `delta` is rotated but not scaled, so a length of 1 moves it one
    // world unit whatever its scale.
    setPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    const Quaternion turn = Euler(eulerDegrees);
    // The side of the multiplication picks the axes: on the left the turn is about the world's, on
    // the right about the object's own.
    if (worldSpace) {
        setRotation(turn * rotation());
    } else {
        setLocalRotation(localRotation_ * turn);
    }
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 direction = worldPoint - position();
    // A point at the object's own position gives no direction, so the rotation stays as it is.
    if (glm::length(direction) > 1e-6f) {
        setRotation(LookRotation(direction, worldUp));
    }
}

// Keeps the order of the remaining siblings. The local pose and the dirty flag are untouched, so
// the caller has to mark the transform dirty.
void Transform::detachFromParent() {
    if (!parent_) {
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) {
        return;
    }
    // IsChildOf counts the transform itself, so this also refuses parenting to itself. A cycle
    // would keep root and the recursive pose reads from ending.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("Cannot parent " + gameObject().name() + " under its own descendant " +
                   newParent->gameObject().name());
        return;
    }
    // Read while the old parent is still linked, as the world pose depends on it.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    detachFromParent();
    parent_ = newParent;
    if (newParent) {
        // The transform becomes the last child of its new parent.
        newParent->children_.push_back(this);
    }
    dirty_ = false;  // force markDirty to walk the whole subtree again
    markDirty();
    if (worldPositionStays) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        // A root counts as having a parent of scale 1. A world scale of 6 under a parent of scale
        // 2 gives a local scale of 3.
        const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3(1.0f);
        setLocalScale(worldScale / glm::max(parentScale, Vector3(1e-6f)));
    }
    // Comes last, when the links and the pose are settled, because the new ancestors can change
    // whether the object is active in the hierarchy.
    gameObject().hierarchyActivityMayHaveChanged();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return *t;
}

// Looks at direct children only; among equal names the first in hierarchy order wins.
Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : children_) {
        if (child->gameObject().name() == childName) {
            return child;
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

// Searches the parent's list, so the cost grows with the number of siblings. A root returns 0, the
// same as a first child.
int Transform::GetSiblingIndex() const {
    if (!parent_) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

}  // namespace platform
