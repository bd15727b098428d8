#include "platform/kits/motor/MotorPass.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/kits/motor/ThirdPersonCharacter.h"

namespace platform {

MotorPass& MotorPass::install(World& world) {
    if (MotorPass* existing = world.services().find<MotorPass>()) {
        return *existing;
    }
    MotorPass& pass = world.services().emplace<MotorPass>();
    // The hook looks the service up each time, so it never outlives it.
    world.addHook(FramePhase::Motion, [&world] {
        if (MotorPass* p = world.services().find<MotorPass>()) {
            p->run();
        }
    });
    return pass;
}

void MotorPass::add(ThirdPersonCharacter& motor) {
    if (std::find(motors_.begin(), motors_.end(), &motor) == motors_.end()) {
        motors_.emplace_back(motor);
    }
}

void MotorPass::remove(const ThirdPersonCharacter& motor) {
    const auto it = std::find(motors_.begin(), motors_.end(), &motor);
    if (it == motors_.end()) {
        return;
    }
    if (running_) {
        it->reset();  // the slot is dropped once the pass is through
    } else {
        motors_.erase(it);
    }
}

void MotorPass::run() {
    running_ = true;
    // By index: a motor enabled during the pass is appended and acts in this step too.
    for (std::size_t i = 0; i < motors_.size(); ++i) {
        if (ThirdPersonCharacter* motor = motors_[i].get(); motor && motor->isActiveAndEnabled()) {
            motor->step();
        }
    }
    running_ = false;
    std::erase_if(motors_, [](const Ref<ThirdPersonCharacter>& motor) { return !motor; });
}

}  // namespace platform
