#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Services.h"
#include "platform/render/ParticleEffect.h"

namespace platform {

class World;

/// One named look of an effect: its streams of particles and whether it emits until stopped.
struct ParticleLook {
    std::vector<Emitter> emitters;
    bool loop = false;
};

/// The effect looks of a world, by name. The renderer knows no look of its own: the game
/// defines them (from its data) and effects name the one they show.
class ParticleLooks : public Service {
  public:
    /// The world's looks, created empty on first use.
    static ParticleLooks& install(World& world);

    /// Defines (or redefines) the look `name`.
    void define(std::string name, ParticleLook look);
    /// Whether no look is defined yet.
    bool empty() const { return looks_.empty(); }
    /// The names defined, in order.
    std::vector<std::string> names() const;
    /// The look `name` with its speeds, sizes, spawn radius and gravity times `scale`. An
    /// unknown name is logged (once per name) and gives a look without emitters.
    ParticleLook make(std::string_view name, float scale = 1.0f);

  private:
    std::map<std::string, ParticleLook, std::less<>> looks_;
    std::set<std::string, std::less<>> reported_;  // unknown names already logged
};

}  // namespace platform
