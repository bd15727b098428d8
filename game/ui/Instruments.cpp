/*
 * Turns drive-train values into what the dashboard shows, each result depending on the arguments
 * alone.
 */
#include "game/ui/Instruments.h"

#include "platform/math/Math.h"

namespace game {
namespace {

constexpr float kMovingSpeed = 1.0f;
const platform::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const platform::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const platform::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

GearReading gearReading(bool automaticGear, bool neutralGear, int currentGear, float speed) {
    if (automaticGear) {
        // The comparison is strict: gear 2 at speed 1.0 fails both tests and reads "N", while gear
        // 0 at speed 5 falls through to "R".
        if (currentGear >= 1 && speed > kMovingSpeed) {
            return {std::to_string(currentGear), kGreen};
        }
        if (speed > kMovingSpeed) {
            return {"R", kRed};
        }
        return {"N", kWhite};
    }
    if (neutralGear) {
        return {"N", kWhite};
    }
    if (currentGear != 0) {
        return {std::to_string(currentGear), kGreen};
    }
    return {"R", kRed};
}

std::string speedReading(float speed) {
    return std::to_string(static_cast<int>(speed));
}

float needleAngle(float motorRPM) {
    // At 0 rpm the needle rests at -175, 3500 rpm gives 0, and from 5300 rpm on it stays at 90.
    return platform::Clamp(motorRPM / 20.0f - 175.0f, -180.0f, 90.0f);
}

}  // namespace game
