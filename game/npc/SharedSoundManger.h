#pragma once

namespace platform {
class World;
}  // namespace platform

namespace game {

class SoundManger;

/// The world's active sound manager, or null. Every new character wants it, and finding it
/// walks every object of the world, so the one found is kept in a world service and looked
/// for again only once it is gone or inactive.
SoundManger* sharedSoundManger(platform::World& world);

}  // namespace game
