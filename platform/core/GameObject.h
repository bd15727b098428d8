#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace platform {

namespace detail {
// What casting one concrete component class to some T gives: the byte offset of its T part,
// or no match.
struct CastAnswer {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
    bool matches = false;
};

// Open addressing over a few neighbouring slots: an object's components are a handful of
// classes, and they must not keep pushing each other out.
constexpr std::size_t kCastAnswerSlots = 64;
constexpr std::size_t kCastAnswerProbes = 4;

inline std::size_t castAnswerSlot(const std::type_info* type) {
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 58);
}

// A component as T, or nullptr. A dynamic_cast walks the class tree comparing type names,
// and component lookups in the motors, physics and crowds run thousands of times a frame;
// the answer for one concrete class never changes, so each thread remembers it per T in a
// small table keyed by the class's type_info.
template <class T>
T* componentAs(Component* c) {
    thread_local std::array<CastAnswer, kCastAnswerSlots> answers{};
    const std::type_info* type = &typeid(*c);
    const std::size_t home = castAnswerSlot(type);
    CastAnswer* free = nullptr;
    for (std::size_t probe = 0; probe < kCastAnswerProbes; ++probe) {
        CastAnswer& answer = answers[(home + probe) % kCastAnswerSlots];
        if (answer.type == type) {
            return answer.matches ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + answer.offset)
                                  : nullptr;
        }
        if (!answer.type) {
            free = &answer;  // answers are never taken out, so this one is not further on
            break;
        }
    }
    T* cast = dynamic_cast<T*>(c);
    CastAnswer& kept = free ? *free : answers[home];
    kept.type = type;
    kept.matches = cast != nullptr;
    kept.offset = cast ? reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(c) : 0;
    return cast;
}
}  // namespace detail

/// A scene object: a name, a tag, a layer, an active flag, a transform and components.
/// Created and owned by its world; destroyed at the end of the frame after `Destroy`.
class GameObject final : public Object {
  public:
    ~GameObject() override;

    /// The object's name (not unique).
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    /// The object's tag ("Untagged" by default); tags are exact, case-sensitive texts.
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    /// Whether the object carries `tag`.
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    /// Physics layer, 0 to 31.
    int layer() const { return layer_; }
    void setLayer(int layer);

    /// The object's own active flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activates or deactivates the object (and so its descendants' effective state).
    void SetActive(bool active);

    /// The transform (always present).
    Transform& transform() const { return *transform_; }
    /// The world the object lives in.
    World& world() const { return *world_; }
    /// Whether `Destroy` has been called and the object goes at the end of this frame.
    bool isBeingDestroyed() const { return pendingDestroy_; }
    /// Whether the object survives scene loads.
    bool isPersistent() const { return persistent_; }

    /// Attaches a new component built from `args`. On an active object outside scene
    /// building it wakes at once (Awake, then OnEnable when enabled).
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    /// First component of type T, or nullptr.
    template <class T>
    T* GetComponent() const;
    /// Every component of type T on this object.
    template <class T>
    std::vector<T*> GetComponents() const;
    /// First T on this object or its descendants, depth first in hierarchy order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    /// Every T on this object and its descendants, in hierarchy order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// First T on this object or its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    /// Calls the named operation, with an optional argument, on every behaviour of this
    /// object that has it; logs when none has.
    void SendMessage(std::string_view operation, const std::string* argument = nullptr);

    /// All components, the transform first.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Whether some behaviour here has a trigger or collision callback. Physics asks before
    /// walking the components, so contacts of plain scenery cost nothing to deliver.
    bool hasContactReceivers() const { return !contactReceivers_.empty(); }
    /// The behaviours here with a trigger or collision callback, enabled or not, in component
    /// order: contact delivery walks these instead of every component of a busy figure.
    const std::vector<Behaviour*>& contactReceivers() const { return contactReceivers_; }

  private:
    friend class World;
    friend class Transform;
    GameObject(World& world, std::string name);
    Component& attach(std::unique_ptr<Component> component);
    void hierarchyActivityMayHaveChanged();
    void refreshActivity();
    template <class T, class Visit>
    bool visitSubtree(bool includeInactive, Visit&& visit) const;

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // becomes true when the world first places the object
    bool pendingDestroy_ = false;
    bool persistent_ = false;
    bool woken_ = false;  // placed in the world; lifecycle callbacks run from now on
    bool dead_ = false;   // destroyed; deleted by the world's sweep
    Transform* transform_ = nullptr;
    std::vector<Behaviour*> contactReceivers_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        component->hooks_ = Behaviour::hooksOf<T>();
    }
    return static_cast<T&>(attach(std::move(component)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* typed = detail::componentAs<T>(c.get())) {
            return typed;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (auto* typed = detail::componentAs<T>(c.get())) {
            found.push_back(typed);
        }
    }
    return found;
}

template <class T, class Visit>
bool GameObject::visitSubtree(bool includeInactive, Visit&& visit) const {
    if (!includeInactive && !activeInHierarchy_) {
        return false;
    }
    for (const auto& c : components_) {
        if (auto* typed = detail::componentAs<T>(c.get())) {
            if (visit(typed)) {
                return true;
            }
        }
    }
    for (const Transform* child : transform_->children()) {
        if (child->gameObject().template visitSubtree<T>(includeInactive, visit)) {
            return true;
        }
    }
    return false;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    visitSubtree<T>(includeInactive, [&](T* c) {
        found = c;
        return true;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    visitSubtree<T>(includeInactive, [&](T* c) {
        found.push_back(c);
        return false;
    });
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        if (T* c = t->gameObject().template GetComponent<T>()) {
            return c;
        }
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace platform
