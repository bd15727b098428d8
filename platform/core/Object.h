#pragma once

#include <cstdint>
#include <string>

namespace platform {

class Object;

/// A generational handle to an engine object: index 0 is null, and a handle whose object was
/// destroyed no longer resolves (its slot's generation has moved on).
struct Handle {
    std::uint32_t index = 0;       ///< slot in the process-wide object table; 0 is null
    std::uint32_t generation = 0;  ///< generation of that slot when the handle was made

    /// Whether both name the same slot generation.
    friend bool operator==(const Handle&, const Handle&) = default;
};

/// Resolves a handle to its live object, or nullptr when it is null or stale.
Object* resolveHandle(Handle handle);

/// Base of every engine object that can be referenced: scene objects and components. Its
/// handle is valid from construction until destruction.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The object's handle, for references that must notice destruction.
    Handle handle() const { return handle_; }
    /// A process-unique number, never reused.
    std::int64_t GetInstanceID() const { return instanceId_; }

  private:
    Handle handle_;
    std::int64_t instanceId_;
};

/// A reference to an engine object that reads as null once its target is destroyed.
/// Copying is cheap (eight bytes); resolving is an array look-up.
template <class T>
class Ref {
  public:
    /// A null reference.
    Ref() = default;
    /// A null reference.
    Ref(std::nullptr_t) {}
    /// A reference to `target` (null when `target` is null).
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
    /// A reference to `target`.
    Ref(T& target) : handle_(static_cast<const Object&>(target).handle()) {}
    /// Conversion from a reference to a derived type.
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : handle_(other.handle()) {}

    /// The live target, or nullptr.
    T* get() const { return static_cast<T*>(resolveHandle(handle_)); }
    /// Whether the target is alive.
    explicit operator bool() const { return get() != nullptr; }
    /// Member access; the caller has checked the reference.
    T* operator->() const { return get(); }
    /// The target; the caller has checked the reference.
    T& operator*() const { return *get(); }
    /// The underlying handle.
    Handle handle() const { return handle_; }
    /// Points the reference at nothing.
    void reset() { handle_ = {}; }

    /// Same target (two null references are equal, as are two stale ones to the same slot).
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    /// Compares with a raw pointer (nullptr tests liveness).
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    Handle handle_;
};

}  // namespace platform
