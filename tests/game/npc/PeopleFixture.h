#pragma once

#include <filesystem>

#include "game/npc/AICharacterControl.h"
#include "game/player/FightController.h"
#include "game/state/AIContoller.h"
#include "game/state/GameControl.h"
#include "game/state/StatusInGame.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/kits/motor/ThirdPersonCharacter.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshService.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/GameFixture.h"

namespace people_testing {

using Role = game::AICharacterControl::CharacterAction;

/// A 60 m square floor (walkable and solid, top at y = 0), the traffic registry, and a
/// player at the origin facing +z: tagged "Player", a kinematic body with a capsule, a fight
/// controller played with the keyboard (X punches) and a fist tagged "fightingOrgan".
/// Characters are built like the game's pedestrians: body, capsule, the pedestrian
/// animator, hit points, an agent, the motor and `AICharacterControl`.
class PeopleFixture : public testing_support::GameFixture {
  protected:
    PeopleFixture();
    ~PeopleFixture() override;

    /// A character of `role` standing at `at`, facing +z; its routine has had its first pass.
    game::AICharacterControl& person(Role role, const platform::Vector3& at);
    /// Holds the punch key down (or lets go) from the next frame on.
    void holdPunch(bool down) { punchHeld_ = down; }
    /// A bool parameter of a character's animator.
    static bool anim(const game::AICharacterControl& who, const char* parameter);
    /// The number of active objects tagged "money".
    std::size_t moneyBags() const { return world.FindGameObjectsWithTag("money").size(); }

    std::filesystem::path cacheDir;
    platform::PhysicsWorld& physics;
    platform::NavMeshService& nav;
    platform::Input& input;
    game::AIContoller& registry;
    platform::GameObject& player;
    game::FightController& fight;
    platform::SphereCollider& fist;

  private:
    bool punchHeld_ = false;
};

}  // namespace people_testing
