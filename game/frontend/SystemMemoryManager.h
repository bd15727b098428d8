#pragma once

#include "platform/core/Behaviour.h"

namespace game {

/// Picks the graphics quality from the device's memory once, when it starts: above 2048 MB
/// high (2), above 1500 MB middle (1), otherwise low (0). The menu's buttons override it.
class SystemMemoryManager : public platform::Behaviour {
  public:
    void Start() override;

    /// The quality level for `memoryMb` megabytes of device memory.
    static int qualityForMemory(int memoryMb);
};

/// Sets the graphics quality `level`, applying its expensive parts too (logged and ignored
/// without a screen).
void setQualityLevel(platform::World& world, int level);

}  // namespace game
