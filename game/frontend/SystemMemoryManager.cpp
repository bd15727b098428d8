/*
 * Reads the device memory from the screen service at start, maps it to a level and hands that to
 * setQualityLevel, which writes it back to the same service.
 */
#include "game/frontend/SystemMemoryManager.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"

namespace game {

int SystemMemoryManager::qualityForMemory(int memoryMb) {
    // Both limits are exclusive: 2049 MB gives 2, exactly 2048 gives 1, and exactly 1500 gives 0.
    if (memoryMb > 2048) {
        return 2;
    }
    return memoryMb > 1500 ? 1 : 0;
}

void SystemMemoryManager::Start() {
    const auto* screen = world().services().find<platform::Screen>();
    // Without a screen the memory counts as 0, giving level 0, which setQualityLevel then reports
    // as not set.
    const int memory = screen ? screen->systemMemorySizeMb : 0;
    const int level = qualityForMemory(memory);
    platform::Log::Info("Quality " + std::to_string(level) + " for " + std::to_string(memory) +
                        " MB of memory");
    setQualityLevel(world(), level);
}

void setQualityLevel(platform::World& world, int level) {
    auto* screen = world.services().find<platform::Screen>();
    if (!screen) {
        platform::Log::Warning("No screen: quality level " + std::to_string(level) + " not set");
        return;
    }
    screen->qualityLevel = level;
    screen->applyExpensiveChanges = true;
}

}  // namespace game
