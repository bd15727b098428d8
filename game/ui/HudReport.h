#pragma once

#include <string>
#include <utility>
#include <vector>

namespace platform {
class World;
}

namespace game {

/// The scene's interface panels by object name, each with whether it is shown, in the
/// order of the HUD's panel record (then the maps and the dialogue).
std::vector<std::pair<std::string, bool>> hudPanels(const platform::World& world);

/// The HUD's visible texts by object name (shown and not empty).
std::vector<std::pair<std::string, std::string>> hudTexts(const platform::World& world);

/// A story point as a bot or test sees it.
struct StoryPointReport {
    std::string name;
    float x = 0.0f, y = 0.0f, z = 0.0f;  ///< world position
    bool armed = false;                  ///< switched on and not yet fired
};

/// Every story point of the scene in chain order, armed or not.
std::vector<StoryPointReport> storyPoints(const platform::World& world);

}  // namespace game
