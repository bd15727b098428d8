#include "game/npc/NearObjectController.h"

#include <algorithm>

#include "game/npc/AICharacterControl.h"
#include "game/state/GlobalConstant.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {

namespace {

constexpr float kScanInterval = 0.2f;  // seconds between two scans

}  // namespace

void NearObjectController::Start() {
    GlobalConstant::runOnFire = false;
    FindNearestObject();
}

void NearObjectController::FindNearestObject() {
    StartCoroutine(scanRoutine());
}

platform::Routine NearObjectController::scanRoutine() {
    for (;;) {
        Scan();
        co_await platform::WaitForSeconds(kScanInterval);
    }
}

void NearObjectController::Scan() {
    objects.clear();
    nearObjects.clear();
    auto* physics = world().services().find<platform::PhysicsWorld>();
    const platform::Transform* centre = areaCenterPoint.get();
    if (!physics || !centre) {
        return;
    }
    for (platform::Collider* collider : physics->OverlapSphere(centre->position(), radius)) {
        objects.emplace_back(collider);
        if (auto* person = collider->gameObject().GetComponent<AICharacterControl>()) {
            nearObjects.emplace_back(person);
        }
    }
    if (nearObjects.empty()) {
        return;
    }
    if (GlobalConstant::runOnFire || GlobalConstant::isHumanFireOnCar) {
        IsFire();
    }
    if (GlobalConstant::policeManActive) {
        PoliceManFire();
    }
}

void NearObjectController::IsFire() {
    alarmListed();
    GlobalConstant::runOnFire = false;
}

void NearObjectController::PoliceManFire() {
    alarmListed();
    GlobalConstant::policeManActive = false;
}

// Each enabled character is alarmed once and leaves the list; disabled ones stay.
void NearObjectController::alarmListed() {
    auto alarmed = std::remove_if(nearObjects.begin(), nearObjects.end(),
                                  [](const platform::Ref<AICharacterControl>& person) {
                                      AICharacterControl* p = person.get();
                                      if (!p || !p->enabled()) {
                                          return false;
                                      }
                                      p->RunOnFire();
                                      return true;
                                  });
    nearObjects.erase(alarmed, nearObjects.end());
}

}  // namespace game
