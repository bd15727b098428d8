#pragma once

#include "platform/core/GameObject.h"

namespace game {
class GameUI;
}

namespace scenes {

struct CityPlan;

/// The story of the gameplay scene from `assets/story.json`: the chain of story points with
/// their markers and map icons (the first armed), the story car and its passenger, the
/// dialogue panel and the white-screen fader on `canvas`. Points and the car go under
/// `parent`, which wakes with the non-player characters.
void addGameplayStory(platform::GameObject& canvas, game::GameUI& ui, const CityPlan& plan,
                      platform::Transform& parent);

}  // namespace scenes
