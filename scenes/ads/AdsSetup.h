#pragma once

#include <string>

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace game {
class AdsIds;
}

namespace scenes {

/// Puts the scene author's advert identifiers and store links (`assets/ads.json`, see
/// `assets/ads.md`) into the scene being built, on an object "AdsIds". With `fetchPromotion`
/// the scene also fetches the promotion list when it starts and holds the advert library's
/// components "AdMob" and "Lovin", which stay for the whole run (the start-up scene does).
game::AdsIds& addAdsIds(platform::World& world, bool fetchPromotion = false);

/// The menu's floating badge of other games ("MoreGamesBadge" with its close button
/// "MoreGamesClose") at the lower right of `parent`, a full-screen layer of a canvas; it hides
/// itself unless promotion is on.
platform::GameObject& addMoreGamesBadge(platform::GameObject& parent);

/// A row of three end-screen tiles of other games ("MoreGamesTile1" to "MoreGamesTile3",
/// set to games 1, 2 and 3) under `parent`, `fromBottom` canvas units above its lower edge.
platform::GameObject& addMoreGamesTiles(platform::GameObject& parent, float fromBottom = 40.0f);

}  // namespace scenes
