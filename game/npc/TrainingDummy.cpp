/*
 * Watches a figure's hit points by two routes that meet in Dead: trigger contacts subtract melee
 * damage and test the result at once, while a coroutine polls for hit points lowered from
 * elsewhere. dead_ is the shared latch that makes the death steps run once and ends both routes.
 * If Start finds no StatusInGame, the polling is not started, and contacts are ignored while
 * status is unset.
 */
#include "game/npc/TrainingDummy.h"

#include "game/state/AIContoller.h"
#include "game/state/GlobalConstant.h"
#include "game/state/StatusInGame.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void TrainingDummy::Start() {
    if (!status) {
        status = GetComponent<StatusInGame>();
    }
    if (!status) {
        platform::Log::Warning("TrainingDummy " + name() + " has no StatusInGame");
        return;
    }
    StartCoroutine(watchHitPoints());
}

platform::Routine TrainingDummy::watchHitPoints() {
    // Shots set the hit points to 0 from outside; they are looked at every 0.1 s, as a
    // pedestrian's decisions are.
    while (!dead_) {
        if (status && status->hp <= 0.0f) {
            Dead();
            co_return;
        }
        co_await platform::WaitForSeconds(0.1f);
    }
}

void TrainingDummy::OnTriggerEnter(platform::Collider& other) {
    if (dead_ || !status || !other.CompareTag("fightingOrgan") || !GlobalConstant::isAttack) {
        return;
    }
    // With 20 hit points and a hit power of 10, the second hit reaches 0 and calls Dead without
    // waiting for the poll.
    status->hp -= GlobalConstant::hitPower;
    if (status->hp <= 0.0f) {
        GlobalConstant::isEnemyFight = false;
        Dead();
    }
}

void TrainingDummy::Dead() {
    if (dead_) {
        return;
    }
    // Set before the steps below, so a repeated call can't lower the pedestrian count twice or
    // drop a second bag.
    dead_ = true;
    if (auto* body = GetComponent<platform::Rigidbody>()) {
        body->setIsKinematic(true);
    }
    if (auto* capsule = GetComponent<platform::CapsuleCollider>()) {
        capsule->setEnabled(false);
    }
    if (auto* animator = GetComponent<platform::Animator>()) {
        animator->setEnabled(false);
    }
    // The figure's ragdoll, when it has one, takes over the pose.
    gameObject().SendMessage("SwitchOn");
    // The delay keeps the object in place, so its transform can still position the money bag
    // below.
    world().Destroy(gameObject(), 10.0f);
    if (AIContoller* registry = AIContoller::manager.get()) {
        registry->currentHumans -= 1;
    }
    platform::Log::Info("I am dead");
    if (moneyBag) {
        world().Instantiate(moneyBag, transform().position(), transform().rotation());
    }
}

}  // namespace game
