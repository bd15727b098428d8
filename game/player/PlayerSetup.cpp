/*
 * Builds the player out of a character that already has its body parts. The tag and the required
 * parts are checked first, and each shortfall is logged without stopping the work. The four
 * behaviours are then added in turn, and each gets its share of the wiring right after it is
 * added. The caller gets pointers to them for further wiring.
 */
#include "game/player/PlayerSetup.h"

#include <string>

#include "game/player/FightController.h"
#include "game/player/HealthController.h"
#include "game/player/SwimmingController.h"
#include "game/player/ThirdPersonUserControl.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/kits/motor/ThirdPersonCharacter.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

// The type drives the lookup, while `part` is only the text for the log, so the two must be kept
// in step by hand.
template <class Part>
void requirePart(const platform::GameObject& character, const char* part) {
    if (!character.GetComponent<Part>()) {
        platform::Log::Error("Player set-up: \"" + character.name() + "\" has no " + part);
    }
}

}  // namespace

PlayerComponents addPlayerComponents(platform::GameObject& character, const PlayerWiring& wiring) {
    if (!character.CompareTag("Player")) {
        platform::Log::Error("Player set-up: \"" + character.name() +
                             "\" is not tagged \"Player\"");
    }
    requirePart<platform::Rigidbody>(character, "Rigidbody");
    requirePart<platform::CapsuleCollider>(character, "CapsuleCollider");
    requirePart<platform::Animator>(character, "Animator");
    requirePart<platform::ThirdPersonCharacter>(character, "ThirdPersonCharacter");
    requirePart<platform::AudioSource>(character, "AudioSource");

    PlayerComponents added;
    added.control = &character.AddComponent<ThirdPersonUserControl>();
    // Both lists are read with the same gun index, so entry 2 of each must belong to the same gun.
    added.control->GunsObjects = wiring.gunModels;
    added.control->firMuzzules = wiring.muzzleFlashes;

    added.fight = &character.AddComponent<FightController>();
    added.fight->punchSound = wiring.punchSounds;
    added.fight->kickSound = wiring.kickSounds;
    added.fight->kickAnimStateSequence = wiring.kickVariants;

    added.health = &character.AddComponent<HealthController>();
    added.health->bloodparticle = wiring.blood;
    added.health->particlePos = wiring.bloodSpot;
    // Replaces the component's own default list, even when the wiring's list is empty.
    added.health->coins = wiring.moneyPickupCoins;

    added.swimming = &character.AddComponent<SwimmingController>();
    // Set here because SwimmingController, unlike the control and health components, declares no
    // `Start` to fetch it.
    added.swimming->animator = character.GetComponent<platform::Animator>();
    added.swimming->noSkybox = wiring.underwaterSky;
    return added;
}

}  // namespace game
