#pragma once

// A world with a navigation service that caches into a fresh temporary directory, and the
// small scenes the navigation tests walk on.

#include <filesystem>
#include <string>

#include "platform/nav/NavMeshService.h"
#include "tests/support/WorldFixture.h"

namespace nav_testing {

/// A floor of 20 m × 20 m with its top at y = 0, centred on the origin.
void addFloor(platform::NavMeshService& nav);
/// A wall 1 m thick across the floor along z, from z = −6 to z = 6, at x = 0.
void addWall(platform::NavMeshService& nav);

/// A world fixture whose navigation service caches into its own temporary directory.
class NavFixture : public testing_support::WorldFixture {
  protected:
    NavFixture();
    ~NavFixture() override;

    /// A floor with a wall, baked.
    void bakeFloorWithWall();

    std::filesystem::path cacheDir;
    platform::NavMeshService& nav;

  private:
    static std::filesystem::path makeTempDir();
};

}  // namespace nav_testing
