#pragma once

#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/physics/SphereCollider.h"

namespace scenes {

/// Keeps a figure's fighting triggers out of physics while none of its strikes can land, so
/// a crowd standing about costs no trigger placement each step. Melee hits only count inside
/// the strike windows (the player's own punch or kick, or anyone fighting the player for the
/// others' fists), and the triggers are there for the whole of those windows.
class StrikeReach : public platform::Behaviour {
  public:
    using Limbs = std::array<platform::Ref<platform::SphereCollider>, 4>;

    /// `playersLimbs`: the limbs strike with the player's own attacks rather than with the
    /// fights against the player. Unused slots of `limbs` stay null.
    StrikeReach(bool playersLimbs, Limbs limbs);

    /// Whether a strike of these limbs can land now.
    bool live() const;

    void Awake() override;
    void FixedUpdate() override;

  private:
    void apply(bool live);

    bool playersLimbs_;
    Limbs limbs_;
    bool applied_ = true;  // the triggers are built enabled
};

}  // namespace scenes
