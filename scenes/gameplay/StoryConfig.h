#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace scenes {

/// How a story place is moved onto the city.
enum class StorySnap { None, Pavement, Junction, FirstTarget, GunShop };

/// Where a story point stands: metres east and north of the player's start, and how that spot
/// is moved onto the city.
struct StoryPlace {
    platform::Vector2 near{0.0f};
    StorySnap snap = StorySnap::None;
};

/// One story point as the author wrote it.
struct StoryPointConfig {
    std::string name;
    StoryPlace place;
    std::vector<std::string> lines;
    int money = 0;
    bool pizzaShop = false;
    bool bagDrop = false;
    bool passengerPoint = false;
    bool passengerDrop = false;
    bool weaponPickUp = false;
    bool fadeScreen = false;
    bool arrowHide = false;
};

/// The story of the gameplay scene (`assets/story.json`, documented in `assets/story.md`).
struct StoryConfig {
    float triggerRadius = 2.5f;
    std::vector<StoryPointConfig> points;
};

/// Reads the story from JSON text. A malformed document gives no story; a bad point is left
/// out; each with a log line naming `source` and the reason.
StoryConfig parseStoryConfig(const std::string& text, const std::string& source);

/// Reads the story file; a missing or unreadable file gives no story (logged).
StoryConfig loadStoryConfig(const std::filesystem::path& file);

/// The point a play resumes the story at when `played` points had fired in earlier plays: the
/// next one, except that a ride cut short starts again at its pick-up (the passenger waits
/// there again, not in the car); `points.size()` when the story is over. A count out of range
/// (a hand-edited save, a shorter story) is taken as the nearest that fits.
std::size_t storyResumePoint(const StoryConfig& story, int played);

}  // namespace scenes
