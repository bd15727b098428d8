#include "game/npc/ArrowManager.h"

#include "game/state/GlobalConstant.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace game {

void ArrowManager::Start() {
    if (const auto* start = world().services().find<GuideStart>()) {
        target = start->first;
        return;
    }
    if (platform::GameObject* point = world().FindWithTag("targetPoint")) {
        target = &point->transform();
    }
}

void ArrowManager::Update() {
    platform::GameObject* model = arrow.get();
    const platform::Transform* goal = target.get();
    if (!model) {
        return;
    }
    if (!goal || GlobalConstant::isGameOver) {
        // Nothing left to point at (the story is over, or the arrow was hidden on its way):
        // getting out of a vehicle shows the arrow again, and it would point at nothing. At
        // game over the arrow would hang over the fallen player behind the game-over panel.
        model->SetActive(false);
        return;
    }
    platform::Transform& pointer = model->transform();
    const platform::Vector3 toTarget = goal->position() - pointer.position();
    if (glm::length(toTarget) < 1e-4f) {
        return;
    }
    const platform::Vector3 facing =
        platform::RotateTowards(pointer.forward(), toTarget, speed * time().deltaTime, 0.0f);
    pointer.setRotation(platform::LookRotation(facing));
}

void ArrowManager::BagOn() {
    if (platform::GameObject* carried = bag.get()) {
        carried->SetActive(true);
    }
}

void ArrowManager::BagOf() {
    if (platform::GameObject* carried = bag.get()) {
        carried->SetActive(false);
    }
}

const platform::OperationTable* ArrowManager::operations() const {
    static const platform::OperationTable table{
        {"BagOn", &ArrowManager::BagOn},
        {"BagOf", &ArrowManager::BagOf},
    };
    return &table;
}

}  // namespace game
