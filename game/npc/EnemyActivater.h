#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace game {

class AICharacterControl;

/// A trigger zone that alerts a fixed group of stationary officers when the player walks, or
/// drives the vehicle that is the player's, into it. It only sets their `activeEnemy`; each
/// officer alerts itself on its next decision pass. The zone stays armed.
class EnemyActivater : public platform::Behaviour {
  public:
    std::vector<platform::Ref<AICharacterControl>> nearObjController;  ///< whom it alerts
    float raduis = 3.0f;  ///< carried with the zone; the trigger volume sets its reach

    void OnTriggerEnter(platform::Collider& other) override;

  private:
    void alertAll();
};

}  // namespace game
