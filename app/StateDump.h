#pragma once

#include <cstdint>
#include <string>

namespace platform {
class World;
}

namespace app {

/// Builds the JSON state dump of the world (the format tests and tools rely on) as text.
std::string stateDumpJson(platform::World& world, std::uint64_t seed);

/// Writes the state dump to `path`; false (with a log line) when the file cannot be written.
bool writeStateDump(platform::World& world, std::uint64_t seed, const std::string& path);

}  // namespace app
