/*
 * Counts characters by role from two sources: deaths add up in a world service through countDeath,
 * while the living are counted afresh by each takeCensus. Both sides choose the entry with slotOf,
 * so a role's deaths and its living meet in the same one.
 */
#include "game/npc/PeopleCensus.h"

#include "platform/core/Services.h"
#include "platform/core/World.h"

namespace game {

namespace {

// Deaths by role since the world started; a world service, so each world counts its own.
struct DeathTally final : platform::Service {
    std::array<int, 6> byRole{};
};

// Keeps the index inside the six entries: 2 stays 2, while 9 becomes 5, the last entry.
std::size_t slotOf(AICharacterControl::CharacterAction role) {
    const auto slot = static_cast<std::size_t>(role);
    return slot < 6 ? slot : 5;
}

}  // namespace

const char* roleName(AICharacterControl::CharacterAction role) {
    using Role = AICharacterControl::CharacterAction;
    // With no default label, a compiler that checks switches can point out a role added without a
    // name. Values outside the list end as "Other".
    switch (role) {
        case Role::Fighter:
            return "Fighter";
        case Role::Runner:
            return "Runner";
        case Role::Shooter:
            return "Shooter";
        case Role::PoliceManStatic:
            return "PoliceManStatic";
        case Role::PoliceMan:
            return "PoliceMan";
        case Role::Other:
            break;
    }
    return "Other";
}

void countDeath(platform::World& world, AICharacterControl::CharacterAction role) {
    auto* tally = world.services().find<DeathTally>();
    if (!tally) {
        tally = &world.services().emplace<DeathTally>();
    }
    tally->byRole[slotOf(role)] += 1;
}

PeopleCensus takeCensus(platform::World& world) {
    PeopleCensus census;
    for (const AICharacterControl* person : world.FindObjectsOfType<AICharacterControl>()) {
        // A dead character's object may still exist; it must not count as living, and its death
        // comes from the tally alone.
        if (person->isDead()) {
            continue;
        }
        RoleCensus& entry = census[slotOf(person->charaterAction)];
        entry.live += 1;
        // The condition covers both flags together, so a character with both set still adds 1. The
        // same character can also count as fleeing.
        entry.engaged += person->isAttack || person->isPlayerInRange ? 1 : 0;
        entry.fleeing += person->isFleeing() ? 1 : 0;
    }
    // Only looked up, not created: a world with no death counted keeps the zeros.
    if (const auto* tally = world.services().find<DeathTally>()) {
        for (std::size_t role = 0; role < census.size(); ++role) {
            census[role].deaths = tally->byRole[role];
        }
    }
    return census;
}

}  // namespace game
