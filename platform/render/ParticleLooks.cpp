/*
 * Stores effect looks by name for one world and hands out scaled copies. install finds or creates
 * the store, define fills it and make reads it, so a look must be defined before an effect using
 * it wakes.
 */
#include "platform/render/ParticleLooks.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

ParticleLooks& ParticleLooks::install(World& world) {
    if (ParticleLooks* existing = world.services().find<ParticleLooks>()) {
        return *existing;
    }
    return world.services().emplace<ParticleLooks>();
}

void ParticleLooks::define(std::string name, ParticleLook look) {
    reported_.erase(name);
    looks_[std::move(name)] = std::move(look);
}

std::vector<std::string> ParticleLooks::names() const {
    std::vector<std::string> list;
    for (const auto& [name, look] : looks_) {
        list.push_back(name);
    }
    return list;
}

ParticleLook ParticleLooks::make(std::string_view name, float scale) {
    const auto found = looks_.find(name);
    if (found == looks_.end()) {
        // The insertion succeeds only the first time, which limits the log to one line per name.
        if (reported_.emplace(name).second) {
            Log::Error("Particle effect: no look named '" + std::string(name) +
                       "' is defined; the effect shows nothing");
        }
        return {};
    }
    // Works on a copy so that scaling never accumulates in the stored look.
    ParticleLook look = found->second;
    for (Emitter& e : look.emitters) {
        e.speedMin *= scale;
        e.speedMax *= scale;
        e.spawnRadius *= scale;
        e.sizeStart *= scale;
        e.sizeEnd *= scale;
        // Gravity scales with speed so that paths keep their shape and timing: at scale 2, both
        // terms of vt + gt²/2 double.
        e.gravity *= scale;
    }
    return look;
}

}  // namespace platform
