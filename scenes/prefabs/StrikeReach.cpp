#include "scenes/prefabs/StrikeReach.h"

#include <string_view>
#include <utility>

#include "game/state/GlobalConstant.h"

namespace scenes {

namespace {

// A parameter the figure's controller does not define reads as lowered without asking the
// animator, which would log it as unknown: a park walker's controller has no fight stance.
bool raised(const platform::Animator& animator, std::string_view name) {
    const auto& controller = animator.runtimeAnimatorController();
    return controller && controller->findParameter(name) >= 0 && animator.GetBool(name);
}

}  // namespace

StrikeReach::StrikeReach(bool playersLimbs, platform::Ref<platform::Animator> animator, Limbs limbs)
    : playersLimbs_(playersLimbs), animator_(std::move(animator)), limbs_(std::move(limbs)) {}

bool StrikeReach::live() const {
    if (playersLimbs_) {
        return game::GlobalConstant::isAttack;
    }
    return game::GlobalConstant::isEnemyFight && fighting();
}

// The behaviours that set a figure on the player raise these two parameters on its animator
// ("isAttack" to punch, "StartFight" for the stance at arm's length); every other figure's
// fists can hurt nobody, whoever else is fighting. A figure without an animator cannot tell,
// so its fists follow the fight alone.
bool StrikeReach::fighting() const {
    const platform::Animator* animator = animator_.get();
    return !animator || raised(*animator, "isAttack") || raised(*animator, "StartFight");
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
