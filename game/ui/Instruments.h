#pragma once

#include <string>

#include "platform/render/Color.h"

namespace game {

/// What the gear text shows and in which colour.
struct GearReading {
    std::string text;       ///< the gear number, "N" or "R"
    platform::Color color;  ///< green in a gear, red in reverse, white in neutral
};

/// The gear text for a drive-train state; the first matching rule wins: an automatic box
/// shows its gear in green when moving forward (speed above 1), "R" in red when moving
/// otherwise and "N" in white at a standstill; a manual box shows "N" in neutral, its gear in
/// green, or "R" in red for gear 0.
GearReading gearReading(bool automaticGear, bool neutralGear, int currentGear, float speed);

/// The speed as a whole number, truncated toward zero (7.9 reads "7", -3.5 reads "-3").
std::string speedReading(float speed);

/// The tachometer needle's angle for an engine speed: rpm / 20 - 175, kept in [-180, 90].
float needleAngle(float motorRPM);

}  // namespace game
