#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"

namespace game {

/// Prepares a play when the gameplay scene starts: places the chosen character and the city,
/// and switches on the parts of the scene that stay inactive until then, the camera rig last.
class GameController : public platform::Behaviour {
  public:
    std::vector<platform::Prefab> player;           ///< playable characters by saved choice
    platform::Ref<platform::Transform> position;    ///< where the chosen character is placed
    platform::Ref<platform::GameObject> Canvas;     ///< gameplay interface, inactive until set-up
    platform::Ref<platform::GameObject> camera;     ///< camera rig, activated last
    platform::Ref<platform::GameObject> AIControl;  ///< non-player characters and traffic
    platform::Prefab Enviornment;                   ///< the city environment
    platform::Ref<platform::GameObject> envPos;     ///< pose given to the environment
    std::vector<platform::Ref<platform::GameObject>> level;  ///< declared; not used
    float player_y = 0.0f;                                   ///< yaw in degrees of the character
    platform::Ref<platform::GameObject> firstPoint;          ///< first mission marker
    platform::Ref<platform::GameObject> weaponIcone;         ///< weapon icon of the interface

    /// Runs the set-up once, in the order the play relies on.
    void Start() override;

  private:
    void activate(const platform::Ref<platform::GameObject>& object, const char* field);
    void placeCharacter();
    void placeEnvironment();
};

}  // namespace game
