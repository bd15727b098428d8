#pragma once

namespace platform {
class World;
}

namespace scenes {

/// Builds the gameplay scene: the control state in the chosen input mode, the interface, the
/// camera rig, the traffic manager and the non-player characters (inactive until set-up),
/// the sound manager, and the set-up that places the chosen character and the city.
void buildGamePlayScene(platform::World& world);

}  // namespace scenes
