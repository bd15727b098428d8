#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace platform {

class Transform;

/// Follows one transform and is told whenever it turns dirty (its world pose or its parent may
/// have changed since it was last read) and whenever its object changes layer, so a system
/// keeping state per object can visit only what changed instead of every object each step.
/// Several watches may follow one transform; a watch leaves it when destroyed, and a transform
/// that goes first lets its watches go.
class TransformWatch {
  public:
    TransformWatch() = default;
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;
    virtual ~TransformWatch();

    /// Follows `transform` (nullptr: none), leaving the one followed before.
    void watch(Transform* transform);
    Transform* watched() const { return watched_; }

  protected:
    /// Called from inside the change: it may note the transform, not change transforms.
    virtual void transformChanged(Transform& transform) = 0;

  private:
    friend class Transform;
    Transform* watched_ = nullptr;
    TransformWatch* next_ = nullptr;  // the next watch following the same transform
};

/// Position, rotation and scale of a scene object relative to its parent, and the hierarchy.
/// The world pose is cached and recomputed lazily after any change above it.
class Transform final : public Component {
  public:
    /// Local pose relative to the parent (the world when there is none).
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void setLocalPosition(const Vector3& p);
    void setLocalRotation(const Quaternion& q);
    void setLocalScale(const Vector3& s);
    /// Local Euler angles in degrees, read back in [0, 360).
    Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void setLocalEulerAngles(const Vector3& degrees) { setLocalRotation(Euler(degrees)); }

    /// World pose.
    Vector3 position() const;
    Quaternion rotation() const;
    /// World scale, ignoring any shear that rotated non-uniform parents introduce.
    Vector3 lossyScale() const;
    void setPosition(const Vector3& p);
    void setRotation(const Quaternion& q);
    /// World Euler angles in degrees, read back in [0, 360).
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void setEulerAngles(const Vector3& degrees) { setRotation(Euler(degrees)); }
    /// Sets world position and rotation together.
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    /// World directions of the local axes.
    Vector3 forward() const { return rotation() * vec3::forward; }
    Vector3 right() const { return rotation() * vec3::right; }
    Vector3 up() const { return rotation() * vec3::up; }
    /// Turns the object so that its forward axis is `direction`.
    void setForward(const Vector3& direction) { setRotation(LookRotation(direction)); }

    /// Local-to-world matrix.
    const Matrix4& localToWorldMatrix() const;
    /// A number that moves on whenever the world pose or the parent may have changed, so work
    /// done per step (physics, culling) can skip transforms that stood still. Reading it brings
    /// the cached world pose up to date.
    std::uint64_t poseVersion() const {
        localToWorldMatrix();
        return poseVersion_;
    }
    /// Point from local to world space.
    Vector3 TransformPoint(const Vector3& local) const;
    /// Point from world to local space.
    Vector3 InverseTransformPoint(const Vector3& world) const;
    /// Direction from local to world space (rotation only).
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    /// Direction from world to local space (rotation only).
    Vector3 InverseTransformDirection(const Vector3& world) const;

    /// Moves by `delta`, in world space or in the object's own axes.
    void Translate(const Vector3& delta, bool worldSpace = false);
    /// Rotates by Euler angles in degrees, about the object's own axes or the world's.
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    /// Turns the forward axis toward a world point.
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = vec3::up);

    /// The parent, or nullptr for a root.
    Transform* parent() const { return parent_; }
    /// Re-parents; with `worldPositionStays` the world pose is kept, otherwise the local one.
    /// Refuses (and logs) a parent that is this object or one of its descendants.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    /// The topmost ancestor (itself for a root).
    Transform& root();
    /// Children in hierarchy order.
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Child by index; the caller keeps the index in range.
    Transform& GetChild(int index) const { return *children_.at(static_cast<std::size_t>(index)); }
    /// Direct child by object name, or nullptr.
    Transform* Find(std::string_view childName) const;
    /// Whether this is `ancestor` or lies below it.
    bool IsChildOf(const Transform& ancestor) const;
    /// Position among the parent's children.
    int GetSiblingIndex() const;

    ~Transform() override;

  private:
    friend class GameObject;
    friend class World;
    friend class TransformWatch;
    void markDirty();
    void detachFromParent();
    void tellWatches();

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4 localToWorld_{1.0f};
    mutable Quaternion worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool dirty_ = true;
    std::uint64_t poseVersion_ = 0;  // moves on each time a clean pose turns dirty
    TransformWatch* watches_ = nullptr;
};

}  // namespace platform
