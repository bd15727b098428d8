#pragma once

#include <array>

#include "game/npc/AICharacterControl.h"

namespace platform {
class World;
}

namespace game {

/// How many characters of one role there are and what they do.
struct RoleCensus {
    int live = 0;     ///< alive now
    int engaged = 0;  ///< alive and engaged with the player (fighting, shooting, chasing)
    int fleeing = 0;  ///< alive and running from gunfire
    int deaths = 0;   ///< died since the world started
};

/// One entry per role, in role order.
using PeopleCensus = std::array<RoleCensus, 6>;

/// The role's name as the role list writes it ("Fighter", ...).
const char* roleName(AICharacterControl::CharacterAction role);
/// Counts a death of `role` in `world`.
void countDeath(platform::World& world, AICharacterControl::CharacterAction role);
/// The characters of `world` by role: those alive now, engaged and fleeing, and the deaths
/// counted so far.
PeopleCensus takeCensus(platform::World& world);

}  // namespace game
