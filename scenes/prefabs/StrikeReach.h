#pragma once

#include <array>

#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/physics/SphereCollider.h"

namespace scenes {

/// Keeps a figure's fighting triggers out of physics while none of its own strikes can land,
/// so a crowd standing about, or watching one of its own fight the player, costs no trigger
/// placement each step. Melee hits only count inside the strike windows: the player's own
/// punch or kick for the player's limbs; for anyone else, a fight against the player while
/// that figure's animator has it punching or in its fight stance. The triggers are there for
/// the whole of those windows.
class StrikeReach : public platform::Behaviour {
  public:
    using Limbs = std::array<platform::Ref<platform::SphereCollider>, 4>;

    /// `playersLimbs`: the limbs strike with the player's own attacks rather than with the
    /// fights against the player. `animator`: the figure's own, which says whether it is
    /// fighting (unused for the player's limbs). Unused slots of `limbs` stay null.
    StrikeReach(bool playersLimbs, platform::Ref<platform::Animator> animator, Limbs limbs);

    /// Whether a strike of these limbs can land now.
    bool live() const;

    void Awake() override;
    void FixedUpdate() override;

  private:
    bool fighting() const;
    void apply(bool live);

    bool playersLimbs_;
    platform::Ref<platform::Animator> animator_;
    Limbs limbs_;
    bool applied_ = true;  // the triggers are built enabled
};

}  // namespace scenes
