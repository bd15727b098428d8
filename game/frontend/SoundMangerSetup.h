#pragma once

namespace platform {
class World;
}

namespace game {

class SoundManger;

/// Builds the scene's sound manager: an object "SoundManger" with its four audio sources on
/// child objects (looping music and breathing, plain effects and hands-up sources) and the
/// game's clips from the audio system's sound folder.
SoundManger& addSoundManger(platform::World& world);

}  // namespace game
