#pragma once

#include <vector>

#include "game/player/guns/GunSetup.h"
#include "game/player/guns/WeaponController.h"
#include "game/player/guns/WeaponLauncher.h"
#include "game/state/GameControl.h"
#include "game/state/GlobalConstant.h"
#include "platform/input/Input.h"
#include "platform/kits/weapons/Projectile.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/GameFixture.h"

namespace guns_testing {

/// A gameplay world for guns: physics, input, the weapon services, the input-mode component
/// in simple mode and the gun templates.
class GunsFixture : public testing_support::GameFixture {
  protected:
    GunsFixture()
        : physics(platform::PhysicsWorld::install(world)),
          input(world.services().emplace<platform::Input>()) {
        world.addHook(platform::FramePhase::Input, [this] { input.beginFrame(); });
        game::installWeaponServices(world);
        control = &world.CreateGameObject("GameControl").AddComponent<game::GameControl>();
        control->controlMode = game::ControlMode::simple;
        effects = game::makeGunEffects();
    }

    /// Active projectiles in the world now.
    int flyingShots() const {
        return static_cast<int>(world.FindObjectsOfType<platform::Projectile>().size());
    }

    platform::PhysicsWorld& physics;
    platform::Input& input;
    game::GameControl* control = nullptr;
    game::GunEffects effects;
};

}  // namespace guns_testing
