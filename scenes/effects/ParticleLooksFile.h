#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/render/ParticleLooks.h"

namespace platform {
class World;
}

namespace scenes {

/// Reads the effect looks of `file` (`assets/particles.json`, documented in
/// `assets/particles.md`). Every bad value is logged with the file, line and key and gets its
/// default; a look or emitter that is not an object is logged and left out; a missing or
/// malformed file is logged and gives no looks.
std::map<std::string, platform::ParticleLook> loadParticleLooks(const std::filesystem::path& file);

/// Defines the looks of the game's `particles.json` in the world's ParticleLooks, unless some
/// are defined already (each scene with the city asks; the first one reads the file).
void installParticleLooks(platform::World& world);

}  // namespace scenes
