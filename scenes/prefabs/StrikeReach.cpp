#include "scenes/prefabs/StrikeReach.h"

#include <utility>

#include "game/state/GlobalConstant.h"

namespace scenes {

StrikeReach::StrikeReach(bool playersLimbs, Limbs limbs)
    : playersLimbs_(playersLimbs), limbs_(std::move(limbs)) {}

bool StrikeReach::live() const {
    return playersLimbs_ ? game::GlobalConstant::isAttack : game::GlobalConstant::isEnemyFight;
}

void StrikeReach::Awake() {
    apply(live());
}

// Strikes open and close in fixed steps and in frame updates; looking before each step's
// physics keeps the triggers in place for every step of a window.
void StrikeReach::FixedUpdate() {
    apply(live());
}

void StrikeReach::apply(bool live) {
    if (live == applied_) {
        return;
    }
    applied_ = live;
    for (const auto& limb : limbs_) {
        if (platform::SphereCollider* trigger = limb.get()) {
            trigger->setEnabled(live);
        }
    }
}

}  // namespace scenes
