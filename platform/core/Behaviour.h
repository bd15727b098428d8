#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/Operations.h"

namespace platform {

class Collider;
class Routine;
struct Collision;
struct RoutineId;
struct Time;

/// A component with the engine lifecycle. The world calls its hooks in the frame order
/// documented in World.h. Hooks are virtual; a class that does not override a per-frame hook
/// is never called for it.
class Behaviour : public Component {
  public:
    ~Behaviour() override;

    /// Whether the behaviour itself is enabled.
    bool enabled() const { return enabled_; }
    /// Enables or disables it; on an active object this calls OnEnable or OnDisable.
    void setEnabled(bool enabled);
    /// Enabled and on an active object: the state in which hooks run.
    bool isActiveAndEnabled() const { return activeAndEnabled_; }

    // Lifecycle hooks, in the order the world calls them. See World.h.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Contacts, delivered after each physics step to the collider's and its body's objects.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    /// The operations this class exposes by name; none by default.
    virtual const OperationTable* operations() const { return nullptr; }
    /// Calls the named operation; false (and nothing happens) when the class has none.
    bool callOperation(std::string_view name, const std::string* argument = nullptr);

    /// Calls the named operation once after `delay` seconds of game time.
    void Invoke(std::string_view operation, float delay);
    /// Calls it after `delay` seconds and then every `rate` seconds.
    void InvokeRepeating(std::string_view operation, float delay, float rate);
    /// Cancels every pending call of this behaviour.
    void CancelInvoke();
    /// Cancels the pending calls of one operation.
    void CancelInvoke(std::string_view operation);
    /// Whether any call of `operation` is pending.
    bool IsInvoking(std::string_view operation) const;

    /// Starts a routine owned by this behaviour; it runs at once up to its first wait.
    RoutineId StartCoroutine(Routine routine);
    /// Stops one routine of this behaviour (no effect when it has finished).
    void StopCoroutine(RoutineId id);
    /// Stops every routine of this behaviour.
    void StopAllCoroutines();

    /// The world's clock.
    const Time& time() const;

    /// Per-frame hooks a class overrides, found when the behaviour is added.
    enum Hook : std::uint8_t {
        kFixedUpdate = 1,
        kUpdate = 2,
        kLateUpdate = 4,
        kOnGUI = 8,
        kContacts = 16,  ///< any trigger or collision callback
    };
    /// Whether the class overrides the per-frame hook.
    bool hasHook(Hook hook) const { return (hooks_ & hook) != 0; }

    /// The hooks a behaviour class T overrides.
    template <class T>
    static constexpr std::uint8_t hooksOf() {
        std::uint8_t mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) {
            mask |= kFixedUpdate;
        }
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) {
            mask |= kUpdate;
        }
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) {
            mask |= kLateUpdate;
        }
        if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Behaviour::*)()>) {
            mask |= kOnGUI;
        }
        using TriggerHook = void (Behaviour::*)(Collider&);
        using CollisionHook = void (Behaviour::*)(const Collision&);
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook> ||
                      !std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook> ||
                      !std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook> ||
                      !std::is_same_v<decltype(&T::OnCollisionEnter), CollisionHook> ||
                      !std::is_same_v<decltype(&T::OnCollisionStay), CollisionHook> ||
                      !std::is_same_v<decltype(&T::OnCollisionExit), CollisionHook>) {
            mask |= kContacts;
        }
        return mask;
    }

  protected:
    Behaviour() { behaviour_ = this; }

  private:
    friend class World;
    friend class GameObject;
    friend class Scheduler;

    bool enabled_ = true;
    bool activeAndEnabled_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    std::size_t slot_ = 0;  // position in the world's list of every behaviour
    // Positions in the world's lists of the behaviours with each per-frame hook (FixedUpdate,
    // Update, LateUpdate, OnGUI), for the hooks the class overrides.
    std::size_t hookSlots_[4] = {};
    std::uint8_t hooks_ = kFixedUpdate | kUpdate | kLateUpdate | kOnGUI | kContacts;
};

}  // namespace platform
