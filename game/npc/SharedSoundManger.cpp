/*
 * Finds the world's sound manager through a cached reference and repeats the search only when that
 * reference no longer serves.
 */
#include "game/npc/SharedSoundManger.h"

#include "game/frontend/SoundManger.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Services.h"
#include "platform/core/World.h"

namespace game {

namespace {

struct KeptSoundManger final : platform::Service {
    platform::Ref<SoundManger> manager;
};

}  // namespace

SoundManger* sharedSoundManger(platform::World& world) {
    auto* kept = world.services().find<KeptSoundManger>();
    if (!kept) {
        kept = &world.services().emplace<KeptSoundManger>();
    }
    SoundManger* manager = kept->manager.get();
    // The reference can still lead to an inactive object or one being destroyed, so both are
    // tested besides null.
    if (manager && manager->gameObject().activeInHierarchy() &&
        !manager->gameObject().isBeingDestroyed()) {
        return manager;
    }
    manager = world.FindObjectOfType<SoundManger>();
    // A failed search stores null, so the next call searches again.
    kept->manager = manager;
    return manager;
}

}  // namespace game
