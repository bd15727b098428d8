/*
 * Reacts to the character entering a collider tagged "pool" by changing animation, gravity and sky
 * at once, then raises the shared game-over flag through a delayed call by name.
 */
#include "game/player/SwimmingController.h"

#include "game/player/UnderwaterLook.h"
#include "game/state/GlobalConstant.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

constexpr float kDrowningDelay = 2.0f;

}  // namespace

void SwimmingController::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag("pool")) {
        return;
    }
    // Animator and body are both optional here; the look change and the game's end follow without
    // them.
    if (platform::Animator* a = animator.get()) {
        a->SetBool("isSwimming", true);
    }
    if (auto* body = GetComponent<platform::Rigidbody>()) {
        body->setUseGravity(false);
    }
    showUnderwaterLook(world(), noSkybox);
    // Every entry schedules its own call; raising the flag twice changes nothing.
    Invoke("GameOver", kDrowningDelay);
}

void SwimmingController::GameOver() {
    GlobalConstant::isGameOver = true;
}

const platform::OperationTable* SwimmingController::operations() const {
    // The key must stay equal to the string passed to Invoke.
    static const platform::OperationTable table{
        {"GameOver", &SwimmingController::GameOver},
    };
    return &table;
}

}  // namespace game
