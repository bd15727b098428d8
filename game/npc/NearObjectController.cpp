/*
 * Scans repeatedly for characters near a centre point and passes raised global flags on to them.
 * Start launches the coroutine, and each Scan rebuilds both lists from the roster before it looks
 * at the flags. IsFire and PoliceManFire then both go through alarmListed, which uses the list up.
 */
#include "game/npc/NearObjectController.h"

#include <utility>

#include "game/frontend/SoundManger.h"
#include "game/npc/AICharacterControl.h"
#include "game/npc/CharacterRoster.h"
#include "game/state/GlobalConstant.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {

namespace {

constexpr float kScanInterval = 0.2f;  // seconds between two scans

}  // namespace

void NearObjectController::Start() {
    // The flag is global, so one left raised earlier would otherwise alarm the first characters
    // scanned.
    GlobalConstant::runOnFire = false;
    soundManger = world().FindObjectOfType<SoundManger>();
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
    // Cleared ahead of the early return, so a scan without physics or a centre leaves empty lists
    // instead of old results.
    objects.clear();
    nearObjects.clear();
    auto* physics = world().services().find<platform::PhysicsWorld>();
    const platform::Transform* centre = areaCenterPoint.get();
    if (!physics || !centre) {
        return;
    }
    // Characters are found by the colliders on their own objects (their bodies); the limb
    // colliders belong to child objects that carry no character, and the city carries none,
    // so only the roster's objects are tested.
    candidates_.clear();
    for (const auto& entry : CharacterRoster::of(world()).objects()) {
        // These raw pointers are meant for this scan only; the next one refills the list before
        // using it.
        for (platform::Collider* collider : entry->GetComponents<platform::Collider>()) {
            candidates_.push_back(collider);
        }
    }
    for (platform::Collider* collider : physics->OverlapSphereAmong(
             candidates_, centre->position(), radius, platform::kDefaultRaycastLayers)) {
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
    // If both alarms fall in one scan, IsFire has already taken the enabled characters off the
    // list, so this one finds only the skipped ones and still lowers its flag.
    if (GlobalConstant::policeManActive) {
        PoliceManFire();
    }
}

void NearObjectController::IsFire() {
    // Five alarmed characters of whom none flees give 0, and no cry is heard.
    if (alarmListed() > 0) {
        if (SoundManger* sounds = soundManger.get()) {
            sounds->OnFireSoundPeople();
        }
    }
    GlobalConstant::runOnFire = false;
}

void NearObjectController::PoliceManFire() {
    alarmListed();
    GlobalConstant::policeManActive = false;
}

// Disabled characters are skipped and stay listed.
int NearObjectController::alarmListed() {
    int fled = 0;
    // Collected apart because erasing from `nearObjects` inside the loop over it would invalidate
    // the loop.
    std::vector<platform::Ref<AICharacterControl>> skipped;
    for (const auto& person : nearObjects) {
        AICharacterControl* p = person.get();
        if (!p || !p->enabled()) {
            skipped.push_back(person);
            continue;
        }
        p->RunOnFire();
        // Asked after RunOnFire, so the count includes those who have just begun to flee.
        fled += p->isFleeing() ? 1 : 0;
    }
    nearObjects = std::move(skipped);
    return fled;
}

}  // namespace game
