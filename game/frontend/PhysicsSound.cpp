/*
 * Turns collision callbacks into one-shot impact sounds by comparing the relative speed with one
 * threshold for new contacts and a higher one for lasting contacts, both inclusive.
 */
#include "game/frontend/PhysicsSound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collision.h"

namespace game {

void physics_sound::OnCollisionEnter(const platform::Collision& collision) {
    if (glm::length(collision.relativeVelocity) >= kContactSpeed) {
        sound();
    }
}

void physics_sound::OnCollisionStay(const platform::Collision& collision) {
    if (glm::length(collision.relativeVelocity) >= kSustainedSpeed) {
        sound();
    }
}

void physics_sound::sound() {
    auto* source = GetComponent<platform::AudioSource>();
    if (!source) {
        // Contacts can repeat on each physics step, so the flag limits this warning to one per
        // component.
        if (!warnedNoSource_) {
            platform::Log::Warning("physics_sound: \"" + name() +
                                   "\" has no AudioSource to play its impact on");
            warnedNoSource_ = true;
        }
        return;
    }
    source->PlayOneShot(impact, 1.0f);
}

}  // namespace game
