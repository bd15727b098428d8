#pragma once

#include "platform/core/Object.h"

namespace platform {

class Behaviour;
class GameObject;
class Transform;
class World;

/// Something attached to a scene object. Owned by its object; lives until it or its object is
/// destroyed.
class Component : public Object {
  public:
    /// The object this component is attached to.
    GameObject& gameObject() const { return *gameObject_; }
    /// The transform of that object.
    Transform& transform() const { return *transform_; }
    /// The engine context (time, services, scenes) this component lives in.
    World& world() const;
    /// This component as a behaviour, or nullptr when it is not one; cheaper than a cast
    /// where every component of an object is looked at.
    Behaviour* asBehaviour() const { return behaviour_; }

    /// First component of type T on the same object, or nullptr.
    template <class T>
    T* GetComponent() const;
    /// First T on the object or its descendants, in hierarchy order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    /// First T on the object or its ancestors.
    template <class T>
    T* GetComponentInParent() const;
    /// Name of the owning object.
    const std::string& name() const;
    /// Tag of the owning object.
    const std::string& tag() const;
    /// Whether the owning object carries `tag`.
    bool CompareTag(std::string_view tag) const;

  protected:
    Component() = default;

  private:
    friend class Behaviour;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    Behaviour* behaviour_ = nullptr;  // set by Behaviour's constructor
    // The object's transform, kept here because physics and rendering ask for it per
    // component on every step.
    Transform* transform_ = nullptr;
};

}  // namespace platform
