/*
 * Keeps an agent wandering until a hit sends it to the player. Start gives the first destination,
 * Update replaces it on arrival, and OnTriggerEnter sets a new one and raises `isAttack`, which
 * stops Update from choosing more.
 */
#include "game/npc/NavmeshController.h"

#include "game/npc/NavmeshSampling.h"
#include "game/state/GlobalConstant.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {

constexpr float kFirstWalk = 10.0f;  // m, reach of the first destination
constexpr float kNextWalk = 20.0f;   // m, reach of each later one

}  // namespace

void NavmeshController::Start() {
    h_animator = GetComponent<platform::Animator>();
    agent = GetComponent<platform::NavMeshAgent>();
    if (!agent) {
        platform::Log::Warning("NavmeshController on \"" + name() +
                               "\" has no NavMeshAgent; it stands where it is");
        return;
    }
    // An agent that already wants to move keeps the destination it has.
    if (glm::length(agent->desiredVelocity()) < 0.1f) {
        agent->SetDestination(RandomNavmeshLocation(kFirstWalk));
    }
}

void NavmeshController::Update() {
    platform::NavMeshAgent* a = agent.get();
    // A pending path has no meaningful remaining distance yet. Testing `isAttack` keeps the walk
    // from overwriting the destination a hit has set.
    if (!a || !a->isActiveAndEnabled() || a->pathPending() || isAttack) {
        return;
    }
    // Arrived (or never got a path): walk on to another point nearby.
    if (a->remainingDistance() <= a->stoppingDistance + 0.1f) {
        // With a stopping distance of 0.5 m, arrival counts from 0.6 m.
        a->SetDestination(RandomNavmeshLocation(kNextWalk));
    }
}

void NavmeshController::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag("fightingOrgan") || !GlobalConstant::isAttack) {
        return;
    }
    platform::Log::Info("KickHit");
    // The lookup by tag is repeated only while the reference is empty.
    if (!player) {
        if (platform::GameObject* found = world().FindWithTag("Player")) {
            player = &found->transform();
        }
    }
    if (!player) {
        return;
    }
    if (platform::NavMeshAgent* a = agent.get()) {
        // This is the player's position at the moment of the hit; it is not followed afterwards,
        // but another hit takes a fresh one.
        a->SetDestination(player->position());
    }
    // Reached without an agent too, so the animation changes even if the object cannot walk.
    isAttack = true;
    AttackAnimControl(true);
}

platform::Vector3 NavmeshController::RandomNavmeshLocation(float radius) {
    return randomNavmeshLocation(world(), transform().position(), radius);
}

void NavmeshController::AttackAnimControl(bool h_attack) {
    if (platform::Animator* animator = h_animator.get()) {
        animator->SetBool("isAttack", h_attack);
        animator->SetBool("isRun", !h_attack);
    }
}

}  // namespace game
