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

}  // namespace game
